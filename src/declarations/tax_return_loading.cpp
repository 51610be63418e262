// Which business may key which return, and where a return's first amounts come from.
#include "common/settings_files.h"
#include "common/work_period.h"
#include "database/declaration_queries.h"
#include "declarations/entry_prompts.h"
#include "declarations/tax_return.h"
#include "platform/prompter.h"
#include "rules/declaration/from_statistics.h"

namespace declarations {
namespace {

using rules::Columns;
using rules::FormKind;
using rules::PaidMode;

platform::SqlConnection& Period() {
    return database::dmQAV().dbQavWin;
}

/// Always false, to be returned by the test that has failed.
bool Refuse(const QString& text, const QString& caption = kWarningCaption) {
    platform::MsgWarning(text, caption);
    return false;
}

bool CanStoreAllBoxes() {
    QSet<QString> stored;
    for (const platform::SqlColumn& column : Period().Columns(kReturnTable)) {
        stored << column.name;
    }
    // Tests the boxes of all forms, not just those of the form being keyed, so one absent column
    // is enough to turn the data away.
    return std::ranges::all_of(rules::AllBoxes(),
                               [&](const rules::Box& box) { return stored.contains(box.column); });
}

PaidMode ModeOf(const QString& TOTAL_PAID_MK, const std::function<bool()>& askConsolidated) {
    if (TOTAL_PAID_MK == "1") {
        // The callback is called for mark "1" alone, and must then hold a function: calling an
        // empty std::function throws.
        return askConsolidated() ? PaidMode::Consolidated : PaidMode::Separate;
    }
    return TOTAL_PAID_MK == "2" ? PaidMode::Separate : PaidMode::Single;
}

/// Tells the user when the statistics hold amounts for which the form has no boxes.
LoadResult JudgeFill(FormKind kind, const Columns& filled) {
    const auto holdsAny = [&filled](std::initializer_list<int> boxes) {
        return std::ranges::any_of(boxes, [&filled](int box) { return filled[box] != 0; });
    };
    const auto turnAway = [](const QString& reason) {
        platform::MsgInfo(
            reason +
            "請至進銷資料登錄作業中釐正進銷項資料，\r並重新錄製媒體檔且經審核成功後再行登錄此申報書");
        return LoadResult::WrongForm;
    };
    // The order of the tests decides the outcome. On form 401, amounts in both 65 and 24 give
    // WrongForm, because special taxes are looked at before exempt sales; box 24 alone gives
    // Refused, and the screen stays open.
    if (kind == FormKind::Form401 && holdsAny({65, 66})) {
        return turnAway("資料中含有特種稅額，請使用404或403申報書登入！\r或者，");
    }
    if (kind == FormKind::Form401 && holdsAny({24, 76})) {
        platform::MsgInfo("資料中含有免稅或直接扣抵資料，請使用403申報書登入！");
        return LoadResult::Refused;
    }
    if (kind == FormKind::Form403 && filled.Sum({58, 59}) > 0) {
        return turnAway(
            "資料中含有非專屬本業收入之特種稅額，請使用404申報書登入！\r"
            "或者，若是您的資料中含有一般稅額者，");
    }
    if (kind == FormKind::Form404 && holdsAny({22, 23, 24, 45, 47, 76})) {
        return turnAway("資料中含有非特種稅額資料，請使用401或403申報書登入！\r或者，");
    }
    return LoadResult::Loaded;
}

}  // namespace

LoadResult TaxReturn::Load(const QString& ban, const std::function<bool()>& askConsolidated,
                           const std::function<void(const platform::SqlRow&)>& showApplicant) {
    // Emptying the return first means that each early exit below leaves no business loaded.
    Unload();
    const std::optional<platform::SqlRow> applicant = database::FilterApplyerByBan(ban);
    if (!applicant) {
        WarnOfCode("ERR2003");
        return LoadResult::Refused;
    }
    if (!CanStoreAllBoxes()) {
        platform::MsgInfo("所屬年月[" + common::gWorkPeriod +
                          "]目錄下之資料檔檢查出為舊版本之資料檔，\r請以舊版申報程式(1.06版)開啟該資料。");
        return LoadResult::WrongForm;
    }

    // The new return is built apart and moved into this one only when it is complete, so a refusal
    // or an exception halfway leaves nothing half loaded.
    TaxReturn next(kind_);
    next.applicant_ = *applicant;
    // The tests that follow read the business record and the statistics, so the facts must be
    // there first.
    next.ReadFacts(ban);
    if (!next.AcceptsApplicant()) {
        return LoadResult::Refused;
    }
    if (showApplicant) {
        showApplicant(next.applicant_);
    }
    // The mode must be known before the stored returns are looked at: it determines both the paid
    // mark and the FLG_TMS by which they are found.
    next.mode_ = ModeOf(next.facts_.business.PAID_MK, askConsolidated);
    if (!next.AcceptsStoredReturns()) {
        return LoadResult::Refused;
    }
    // Comes before LoadDeclaration, which must no longer find the old row if the user chooses to
    // refill.
    next.OfferRefillAfterAudit();
    common::SetCurrBan(ban);
    const LoadResult result = next.LoadDeclaration();
    if (result == LoadResult::Loaded) {
        *this = std::move(next);
    }
    return result;
}

bool TaxReturn::AskForOtherReturn() const {
    // The stored returns are counted only for a business marked as a head office, and the question
    // appears while there are fewer than two.
    return facts_.business.PAID_MK == "1" && database::CountTaxRtn(Ban()) < 2 &&
           platform::MsgYesNo("營業人總機構申報書已登錄一份完竣，是否繼續新增另一份申報書？");
}

LoadResult TaxReturn::LoadOtherReturn() {
    // Leaves this return unloaded while keeping the applicant, facts and fill choice for the other
    // one. An answer already given about filling from the statistics therefore applies again
    // without a new question.
    TaxReturn other = std::exchange(*this, TaxReturn(kind_));
    other.mode_ = other.IsConsolidated() ? PaidMode::Separate : PaidMode::Consolidated;
    const LoadResult result = other.LoadDeclaration();
    if (result == LoadResult::Loaded) {
        *this = std::move(other);
    }
    return result;
}

void TaxReturn::ReadFacts(const QString& ban) {
    // The business and rates are set before the statistics are read. If that reading throws, the
    // assignment does not take place and both are still available, so the return can be keyed by
    // hand.
    facts_.business = database::LoadBanRec(ban).value();
    facts_.rates = database::dmQAV().taxRates;
    try {
        facts_ = rules::LoadDeclarationFacts(facts_.business);
    } catch (const platform::Error& error) {
        platform::MsgError("無法讀取進銷資料統計，申報書不會帶回統計值。\r錯誤訊息:" + error.Message());
    }
}

bool TaxReturn::AcceptsApplicant() const {
    if (kind_ != FormKind::Form403 && UsesDirectDeduction()) {
        WarnOfCode("ERR2007");
        return false;
    }
    // It is enough that either the applicant's record or a stored return on this form has a
    // DECL_MK.
    if (ReturnDeclarant::OfApplicant(applicant_).DECL_MK.isEmpty() &&
        !Period().Exists("SELECT 1 FROM QAVDB1_TAX_RTN WHERE BAN = ? AND DATA_TP = ? AND DECL_MK <> ''",
                         {Ban(), rules::DataTpOf(kind_)})) {
        return Refuse("營業人基本資料中的申辦情形欄項尚未填寫！\r\n請填寫後再重新登錄申報書資料。",
                      kErrorCaption);
    }
    return kind_ != FormKind::Form404 || AcceptsFor404();
}

bool TaxReturn::AcceptsFor404() const {
    constexpr auto kUsedVehicleCounts = "99";
    if (facts_.business.PAID_MK != "0") {
        return Refuse("此營業人係核准合併報繳，請至403申報書登錄");
    }
    if (facts_.business.APPY_MK == "2") {
        return Refuse("404申報書僅限按期申報之營業人使用。\r請釐正營業人基本資料！");
    }
    if (facts_.own.Has({{kUsedVehicleCounts}})) {
        return Refuse("404申報書不可使用T03資料。\r請釐正營業人基本資料！");
    }
    return true;
}

bool TaxReturn::AcceptsStoredReturns() const {
    const QString dataTp = rules::DataTpOf(kind_);
    // A business may have its return on one form only, so one stored under another DATA_TP must be
    // deleted first.
    if (const QString other = database::GetOtherTaxRtnDataTp(Ban(), dataTp); !other.isEmpty()) {
        return Refuse("申報資料重複，欲修正細稅目請至 40" + other + " 申報書登錄作業刪除原資料後再行新增");
    }
    const auto storedWith = [&](const QString& mark) {
        return database::CountTaxRtnByPaidMk(Ban(), mark, dataTp) > 0;
    };
    // A head office can have two returns with different marks, so only one stored under "0" shows
    // that its mark has changed. For other businesses it shows when returns exist but none has the
    // present mark.
    const bool markChanged = facts_.business.PAID_MK == "1"
                                 ? storedWith("0")
                                 : database::CountTaxRtn(Ban()) > 0 && !storedWith(PaidMark());
    if (markChanged) {
        return Refuse(
            "營業人基本資料檔之總繳代號已變更與原登錄之申報書資料不符！！\r\n"
            "請先至營業人基本資料登錄作業，將總繳代號改回原設定值，\r\n"
            "再進入申報書建檔作業將原登錄之申報書資料刪除，\r\n"
            "刪除後再設定總繳代號為正確值並重新登錄申報書資料。");
    }
    return true;
}

void TaxReturn::OfferRefillAfterAudit() {
    // The consolidated return has a flag of its own, so asking about one return does not use up
    // the question for the other.
    const QString flagKey = IsConsolidated() ? Ban() + "1" : Ban();
    const auto accessFlag = [&flagKey](common::IniAccess access) {
        return common::AccessTmpBanIni(common::kAuditedBanSection, flagKey, access, "N");
    };
    // Without a stored row there is nothing to replace, and FillFromStatistics asks its own
    // question later.
    if (accessFlag(common::IniAccess::Get) == "Y" && StoredRow()) {
        const bool refill = platform::MsgYesNoDestructive(
            "是否由進銷資料統計帶回？\r(若選擇由進銷資料統計帶回，則將刪除舊資料。\r"
            "若選擇不更新申報書資料，則保留舊資料。\r申辦情形欄項資料將由營業人基本資料帶入。\r"
            "此資料僅供參考，尚需核對原始憑證修正相關欄位後存檔)");
        // Remembered so that FillFromStatistics does not ask a second time.
        fillChoice_ = refill ? FillChoice::FromStatistics : FillChoice::Declined;
        if (refill) {
            // The schedule and the return are deleted in one transaction, so that a schedule is
            // not left without its return or the other way round.
            platform::SqlTransaction transaction(Period());
            database::DeleteDeduct(Ban(), FLG_TMS());
            database::DropTaxRtnByPaidMk(Ban(), PaidMark());
            transaction.Commit();
        }
    }
    // Reset whatever the answer was, even if nothing was asked. The question returns only once the
    // flag is "Y" again.
    accessFlag(common::IniAccess::Set);
}

LoadResult TaxReturn::LoadDeclaration() {
    const std::optional<platform::SqlRow> row = StoredRow();
    // LoadOtherReturn arrives here with the amounts of the first return. They must go, because
    // KeepOwnBoxes touches just the boxes of this form and an unfilled return would otherwise keep
    // them all.
    Clear();
    if (row) {
        KeepOwnBoxes(rules::LoadDeclarationColumns(*row));
        // The number of invoices has no box on the form, so KeepOwnBoxes does not bring it along.
        amounts_[kInvoiceCopiesBox] = row->Int("USE_INVO_COPY_N10");
    } else if (const LoadResult result = FillFromStatistics(); result != LoadResult::Loaded) {
        return result;
    }

    // A new return, or a stored one without a DECL_MK, takes its declarant from the applicant's
    // record. The user is then told to save in order to store it.
    declarant_ = row ? ReturnDeclarant::OfReturn(*row) : ReturnDeclarant();
    if (declarant_.DECL_MK.isEmpty()) {
        declarant_ = ReturnDeclarant::OfApplicant(applicant_);
        platform::MsgInfo("請按新增或修改，以更新申辦情形欄項資料。");
    }
    platform::MsgInfo(InvoiceCountText(CountedInvoices()));
    // Taken after the filling, so Revert goes back to the filled amounts and not to zeros.
    baseline_ = amounts_;
    loaded_ = true;
    return LoadResult::Loaded;
}

LoadResult TaxReturn::FillFromStatistics() {
    // For a head office the group's statistics decide, even when its separate return is being
    // keyed. Having nothing to fill from is no failure: the return loads with zeros.
    if ((facts_.business.PAID_MK == "1" ? facts_.group : facts_.own).IsEmpty()) {
        return LoadResult::Loaded;
    }
    if (fillChoice_ == FillChoice::NotAsked) {
        const bool wanted = platform::MsgYesNo(
            "是否由進銷資料統計帶回？\r申辦情形欄項資料將由營業人基本資料帶入。\r"
            "(此資料僅供參考，尚需核對原始憑證修正相關欄位後存檔)");
        fillChoice_ = wanted ? FillChoice::FromStatistics : FillChoice::Declined;
    }
    if (fillChoice_ == FillChoice::Declined) {
        return LoadResult::Loaded;
    }

    const Columns filled = rules::BuildDeclarationFromStat(kind_, Statistics(), facts_.rates);
    KeepOwnBoxes(filled);
    // The tax computation must not count on boxes that this form lacks.
    if (kind_ == FormKind::Form404) {
        // Form 404 skips the general computation; box 111 is simply the sum of these two.
        amounts_[111] = amounts_.Sum({66, 76});
    } else if (HasTaxComputation()) {
        RecalcTaxComputation();
    } else {
        // A unit paid for by its head office must not show a settlement, so whatever the
        // statistics put into these boxes is cleared.
        for (int box = rules::kFirstSettlementBox; box <= rules::kLastSettlementBox; ++box) {
            amounts_[box] = 0;
        }
    }
    // Judges the full set and not amounts_, from which KeepOwnBoxes has left out the very boxes
    // that this form lacks. Testing amounts_ would miss them.
    return JudgeFill(kind_, filled);
}

void TaxReturn::KeepOwnBoxes(const Columns& all) {
    for (const rules::Box& box : rules::BoxesOf(kind_)) {
        // Boxes that the form lacks are left as they were, so the amounts must have been cleared
        // beforehand.
        amounts_[box.number] = all[box.number];
    }
}

std::optional<platform::SqlRow> TaxReturn::StoredRow() const {
    // The key depends on the mode, so this finds the right one of a head office's two returns only
    // after mode_ is set.
    return Period().Find(kReturnTable, Key());
}

int64_t TaxReturn::CountedInvoices() const {
    // Counts what is stored under this business's own number, also for a consolidated return, and
    // leaves out levy types D and F.
    return Period()
        .Scalar(
            "SELECT SUM(INVO_NUMS) FROM QAVDB2_STAT WHERE BAN = ? AND FORMAT_CD IN ('31', '32', '35', '37') "
            "AND LEVY_TP NOT IN ('D', 'F')",
            {Ban()})
        .Int();
}

QString TaxReturn::InvoiceCountText(int64_t count) {
    return QString("目前使用的發票份數為 %1 份。請依實際\r\n使用份數填入申報書的發票份數欄位。\r\n")
        .arg(count);
}

}  // namespace declarations
