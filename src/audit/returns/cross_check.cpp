/*
 * Runs the last audit of one business's filing and works out which files make it up. CheckData
 * settles whether invoices are needed, audits the declaration, goes through the companion files
 * and compares with the statistics last. On the way it notes in the checker's members what the
 * filing needs; Files reads them, so its list holds only after CheckData has returned true. A
 * failing check tells the user and gives false, which ends the chain it stands in. Some steps also
 * change the disk: an empty file may be written, or a stray one set aside.
 */
#include "audit/returns/cross_check.h"

#include "audit/audit_run.h"
#include "audit/returns/companion_files.h"
#include "audit/returns/comparison.h"
#include "audit/returns/declaration_audit.h"
#include "audit/returns/fixed_asset_totals.h"
#include "common/layouts/deduction.h"
#include "common/layouts/lists.h"
#include "common/media_lines.h"
#include "common/work_period.h"
#include "database/codes.h"
#include "platform/files.h"
#include "platform/prompter.h"
#include "rules/declaration/declaration_record.h"
#include "rules/declaration/settlement.h"

namespace audit {
namespace {

using components::Record;
using rules::Columns;
using rules::FormKind;

// Why a file may be set aside; each follows `FailureLead`.
constexpr auto kZeroTaxChoices =
    "但有零稅率檔(T02)\r\r1、按[Cancel] 取消勾稽審核\r2、確認本期無零稅率檔，按[Yes]系統自動更名T02檔\r "
    "　繼續執行勾稽審核";
constexpr auto kFixedAssetsWithoutPurchases =
    "無進項資料，但審核路徑下有固定資產退稅資料檔(T08_U)\r請確認本期是否無須申報固定資產退稅：\r\r"
    "1、如要申報固定資產退稅，請按〔Cancel〕取消勾稽審核後，\r 　回〔步驟二進項登錄〕修改。\r"
    "2、如不申報固定資產退稅，請按〔Yes〕繼續執行勾稽審核，\r 　將由系統自動排除與T08_U檔勾稽審核。";
constexpr auto kFixedAssetsNotNeeded =
    "本次申報無須固定資產退稅資料，\r但審核路徑下有固定資產退稅資料檔(T08_U)"
    "\r請確認本期是否無須申報固定資產退稅：\r\r"
    "1.按[Cancel]取消勾稽審核。\r2.確認本期無固定資產退稅資料檔，按[Yes]系統自動更名T08_U檔\r  "
    "繼續執行勾稽審核。";
constexpr auto kAdjustmentWithoutForm403 =
    "有\"稅額調整表媒體申報檔(T07)\"，但申報書不是403申報書。\r\r1、按[Cancel] 取消勾稽審核\r"
    "2、確認本期無稅額調整表媒體申報檔，按[Yes]系統自動更名T07檔　繼續執行勾稽審核";

// Files that changed since their audit; each follows the BAN.
constexpr auto kInvoicesChanged =
    "之進銷項資料檔執行勾稽審核失敗，其原因可能： \r (1)進銷項資料檔已被異動，請重新執行「進銷項資料審核」。 "
    "\r"
    " (2)進銷項資料審核後有重大異常，請釐正進銷項資料後重新轉出，再執行「進銷項資料審核」。"
    "若有零稅率資料者，尚須執行「進銷項資料審核」及「零稅率資料審核」成功後，再執行「勾稽審核」。\r"
    " (3)"
    "若有固定資產退稅資料者，尚須執行「進銷項資料審核」及「固定資產退稅資料審核」成功後，再執行「勾稽審核」"
    "。";

/// `audit` and `step` name the audit as a noun and as the user finds it in the menu.
QString ChangedText(const QString& file, const QString& data, const QString& audit, const QString& step) {
    // One call of arg fills all four places together, so a percent sign inside one of the texts is
    // not taken for another place.
    return QString(
               "之%1資料檔執行勾稽審核失敗，其原因可能： \r"
               " (1)%2資料檔已被異動，請重新執行「%4」後，再執行「勾稽審核」。\r"
               " (2)%3審核後有重大異常，請釐正%2資料後重新轉出，再執行「%4」與「勾稽審核」。")
        .arg(file, data, audit, step);
}

/// Neither sales nor purchases. Each box is looked at, since amounts of opposite sign can add up to 0.
bool IsNilReturn(const Columns& columns) {
    // Boxes 26, 27, 48 to 51, 67 to 77 and those above 81 do not count. With 300 in box 50 and 0
    // in the listed ranges the return is still nil, while -300 in box 28 makes it not nil.
    for (const auto& [first, last] : {std::pair{1, 25}, {28, 47}, {52, 66}, {78, 81}}) {
        for (int box = first; box <= last; ++box) {
            if (columns[box] != 0) {
                return false;
            }
        }
    }
    return true;
}

/// The cross-check of one business. Every Check... method tells the user why it is false.
class CrossChecker {
public:
    CrossChecker(const Filing& filing, ReturnReports& reports) : filing_(filing), reports_(reports) {}

