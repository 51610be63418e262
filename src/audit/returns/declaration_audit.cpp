/*
 * Audits a declaration file record by record: first the header, then the amounts, then, for direct
 * deduction, the schedule that goes with them. Errors take two ways. A broken rule throws and ends
 * the audit, and CheckData turns the exception into a message; wrong boxes and schedule fields are
 * gathered, reported and remembered in hasFindings_, so that the remaining records are still
 * looked at. AuditDeclaration wraps this with the adjustment file, which it clears of other
 * periods beforehand and audits afterwards.
 */
#include "audit/returns/declaration_audit.h"

#include "audit/returns/adjustment_audit.h"
#include "audit/returns/declarant_sync.h"
#include "audit/returns/declaration_fields.h"
#include "audit/returns/deduction_audit.h"
#include "common/exceptions.h"
#include "common/log.h"
#include "common/work_period.h"
#include "database/codes.h"
#include "platform/prompter.h"
#include "rules/declaration/column_rules.h"
#include "rules/declaration/declaration_record.h"
#include "rules/declaration/settlement.h"

namespace audit {
namespace {

using common::ERtnErr;
using components::Record;
using components::RecordFile;
using rules::Columns;
using rules::FormKind;

constexpr int kLastSignedField = 95;
constexpr int64_t kSmallRefund = 200;
constexpr auto kLosnRule =
    "稅籍編號共9碼，第1、2碼與營業地址之縣市別需符合稽徵機關名稱代號對照表，第5碼需介於0~4。";

void ShowInDebugMode(const QString& text) {
    if (common::gDebugMode) {
        platform::ShowMessage(text);
    }
}

/// The audit of one declaration file, record by record.
class DeclarationAudit {
public:
    DeclarationAudit(const Filing& filing, ReturnReports& reports, RefundNotice notice)
        : filing_(filing), reports_(reports), notice_(notice) {}

    bool CheckData() {
        const QString declaration = "申報書[" + filing_.Ban() + ".TET_U]";
        const QString advice = "\r請釐正後再行審核。";
        // The first handler that fits wins, so the specific errors must stay above
        // platform::Error, as which Report receives them. They end in a message and false. A
        // cancel is passed on untouched, and other platform errors leave as a new exception that
        // names the file and keeps the old message.
        try {
            return CheckFile();
        } catch (const common::EDeduErr& error) {
            return Report("附表檔[" + filing_.Ban() + ".T01]", error, "\r請釐正附表檔，再行審核。");
        } catch (const common::ERtnLOSNErr& error) {
            return Report(declaration, error, advice + "\r" + kLosnRule);
        } catch (const ERtnErr& error) {
            return Report(declaration, error, advice);
        } catch (const common::ERtnIniErr& error) {
            return Report(declaration, error, advice);
        } catch (const components::ERowRefused&) {
            return false;  // The loader has shown it.
        } catch (const common::EQavCancel&) {
            throw;
        } catch (const platform::Error& error) {
            throw platform::Error("申報書資料[" + filing_.Ban() + ".TET_U]" +
                                  database::GetErrorText("ERR9998") + "原錯誤訊息" + error.Message());
        }
    }

    /// The form of the last record read.
    FormKind Kind() const { return kind_; }

private:
    bool Report(const QString& subject, const platform::Error& error, const QString& advice) const {
        common::WriteLog("BAN:" + filing_.Ban() + error.Message());
        platform::MsgError(subject + error.Message() + advice);
        return false;
    }

    bool UsesDirectDeduction() const { return filing_.Business().DCRD_MK == "Y"; }
    QString FindingsText() const { return "統編[" + filing_.Ban() + "]" + database::GetErrorText("ERR2203"); }

    bool CheckFile() {
        // No converted file means that the audit cannot start, which counts as a failure.
        const std::optional<RecordFile> file = rules::ConvertDeclFileForeignService(filing_.Declaration());
        if (!file) {
            return false;
        }
        // The loop below would not run for an empty file and hasFindings_ would still be false,
        // which reads as a pass. The count of 0 makes CheckRecordCount throw instead, as it
        // accepts 1 or 2.
        if (file->IsEmpty()) {
            CheckRecordCount(filing_, 0);
        }
        for (const Record& record : *file) {
            if (!CheckHeader(record, file->RecordCount()) || !CheckAmounts(record)) {
                return false;
            }
        }
        // Records with findings did not stop the loop, so the verdict is given here for all of
        // them.
        return !hasFindings_;
    }

