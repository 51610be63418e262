/*
 * Carries amounts between a return being keyed and its stored schedule and annual adjustment,
 * asking the user before anything is changed. Input taxes go from the return to a new schedule,
 * and foreign services and the adjustment tax come back into its boxes. Changes to the return pass
 * through TaxReturn::Set, so dependent boxes follow. The last functions compare the return with
 * the adjustment, which is loaded anew on each call.
 */
#include "declarations/return_supplements.h"

#include "declarations/apportionment.h"
#include "declarations/entry_prompts.h"
#include "declarations/foreign_services.h"
#include "platform/prompter.h"
#include "rules/declaration/cross_checks.h"
#include "rules/declaration/tolerance.h"

namespace declarations {
namespace {

rules::TAdjuTax AdjustmentOf(const TaxReturn& form) {
    using enum rules::AdjustmentMethod;
    // The deduction method selects which of the business's adjustment rows are used.
    return rules::LoadAdjuTax(form.Ban(), form.UsesDirectDeduction() ? Direct : Proportional);
}

bool AskToLeaveForSales(const QString& reason) {
    return platform::MsgYesNo(reason +
                              "\r\n\r\n如選擇\"是\"，將關閉目前申報書登錄頁面，並開啟銷項登錄頁面。");
}

QString RecalculationQuestion(bool refund, bool direct) {
    const QString question = "修改 %1，是否需要\r\n自動計算欄位編號 %2, 111, 112, 114, 115 值%3";
    if (refund) {
        return question.arg("中途歇業或年底調整補徵應退稅額扣減金額", direct ? "110" : "106, 110", "?");
    }
    return question.arg("中途歇業 / 年底調整補徵應繳稅額", direct ? "106" : "106, 110", "。");
}

}  // namespace

ScheduleOwner ScheduleOwnerOf(const TaxReturn& form) {
    return {form.Facts().business, form.FLG_TMS(), form.Amounts()[50]};
}

void OfferInputTaxesToSchedule(const TaxReturn& form) {
    const ScheduleOwner owner = ScheduleOwnerOf(form);
    // An existing schedule ends this without a question, so its amounts are not overwritten from
    // the return.
    if (LoadSchedule(owner) || !platform::MsgYesNo("是否將直接扣抵資料帶入附表檔?", kConfirmCaption)) {
        return;
    }
    ScheduleCells cells;
    const auto carry = [&](int line) {
        // Each line's amount goes into the cell for all uses taken together. The split by use is
        // not known from the return and starts at 0 when the schedule is saved.
        cells[rules::ApportionmentCell(line, rules::TaxUse::All)] = form.Amounts()[line];
    };
    std::ranges::for_each(kVoucherLines, carry);
    std::ranges::for_each(kTotalLines, carry);
    SaveSchedule(owner, cells);
}

void OfferForeignServicesFromSchedule(TaxReturn& form) {
    if (!platform::MsgYesNo("是否帶回直接扣抵資料?", kConfirmCaption)) {
        return;
    }
    const std::optional<ScheduleCells> cells = LoadSchedule(ScheduleOwnerOf(form));
    if (!cells) {
        platform::MsgInfo("無符合資料");
        return;
    }
    form.Set(74, cells->at(kPaymentsCell));
    // Box 75 is computed from the payments and the general rate, whereas boxes 74 and 76 are
    // copied from the schedule.
    form.Set(75, rules::PercentOf(cells->at(kPaymentsCell), form.Facts().rates[rules::kGeneralRate]));
    form.Set(76, cells->at(kTaxPayableCell));
}

void OfferAdjustmentTax(TaxReturn& form) {
    const int64_t tax = AdjustmentOf(form).AdjTax;
    // A tax of 0 counts as no refund, so the question then names box 105.
    const bool refund = tax < 0;
    if (!form.HasTaxComputation() || !platform::MsgYesNo(refund ? "調整稅額為負值，是否帶至申報書109欄？"
                                                                : "調整稅額為正值，是否帶至申報書105欄？")) {
        return;
    }
    // A copy, taken before the boxes change, to tell afterwards whether anything did.
    const rules::Columns before = form.Amounts();
    const int64_t touristRefunds = form.Statistics().Sum({.formats = {"98"}, .LEVY_TP = "1"}).REAMT;
    form.Set(105, refund ? 0 : tax);
    // Box 109 also holds tourist refunds, so these are added again instead of being overwritten.
    // With a tax of -300 and tourist refunds of 120, box 105 becomes 0 and box 109 becomes 420.
    // Both boxes are written each time, which clears an earlier adjustment of the opposite sign.
    form.Set(109, touristRefunds + (refund ? -tax : 0));
    // On form 403, Set has already updated box 106. The boxes after it change only if the user
    // agrees to the recalculation.
    if (form.Amounts() != before &&
        platform::MsgYesNo(RecalculationQuestion(refund, form.UsesDirectDeduction()))) {
        form.RecalcTaxComputation();
    }
}

QString CheckAdjustmentBoxes(const TaxReturn& form) {
    if (!form.HasTaxComputation()) {
        return {};
    }
    const rules::AdjustmentClaim claim{.f105 = form.Amounts()[105],
                                       .f109 = form.Amounts()[109],
                                       .fAdjuTax = AdjustmentOf(form).AdjTax,
                                       .consolidated = form.IsConsolidated()};
    return rules::Check109And105WithAdjuTaxAndRefundTotal(form.Facts(), claim).trimmed();
}

bool AskToKeyExemptSales(const TaxReturn& form) {
    // Tests the exempt sales on the adjustment sheet itself. The adjustment is not loaded unless
    // box 24 is 0.
    return form.Amounts()[24] == 0 && AdjustmentOf(form).sums.XMP_S_AMT != 0 &&
           AskToLeaveForSales(
               "兼營稅額調整表本期有免稅銷售額資料，惟申報書免稅銷售額欄項無資料，"
               "是否至銷項登錄建檔畫面登錄免稅銷售額？");
}

bool AskToReviewExemptSales(const TaxReturn& form) {
    // Here the adjustment tax decides, not the exempt sales: a sheet whose tax comes to 0 raises
    // no question.
    return form.Amounts()[24] == 0 && AdjustmentOf(form).AdjTax != 0 &&
           AskToLeaveForSales(
               "有兼營稅額調整表資料，惟申報書免稅銷售額欄項無資料，請檢視本期是否有免稅銷售額。\r\n"
               "是否至銷項登錄建檔畫面檢視？");
}

}  // namespace declarations