    bool CheckData() {
        if (IsAbolishedOffice(filing_.Business().HSN_CD, filing_.Business().LOSN)) {
            return FailBusiness(database::GetErrorText("ERR2211"));
        }
        // An empty declaration has no first record to take the form from. AuditDeclaration turns
        // it down, so this branch cannot end in a pass.
        if (filing_.Declaration().IsEmpty()) {
            return AuditDeclaration(filing_, reports_);
        }
        const Record first = filing_.Declaration()[0];
        kind_ = rules::FormKindOf(first);
        if (kind_ == FormKind::Form404 &&
            !FnChkSpecByTET_Field58_Field84(filing_, rules::LoadDeclarationColumns(first))) {
            return false;
        }
        // Must run before the companion checks: besides giving its answer it may write an empty
        // invoice file or set a zero-tax file aside, and later steps go by what they then find on
        // the disk.
        needsInvoices_ = !NotNeedTxt();
        // A wrong declaration does not end the check yet: the user learns of the companion files in the same
        // run.
        const bool declarationPassed = AuditDeclaration(filing_, reports_) && CheckDedu();
        if (!needsInvoices_) {
            return declarationPassed ? CheckWithoutInvoices()
                                     : Fail("申報書檔[" + filing_.Ban() + "]審核有誤.");
        }
        // The flag stands behind the companion checks so that their messages still appear, and
        // before the comparison so that a declaration known to be wrong is not held against the
        // statistics.
        return CheckStatisticsExist() && CheckCompanions() && declarationPassed &&
               CompareWithStatistics(filing_, reports_);
    }

    QStringList Files() const {
        const database::TBanRec& business = filing_.Business();
        QStringList files;
        const auto addIf = [&](bool belongs, const char* ending) {
            if (belongs && filing_.Has(ending)) {
                files << filing_.Path(ending);
            }
        };
        addIf(true, kDeclarationFile);
        addIf(needsInvoices_, kInvoiceFile);
        addIf(needsInvoices_, kUsedVehicleFile);
        addIf(needsZeroTaxList_, kZeroTaxFile);
        addIf(hasSchedule_, kDeductionFile);
        // Added without addIf, whose test for existence would drop a record that is not written
        // yet.
        files << common::gTempPath + filing_.Ban() + ".PAY";
        addIf(TakesAdjustment(), kAdjustmentFile);
        // Any need but Excluded lets the file in, so a list that is there without being required
        // is sent too. Excluded is also the starting value: if DecideFixedAssets has not run, the
        // file stays out.
        addIf(fixedAssets_ != FixedAssetNeed::Excluded, kFixedAssetFile);
        addIf(filing_.PaysItself() || (business.PAID_MK == "2" && business.TOHEAD_MK == "N"), kAuctionFile);
        return files;
    }

private:
    // Gives false so that a check can put it behind an "or" and return the whole expression.
    static bool Fail(const QString& text) {
        platform::MsgWarning(text, kAuditCaption);
        return false;
    }
    QString Lead() const { return "統編[" + filing_.Ban() + "]"; }
    bool FailBusiness(const QString& text) const { return Fail(Lead() + text); }
    bool TakesAdjustment() const { return kind_ == FormKind::Form403 && filing_.PaysItself(); }

