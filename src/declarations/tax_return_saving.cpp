// Saving and deleting a return, and the questions around them.
#include "common/work_period.h"
#include "database/codes.h"
#include "database/declaration_queries.h"
#include "declarations/entry_prompts.h"
#include "declarations/tax_return.h"
#include "platform/prompter.h"

namespace declarations {
namespace {

using rules::FormKind;

/// A refund up to this many dollars may be carried forward instead.
constexpr int64_t kSmallRefund = 200;

}  // namespace

// Gathers every question that comes before a save and writes nothing itself. Save() does not call
// it, and throws if no return is loaded.
bool TaxReturn::ConfirmSave(bool adding) const {
    if (!loaded_) {
        return false;
    }
    if (kind_ == FormKind::Form403 && declarant_.DECLNT.trimmed().isEmpty()) {
        platform::MsgError("【申報人姓名】不可為空白，請至[ 步驟一-營業人資料登錄] 填寫後再登錄申報書資料");
        return false;
    }
    // After a clear the append would silently write over the stored return with whatever is on screen.
    if (!ConfirmStoring("申報書", adding, StoredRow().has_value())) {
        return false;
    }
    const bool confirmed = ConfirmFindings();
    // Runs whatever the answer above was, and only informs, so it cannot change the result.
    RemindInvoiceCopies();
    return confirmed;
}

bool TaxReturn::ConfirmFindings() const {
    rules::ColumnFindings findings = Check();
    // Only findings that bear on the tax need the user's consent. If none are left, the save goes
    // on without a question.
    std::erase_if(findings, std::not_fn(rules::BearsOnTax));
    if (findings.empty()) {
        return true;
    }
    rules::ShowFindingMessages(findings);
    QStringList wrong;
    for (const rules::ColumnFinding& finding : findings) {
        wrong << QString(" 欄 %1.").arg(finding.code);
    }
    // Two findings on one box give the same text, so codes 15, 15 and 22 are listed as 15 and 22.
    wrong.removeDuplicates();
    return platform::MsgYesNoDestructive(database::GetErrorText("ERR2109") + "是否強迫存檔？\r錯誤欄位-->" +
                                         wrong.join(""));
}

void TaxReturn::RemindInvoiceCopies() const {
    // The reminder is for a return with nothing in box 22 and an amount in box 23, and only while
    // the invoice copies box is still 0.
    const bool onlyZeroRated = amounts_[22] == 0 && amounts_[23] > 0;
    if (!onlyZeroRated || amounts_[kInvoiceCopiesBox] != 0) {
        return;
    }
    if (const int64_t count = CountedInvoices(); count > 0) {
        platform::MsgInfo("提醒您，" + InvoiceCountText(count));
    }
}

void TaxReturn::OfferCarryForward() {
    // A refund of 200 still brings the question, 201 does not. On Yes, box 115 takes the amount of
    // box 112 and box 114 becomes 0; on No, both stay as they are.
    if (amounts_[114] > 0 && amounts_[114] <= kSmallRefund &&
        platform::MsgYesNo("因本期申報應退金額在200元（含）以下，如欲將\r"
                           "退稅金額申報至本期(月)累積留抵稅額（115）欄請按「Yes(確定)」\r"
                           "，欲直接退稅者，請按「No(取消)」將退稅金額填入本期(月)應退稅額\r(114)欄。")) {
        amounts_[115] = amounts_[112];
        amounts_[114] = 0;
    }
}

void TaxReturn::Save() {
    if (!loaded_) {
        throw platform::Error("請先輸入統一編號");
    }
    // Must come before the row is built, so that a refund moved to box 115 is stored that way.
    OfferCarryForward();

    // An imported return may hold amounts for which the screen has no box. They stay, but for the two
    // subtotals of form 404, which would contradict a changed box 66.
    const std::optional<platform::SqlRow> stored = StoredRow();
    rules::Columns unseen = stored ? rules::LoadDeclarationColumns(*stored) : rules::Columns();
    if (kind_ == FormKind::Form404) {
        unseen[104] = 0;
        unseen[106] = 0;
    }

    platform::SqlRow row = Key();
    for (const rules::Box& box : rules::AllBoxes()) {
        // Boxes of this form come from the screen, all others from the stored row, so an update
        // does not lose them.
        row.Set(box.column, (rules::FindBox(kind_, box.number) ? amounts_ : unseen)[box.number]);
    }
    for (const char* column : {"VAT_LOSN_X9", "VAT_FLG_MODE", "HSN_CD"}) {
        row.Set(column, applicant_.Value(column));
    }
    row.Set("USE_INVO_COPY_N10", amounts_[kInvoiceCopiesBox]);
    row.Set("DATA_YYMM_X5", common::gWorkPeriod);
    row.Set("TOTAL_PAID_MK", PaidMark());
    declarant_.WriteToReturn(row);
    database::dmQAV().dbQavWin.Upsert(kReturnTable, row);

    // Reached only when Upsert did not throw, so after a failed write the baseline is still the
    // earlier one.
    baseline_ = amounts_;
    declarant_ = ReturnDeclarant::OfReturn(row);
    platform::MsgInfo("存檔成功!!");
}

void TaxReturn::Delete() {
    database::dmQAV().dbQavWin.Delete(kReturnTable, Key());
    baseline_ = {};
    Revert();
    declarant_ = ReturnDeclarant::OfApplicant(applicant_);
    platform::MsgInfo(kDeletedText);
    // A rate below 0 means that there is no schedule, as in ConfirmClose(). The return is already
    // gone here, and No keeps just the schedule.
    if (kind_ == FormKind::Form403 && database::GetNoCreditRate(Ban(), FLG_TMS()) >= 0 &&
        platform::MsgYesNoDestructive("是否一併刪除直接扣抵附表檔？")) {
        database::DeleteDeduct(Ban(), FLG_TMS());
    }
}

bool TaxReturn::ConfirmClose() const {
    // A missing schedule is asked about alone; the questions below are then skipped.
    if (UsesDirectDeduction() && database::GetNoCreditRate(Ban(), FLG_TMS()) < 0) {
        return platform::MsgYesNo("附表檔尚未建立，是否確定離開？");
    }
    const bool is403 = kind_ == FormKind::Form403;
    const QString missing = rules::GetMissingTotalPaidMk(Ban(), kind_, facts_.business.PAID_MK, mode_);
    QString question = "是否確認離開？";
    if (missing == "1") {
        question = is403 ? "總機構彙總報繳之申報書尚未新增, 是否要離開？"
                         : "總機構彙總報繳案之申報書尚未新增, 是否要離開？";
    } else if (missing == "2") {
        question = "總機構本身之申報書尚未新增, 是否要離開？";
    }
    question += "\r資料尚未存檔, 請先按新增或修改鍵存檔後再離開!";
    return is403 ? platform::MsgYesNo(question) : platform::MsgYesCancel(question);
}

}  // namespace declarations