    /// Everything but the amounts. False when the audit cannot go on.
    bool CheckHeader(const Record& record, int recordCount) {
        // Comes before CheckPeriod and CheckAmounts, which load the boxes as numbers.
        if (!CheckZonedSigns(record, filing_.Path(kDeclarationFile), kLastSignedField)) {
            return false;
        }
        kind_ = rules::FormKindOf(record);
        CheckRecordCount(filing_, recordCount);
        if (!CheckPeriod(record)) {
            return false;
        }
        OfferDeclarantSync(filing_.Ban(), record);
        CheckDeclarationFields(filing_, record);
        CheckOneOfEach(record);
        // Without direct deduction schedule_ stays empty, and CheckAmounts leaves out the schedule
        // by that.
        if (!UsesDirectDeduction()) {
            return true;
        }
        if (kind_ != FormKind::Form403) {
            throw ERtnErr("基本資料設定為直接扣抵法，\r申報書應填寫403申報書.\r檢核出申報書資料別有誤！");
        }
        schedule_ = LoadSchedule(filing_);
        return schedule_.has_value();
    }

    bool CheckPeriod(const Record& record) {
        const QString period = RawText(record, "DATA_YYMM_X5");
        if (period == common::gWorkPeriod) {
            return true;
        }
        ShowInDebugMode("所屬年月份=" + period + "資料年月=" + common::gWorkPeriod);
        // The report is printed with no box marked, since the period is at fault and the amounts
        // have not been checked.
        platform::ShowMessage("申報書檔[" + filing_.Ban() + ".TET_U] " + OtherPeriodText(period));
        reports_.PrtRtnError(record, rules::LoadDeclarationColumns(record), {});
        return false;
    }

    /// A head office's two records are its own return and the consolidated one.
    void CheckOneOfEach(const Record& record) {
        bool& seen = IsConsolidated(record) ? seenConsolidated_ : seenOwn_;
        // Exchange sets the mark and hands back its old value, so the second record of the same
        // kind throws. As CheckRecordCount has asked for two records from a head office, passing
        // means one of each; other businesses have a single record and cannot fail here.
        if (std::exchange(seen, true)) {
            const QString which =
                IsConsolidated(record) ? "總機構【彙總報繳申報書】" : "【總機構本身申報書】";
            throw ERtnErr(
                "基本資料設定為總機構彙總報繳，\r申報書應填寫總機構本身與彙總申報書各一張.\r檢核出" + which +
                "資料筆數有誤！");
        }
    }

    /// False when the audit cannot go on; wrong boxes alone do not stop it.
    bool CheckAmounts(const Record& record) {
        const Columns columns = rules::LoadDeclarationColumns(record);
        // This check and the next throw at the first fault. CheckColumns gathers its wrong boxes
        // instead, and CheckSchedule may add more to the same list before it is reported.
        CheckInvoiceCopies(filing_, record, columns);
        CheckForeignBoxes(record, columns);
        std::vector<int> wrongBoxes = CheckColumns(record, columns);
        CheckAdjustmentClaim(record, columns);
        ShowInDebugMode(QString("欄50->%1\r欄(45.+47.)*(1-50./100)->%2")
                            .arg(columns[50])
                            .arg(rules::ProportionalCredit(columns)));
        if (schedule_ && !CheckSchedule(record, columns, wrongBoxes)) {
            return false;
        }

        // Once one of a head office's returns is wrong, the other is shown too, for comparison.
        hasWrongBoxes_ = hasWrongBoxes_ || !wrongBoxes.empty();
        // If the first record has box 51 wrong and the second is right, both are printed, the
        // second with no box marked. In the other order, only the second is.
        if (hasWrongBoxes_) {
            hasFindings_ = true;
            platform::ShowMessage(FindingsText());
            reports_.PrtRtnError(record, columns, wrongBoxes);
        }
        // The limit is inclusive: 1 to 200 in box 114 brings up the notice, 0 and 201 do not. It
        // does not affect the result.
        if (notice_ == RefundNotice::Show && columns[114] > 0 && columns[114] <= kSmallRefund) {
            platform::ShowMessage(
                "本期申報應退金額在200元（含）以下，如欲將\r退稅金額申報至本期(月)"
                "累積留抵稅額（115）欄，請修改申報書後再行審核。"
                "\r，如欲退稅者，可使用目前申報資料，進行後續申報步驟。");
        }
        return true;
    }