    /// A nil return and a branch whose invoices its head office files need no invoice file.
    bool NotNeedTxt() const {
        const components::RecordFile& file = filing_.Declaration();
        // The second record is judged if there are several, the invoices are shared and the first
        // is a unit return; otherwise the first is. A single unit return is thus judged itself and
        // can count as a merged branch below.
        const Record record =
            file[file.RecordCount() > 1 && filing_.SharesInvoices() && IsUnitReturn(file[0]) ? 1 : 0];
        const bool mergedBranch = IsUnitReturn(record) && filing_.SharesInvoices();
        if (!IsNilReturn(rules::LoadDeclarationColumns(record))) {
            // Only a notice. For such a return mergedBranch is false, so the check goes on along
            // the path that needs invoices.
            if (!IsUnitReturn(record) && !filing_.Has(kInvoiceFile)) {
                platform::ShowMessage(Lead() + database::GetErrorText("ERR2205"));
            }
            return mergedBranch;
        }
        // A nil return without an invoice file gets an empty one. needsInvoices_ becomes false by
        // this answer, so Files does not list it.
        if (!filing_.Has(kInvoiceFile)) {
            platform::WriteFile(filing_.Path(kInvoiceFile), {});
            return true;
        }
        const QString reason =
            QString("無進銷資料 (進銷檔為空檔)，\r且申報書資料金額皆為0，\r") + kZeroTaxChoices;
        if (filing_.HasContent(kZeroTaxFile) && !OfferToSetAside(filing_, kZeroTaxFile, reason)) {
            return false;
        }
        // The file exists at this point. If it is empty, no invoices are needed; if it has content
        // they are, although the boxes looked at are all 0, unless this is a merged branch.
        return !filing_.HasContent(kInvoiceFile) || mergedBranch;
    }

    /// Box 51 of a form 403 follows from the ratio, or else from the direct-deduction schedule.
    bool CheckDedu() {
        bool passed = true;
        for (const Record& record : filing_.Declaration()) {
            const Columns columns = rules::LoadDeclarationColumns(record);
            // The ratio settles box 51 if the two are equal and the business is not marked for
            // direct deduction. Say the ratio gives 800: 800 with a DCRD_MK other than Y needs no
            // schedule on a form 403, while 790, or 800 with Y, does.
            const bool proportional =
                columns[51] == rules::ProportionalCredit(columns) && filing_.Business().DCRD_MK != "Y";
            if (rules::FormKindOf(record) == FormKind::Form403 && !proportional) {
                hasSchedule_ = true;
                // The call stands before the flag so that it also runs for a record that follows a
                // failed one. The other way round, the second record's schedule would go unchecked
                // and its message unseen.
                passed = CheckScheduleTotal(RawText(record, "FLG_TMS"), columns[51]) && passed;
            }
        }
        return passed;
    }

    // One schedule record must agree in both the filing count and the total. If none does, the
    // message depends on whether the schedule file is there at all.
    bool CheckScheduleTotal(const QString& FLG_TMS, int64_t box51) const {
        for (const Record& schedule : filing_.RecordsOf(common::kDeductionLayout)) {
            if (RawText(schedule, "FLG_TMS") == FLG_TMS && schedule["PT_CRD_PURCHS"].AsInteger() == box51) {
                return true;
            }
        }
        platform::MsgError(database::GetErrorText(filing_.Has(kDeductionFile) ? "ERR2207" : "ERR2206"));
        return false;
    }

    // Statistics are not demanded on this path: if there are none and no zero-tax list is needed,
    // the filing passes without a comparison.
    bool CheckWithoutInvoices() {
        if (!CheckAuctions() || !CheckFixedAssetsWithoutInvoices()) {
            return false;
        }
        needsZeroTaxList_ = CheckNeedT02(filing_);
        if (needsZeroTaxList_) {
            return CheckBranchZeroTaxList();
        }
        // Where statistics exist, the companions are checked as usual, except that needsInvoices_
        // leaves out the check for changed invoices, and the declaration is compared.
        if (database::HasStatData(filing_.Ban())) {
            return CheckCompanions() && CompareWithStatistics(filing_, reports_);
        }
        if (filing_.HasContent(kInvoiceFile) && !filing_.Has(kZeroTaxFile)) {
            platform::WriteFile(filing_.Path(kZeroTaxFile), {});
        }
        return true;
    }

