// Recomputing and checking a return while it is keyed.
#include "declarations/tax_return.h"

#include "declarations/entry_prompts.h"
#include "platform/prompter.h"
#include "rules/declaration/settlement.h"

namespace declarations {

using rules::FormKind;

platform::SqlRow TaxReturn::Key() const {
    // FLG_TMS keeps a head office's own return and its consolidated return in separate rows.
    return {{"BAN", Ban()}, {"DATA_TP", rules::DataTpOf(kind_)}, {"FLG_TMS", FLG_TMS()}};
}

void TaxReturn::Set(int box, int64_t amount) {
    // The amount is stored in any case; the early return below skips only the boxes that follow
    // from it.
    const bool changed = std::exchange(amounts_[box], amount) != amount;
    if (!changed || kind_ != FormKind::Form403 || !HasTaxComputation()) {
        return;
    }
    if (box == 51 || (box == 26 && amount > 0)) {
        // Written directly and not through Set, so that the computation below runs once and
        // already sees the new box 107.
        amounts_[107] = amounts_[51];
        RecalcTaxComputation();
    }
    // Runs after a change to any box, not just these four. With 101 = 500, 103 = 20 and the others
    // 0, box 106 becomes 520.
    amounts_[106] = amounts_.Sum({101, 103, 104, 105});
}

void TaxReturn::RecalcTaxComputation() {
    rules::RecalcTaxFields(kind_, amounts_, facts_.rates);
}

void TaxReturn::EnterBox(int box) {
    if (box == 108) {
        platform::MsgInfo(
            "上期（月）累積留抵稅額如有因申請專案作廢統一發票、\r"
            "留抵抵繳欠稅（罰鍰）或更正申報等原因異動者，\r"
            "應將異動數一併計算後再行填入，以免產出異常");
    }
}

void TaxReturn::LeaveBox(int box) {
    switch (box) {
        case 26:
            platform::MsgInfo(
                "修改土地銷售額欄位，系統將重新計算\r\n欄位編號50、51、107、110、112、113、114及115值");
            // Box 50 is stored first so that the credit for box 51 is computed from amounts that
            // hold the new ratio. On form 403, setting box 51 then carries the change on to box
            // 107 and the tax computation.
            Set(50, rules::NoCreditRate(amounts_));
            Set(51, rules::ProportionalCredit(amounts_));
            break;
        case 51:
            // Only a message is needed here, because Set recomputed the boxes when the new amount
            // was stored.
            platform::MsgInfo(
                "修改得扣抵之進項稅額，系統將重新計算\r\n欄位編號107、110、112、113、114及115值");
            break;
        case 108:
            if (platform::MsgYesNo(
                    "修改上期(月)累積留抵稅額值，系統將重新計算欄位編號110,111,112,114,115值。")) {
                RecalcTaxComputation();
            }
            platform::MsgInfo("請記得按『修改』或『新增』鍵，才能更改成功");
            break;
        case 110:
            rules::RecalcBalance(kind_, amounts_);
            break;
        case 112:
            // A change to box 112 renews the limit in box 113 and then falls through to the
            // refund. Leaving box 113 itself keeps the limit that was keyed there.
            amounts_[113] = rules::RefundLimit(kind_, amounts_, facts_.rates);
            [[fallthrough]];
        case 113:
            rules::RecalcRefund(amounts_);
            break;
        default:
            break;
    }
}

rules::ColumnFindings TaxReturn::Check(int box) const {
    const rules::ColumnCheck check{.kind = kind_,
                                   .payable = HasTaxComputation(),
                                   .proportional = !UsesDirectDeduction(),
                                   .consolidated = IsConsolidated(),
                                   .column = box};
    return rules::CheckDeclarationColumns(facts_, check, amounts_);
}

bool TaxReturn::IsCheckedOnLeaving(int box) const {
    constexpr std::array kCheckedOnSaving = {kInvoiceCopiesBox, 7, 15, 105, 108};
    // The listed boxes wait until saving. Box 51 is tested at once only under proportional
    // deduction.
    return box == 51 ? !UsesDirectDeduction() : std::ranges::count(kCheckedOnSaving, box) == 0;
}

QString TaxReturn::CorrectionQuestion(int box) const {
    switch (box) {
        case 10:
            return MismatchText("欄10.稅額值輸入錯誤 ");
        case 50:
            return MismatchText("公式:50=( (4)+(5)-(8) )/( (7)-(8) ) ");
        case 51:
            return MismatchText("公式:51=( (9)+(10) X (1- (11)) ) ");
        case 75:
            return "欄 75.稅額值輸入錯誤，是否回原欄位修改?";
        default:
            // The box must exist on this form, since the result of FindBox is dereferenced without
            // a test.
            return MismatchText(rules::FindBox(kind_, box)->hint);
    }
}

QString TaxReturn::CheckInvoiceCopies() const {
    const int64_t invoiced = kind_ == FormKind::Form404 ? amounts_.Sum({52, 54}) : amounts_.Sum({1, 5, 9});
    // A head office may file for branches while having no sales or purchases of its own. Its count
    // of 0 is then accepted.
    const bool onlyBranchesSold = IsConsolidated() && facts_.own.IsEmpty();
    const bool missing = invoiced > 0 && amounts_[kInvoiceCopiesBox] == 0 && !onlyBranchesSold;
    return missing ? "有開立發票銷售額，但發票份數為0，\r請回原欄位修改。" : "";
}

}  // namespace declarations