    // Shows the findings and gives the boxes to mark. A negative code stands for no box but still
    // fails the audit, so hasFindings_ must be set before such codes are dropped: -1 and 51 give a
    // list with 51 alone, and -1 by itself gives an empty list and still a failure.
    std::vector<int> CheckColumns(const Record& record, const Columns& columns) {
        const rules::ColumnCheck check{.kind = kind_,
                                       .payable = !IsUnitReturn(record),
                                       .proportional = !UsesDirectDeduction(),
                                       .consolidated = IsConsolidated(record)};
        rules::ColumnFindings findings = rules::CheckDeclarationColumns(filing_.Facts(), check, columns);
        rules::ShowFindingMessages(findings);
        // Runs after the messages have been shown, so the user also sees the findings that do not
        // bear on tax and do not fail the audit.
        std::erase_if(findings, std::not_fn(rules::BearsOnTax));
        std::vector<int> codes = rules::CodesOf(findings);
        hasFindings_ = hasFindings_ || !codes.empty();
        std::erase_if(codes, [](int code) { return code < 0; });
        return codes;
    }

    // Holds boxes 105 and 109 against the tax worked out from the adjustment file. A unit return
    // and forms other than 403 are passed over; a text from the rule ends the audit by exception.
    void CheckAdjustmentClaim(const Record& record, const Columns& columns) const {
        if (kind_ != FormKind::Form403 || IsUnitReturn(record)) {
            return;
        }
        const rules::AdjustmentClaim claim{columns[105], columns[109], CalcAdjuTaxFromFile(filing_).AdjTax,
                                           IsConsolidated(record)};
        const QString text =
            rules::Chk109And105WithT07_T04(filing_.Facts(), claim, StateOfAdjustmentFile(filing_));
        if (!text.isEmpty()) {
            throw ERtnErr(text);
        }
    }

    bool CheckSchedule(const Record& declaration, const Columns& columns, std::vector<int>& wrongBoxes) {
        // The schedule record is found by the filing count of the declaration, so each return of a
        // head office is matched with its own.
        const auto record = FindScheduleRecord(filing_, *schedule_, RawText(declaration, "FLG_TMS"));
        if (!record) {
            return false;
        }
        QSet<QString> wrongFields;
        // An ERtnIniErr from these checks is rethrown as EDeduErr so that CheckData names the
        // schedule file in its message and not the declaration.
        try {
            ShowInDebugMode("審核直接扣抵資料檔 !!");
            wrongFields = CheckDeduDatas(*record, filing_.Facts().rates);
            ShowInDebugMode("勾稽直接扣抵資料檔與申報書檔 !!");
            std::ranges::copy(CheckDeduWithTaxRtn(*record, columns, wrongFields),
                              std::back_inserter(wrongBoxes));
            ShowInDebugMode("勾稽完直接扣抵資料檔與申報書檔 !!");
        } catch (const common::ERtnIniErr& error) {
            throw common::EDeduErr(error.Message());
        }
        // Wrong fields have a report of their own; wrong boxes found along the way are left to
        // CheckAmounts. The result is true all the same, as the audit can go on.
        if (!wrongFields.isEmpty()) {
            hasFindings_ = true;
            platform::MsgInfo(FindingsText());
            reports_.PrtDEDUError(*record, wrongFields);
        }
        return true;
    }

    const Filing& filing_;
    ReturnReports& reports_;
    RefundNotice notice_;
    std::optional<RecordFile> schedule_;
    FormKind kind_ = FormKind::Other;
    bool seenOwn_ = false;
    bool seenConsolidated_ = false;
    // Narrower than hasFindings_: it stands for boxes that can be marked and decides about
    // printing. Wrong schedule fields and codes without a box set hasFindings_ alone.
    bool hasWrongBoxes_ = false;
    bool hasFindings_ = false;
};

}  // namespace

bool AuditDeclaration(const Filing& filing, ReturnReports& reports, RefundNotice notice) {
    // Must come first, since CheckAdjustmentClaim reads the adjustment file during the audit and
    // would otherwise work with that of another period.
    RetireStaleAdjustment(filing);
    DeclarationAudit audit(filing, reports, notice);
    if (!audit.CheckData()) {
        return false;
    }
    // Kind is that of the last record, and a passed audit has read at least one. The adjustment
    // file is audited for a form 403 that pays itself; for the rest the result stands as it is.
    return audit.Kind() != FormKind::Form403 || !filing.PaysItself() || CheckDataT07(filing);
}

}  // namespace audit