    bool CheckFixedAssetsWithoutInvoices() {
        if (!filing_.Has(kFixedAssetFile)) {
            return true;
        }
        // Setting the list aside does not touch fixedAssets_, which is still Excluded here. For a
        // merged branch DecideFixedAssets judges the list instead.
        if (!filing_.IsMergedBranch()) {
            return OfferToSetAside(filing_, kFixedAssetFile, kFixedAssetsWithoutPurchases);
        }
        return DecideFixedAssets();
    }

    // Asks more than CheckZeroTaxList: the lines must fit the record size, the file must have
    // content, and statistics must exist before CheckZtxStat is called.
    bool CheckBranchZeroTaxList() const {
        if (!filing_.Has(kZeroTaxFile)) {
            return FailBusiness(database::GetErrorText("ERR2214"));
        }
        if (!common::CheckMediaFileLines(filing_.Path(kZeroTaxFile), common::kZeroTaxLayout.RecordSize()) ||
            !filing_.HasContent(kZeroTaxFile)) {
            return FailBusiness(database::GetErrorText("ERR2210"));
        }
        if (!database::HasStatData(filing_.Ban())) {
            return FailBusiness(database::GetErrorText("ERR2211"));
        }
        return CheckZeroTaxListUnchanged() && CheckZtxStat(filing_);
    }

    bool CheckStatisticsExist() const {
        const database::Statistics& statistics =
            filing_.IsHeadOffice() ? filing_.InvoiceStatistics() : filing_.Facts().own;
        return !statistics.IsEmpty() || FailBusiness("之" + database::GetErrorText("ERR2211"));
    }

    // The first failing check ends the chain, so the later ones stay silent. CheckZeroTaxList and
    // CheckFixedAssets also set the members that Files goes by, so a check added here should not
    // bypass them.
    bool CheckCompanions() {
        return CheckZeroTaxList() && CheckFixedAssets() &&
               (!needsInvoices_ || CheckTxtHasModify(filing_) || FailBusiness(kInvoicesChanged)) &&
               CheckUsedVehicles() && CheckAuctions() && CheckAdjustment();
    }

    bool CheckZeroTaxList() {
        needsZeroTaxList_ = CheckNeedT02(filing_);
        if (!filing_.Has(kZeroTaxFile)) {
            // A missing list is fair as long as none is needed. The reverse case, a list that is
            // there but not needed, ends in the offer to set it aside.
            return !needsZeroTaxList_ || FailBusiness("之" + database::GetErrorText("ERR2214"));
        }
        if (needsZeroTaxList_) {
            return CheckZeroTaxListUnchanged();
        }
        return OfferToSetAside(filing_, kZeroTaxFile,
                               QString("申報書零稅率銷售額(7、15欄) 為0，\r") + kZeroTaxChoices);
    }

    bool CheckZeroTaxListUnchanged() const {
        return CheckZtxHasModify(filing_) ||
               FailBusiness(ChangedText("零稅率", "零稅率", "零稅率", "零稅率資料審核"));
    }

    /// Settles whether the refund list belongs to the filing; one that must be there must be unchanged.
    bool DecideFixedAssets() {
        fixedAssets_ = CheckNeedT08(filing_);
        // Mind the sense of the result: CheckT08HasModify gives true for a changed file, while its
        // namesakes for T02, T03, T07, T09 and the invoices give true for one that may pass.
        return fixedAssets_ != FixedAssetNeed::Required || !CheckT08HasModify(filing_) ||
               FailBusiness(
                   ChangedText("固定資產退稅", "固定資產退稅", "固定資產退稅資料", "固定資產退稅資料審核"));
    }

