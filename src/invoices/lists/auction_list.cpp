/*
 * Checks an auction voucher and fills in its remaining columns. CheckAuctionRow gathers faults
 * column by column and reports the first, while StampAuctionRow completes the row and keeps its
 * deduction use in line with its deduction code.
 */
#include "invoices/lists/auction_list.h"

#include "common/text.h"
#include "rules/auction_fields.h"

namespace invoices {

Verdict CheckAuctionRow(const platform::SqlRow& row, const rules::RuleContext& context) {
    using enum rules::AuctionField;
    ListFindings findings;
    for (const auto& [rule, column] :
         {std::pair{CB_NO_2_X, "CB_NO_2"}, std::pair{OWNER_BAN_X, "OWNER_BAN"},
          std::pair{AUC_DATE_X, "AUC_DATE"}, std::pair{CERT_DATE_X, "CERT_DATE"}}) {
        findings.Refuse(column, rules::AUCValidate(rule, row.Text(column), context));
    }
    // This rule takes one text, so both dates go in joined by a comma.
    const QString bothDates = row.Text("AUC_DATE") + "," + row.Text("CERT_DATE");
    findings.Refuse("CERT_DATE", rules::AUCValidate(AUC_AND_CERT_DATE_X, bothDates, context));
    findings.Refuse("PRS_TAX", rules::FnChkPRS_Tax(row.Text("AUC_AMT"), row.Text("PRS_TAX")));
    findings.RefuseSeparator("GOODS_NAME", "應稅貨物品名", row.Text("GOODS_NAME"));
    return findings.Report();
}

void StampAuctionRow(platform::SqlRow& row, const rules::RuleContext& context) {
    StampListRow(row, context);
    row.Set("HSN_CD", context.business.HSN_CD);
    if (!AuctionHasDeductionUse(row.Text("CREDIT_DED_CD"))) {
        // A use left over from an earlier code 1 or 2 is cleared.
        row.Set("DEDU_CODE", {});
    }
}

bool AuctionHasDeductionUse(const QString& deductionCode) {
    return common::IsInStrArray(deductionCode, {u"1", u"2"});
}

}  // namespace invoices