    bool CheckFixedAssets() {
        if (filing_.Has(kFixedAssetFile) && !filing_.HasContent(kFixedAssetFile)) {
            return FailBusiness(
                "之固定資產退稅資料檔執行勾稽審核失敗，其原因為：\r固定資產退稅資料檔(T08_U)為空檔");
        }
        if (!DecideFixedAssets()) {
            return false;
        }
        if (!filing_.Has(kFixedAssetFile)) {
            return fixedAssets_ != FixedAssetNeed::Required ||
                   FailBusiness("需要固定資產媒體檔(" + filing_.Ban() +
                                ".T08_U),\r請將檔案放置在與申報書檔相同的路徑下!");
        }
        if (fixedAssets_ == FixedAssetNeed::Excluded) {
            return OfferToSetAside(filing_, kFixedAssetFile, kFixedAssetsNotNeeded);
        }
        // A required list has already been found unchanged by DecideFixedAssets, so this stops one
        // that is there without being required. Without registration data it has not passed its
        // audit yet; with it, the file has changed since.
        if (CheckT08HasModify(filing_)) {
            const QString state = GetT08RegData(filing_).isEmpty() ? "尚未通過審核" : "檔已被異動";
            return Fail("固定資產退稅資料" + state + "，請重新執行「固定資產退稅資料審核」。");
        }
        // Merged branches and lists that are not required skip the comparison; their excess stays
        // empty, which counts as agreement.
        const bool compared = fixedAssets_ == FixedAssetNeed::Required && !filing_.IsMergedBranch();
        const QString excess = compared ? FnChkRTN46And47(filing_) : QString();
        return excess.isEmpty() || FailBusiness("於固定資產退稅媒體檔執行勾稽審核失敗，原因為： \r" + excess +
                                                "\r 請釐正資料後，再執行「勾稽審核」。");
    }

    bool CheckUsedVehicles() const {
        if (!filing_.Has(kUsedVehicleFile) || CheckT03HasModify(filing_)) {
            return true;
        }
        QString text = ChangedText("汽車憑證", "汽車憑證", "汽車憑證", "汽車憑證資料審核") + "\r";
        // Goes on from the two numbered reasons that ChangedText has already given, hence the (3)
        // in the text.
        if (filing_.IsMergedBranch() && !filing_.Has(kInvoiceFile)) {
            text +=
                QString(
                    " (3)因進銷項資料併總機構合併申報，故分公司若有購買舊乘人小汽車T03_U資料，只要提供分公司 "
                    "%1.TET_U \r"
                    "    申報書檔案作勾稽審核作業即可，請刪除分公司 %1.T03_U 的檔案後，再執行「勾稽審核」。")
                    .arg(filing_.Ban());
        }
        return FailBusiness(text);
    }

    bool CheckAuctions() const {
        return !filing_.Has(kAuctionFile) || CheckT09HasModify(filing_) ||
               FailBusiness(ChangedText("法院拍賣貨物申報進項憑證", "憑證", "憑證", "進銷項資料審核"));
    }

    bool CheckAdjustment() const {
        if (!filing_.Has(kAdjustmentFile)) {
            return true;
        }
        if (kind_ != FormKind::Form403) {
            return OfferToSetAside(filing_, kAdjustmentFile, kAdjustmentWithoutForm403);
        }
        // A form 403 that does not pay itself passes with its adjustment file unchecked. Files
        // leaves the file out by the same TakesAdjustment test, so the two places must stay in
        // step.
        if (TakesAdjustment() && !CheckT07HasModify(filing_)) {
            platform::ShowMessage("稅額調整表媒體申報檔已被異動，請重新執行「申報書資料審核」。");
            return false;
        }
        return true;
    }

    // Both are held by reference and must outlive the checker, which CrossCheck keeps within a
    // single call.
    const Filing& filing_;
    ReturnReports& reports_;
    // Taken from the first record of the declaration and not changed by later ones.
    FormKind kind_ = FormKind::Other;
    bool needsInvoices_ = true;
    bool needsZeroTaxList_ = false;
    bool hasSchedule_ = false;
    FixedAssetNeed fixedAssets_ = FixedAssetNeed::Excluded;
};

}  // namespace

// A failed check and a row that the loader refused both give an empty list. Other exceptions go on
// to the caller, among them the cancel that the declaration audit lets through.
QStringList CrossCheck(const Filing& filing, ReturnReports& reports) {
    try {
        CrossChecker checker(filing, reports);
        return checker.CheckData() ? checker.Files() : QStringList();
    } catch (const components::ERowRefused&) {
        return {};  // The loader has shown it.
    }
}

}  // namespace audit
