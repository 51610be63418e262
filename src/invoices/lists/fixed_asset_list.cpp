/*
 * Checks and completes the rows of the fixed-asset refund list and can fill the list from stored
 * vouchers. Both ways of filling go through Copy, which is steered by a Source: the query, its
 * order and the function that turns a voucher into a list row. OfferFixedAssetCopies asks the user
 * first and puts the chosen copies into one transaction.
 */
#include "invoices/lists/fixed_asset_list.h"

#include <QRegularExpression>

#include "common/period.h"
#include "database/entry_lookups.h"
#include "platform/prompter.h"
#include "rules/fixed_asset_fields.h"

namespace invoices {
namespace {

using database::dmQAV;
using platform::SqlRow;

/// Vouchers from which the list can be filled.
struct Source {
    const char* from;  ///< With one mark, for the BAN.
    const char* order;
    SqlRow (*toListRow)(const SqlRow& voucher);
};

// FORMAT_CD has to be in the row already, as the split is handed it from there.
void SetAmounts(SqlRow& row, int64_t amount, int64_t tax) {
    rules::SplitTaxIncludedAmount(amount, tax, row.Text("FORMAT_CD"));
    row.Set("FIXED_ASSETS_AMT", amount);
    row.Set("FIXED_ASSETS_TAX", tax);
}

SqlRow ListRowOfPurchase(const SqlRow& purchase) {
    SqlRow row{{"INVO_YMD", purchase.Text("DATA_YYMM_X5") + "  "},  // The day is for the user to fill in.
               {"FORMAT_CD", purchase.Text("FORMAT_CD")},
               {"INVO_TRACK", purchase.Text("INVO_TRACK")},
               {"INVO_NO", purchase.Text("INVO_B_NO")},
               {"OTH_VOUCH_NO", purchase.Text("OTH_VOUCH_NO")},
               {"CS_COLL_VAT_NO", purchase.Text("CS_COLL_VAT_NO")}};
    SetAmounts(row, purchase.Int("SALE_AMT_N12"), purchase.Int("BUSI_TAX_N10"));
    return row;
}

SqlRow ListRowOfAuction(const SqlRow& voucher) {
    // Format 22 is set for each auction voucher, and before SetAmounts reads it. Track and invoice
    // number stay unset; the voucher number goes into OTH_VOUCH_NO.
    SqlRow row{{"INVO_YMD", voucher.Text("CERT_DATE")},
               {"FORMAT_CD", "22"},
               {"OTH_VOUCH_NO", voucher.Text("CB_NO_4")},
               {"FIXED_ASSETS_NM", voucher.Text("GOODS_NAME")}};
    SetAmounts(row, voucher.Int("PRS_AMT"), voucher.Int("PRS_TAX"));
    return row;
}

constexpr Source kPurchases = {
    " FROM QAVDB1_BUYSALE WHERE BAN = ? AND CREDIT_DED_CD = '2'"
    " AND FORMAT_CD STARTING WITH '2' AND FORMAT_CD NOT IN ('23', '24', '29')",
    "SERIAL_NO_N7", ListRowOfPurchase};
constexpr Source kAuctions = {" FROM QAVDB1_AUC_EVIDENCE WHERE BAN = ? AND CREDIT_DED_CD = '2'", "ITEM_NO",
                              ListRowOfAuction};

// Uses the same condition as Copy, so a copy is offered just when there are vouchers for it.
bool HasVouchers(const Source& source, const QString& ban) {
    return dmQAV().dbQavWin.Exists(QString("SELECT FIRST 1 1") + source.from, {ban});
}

void Copy(const Source& source, const rules::RuleContext& context, bool deleteFirst) {
    platform::SqlConnection& db = dmQAV().dbQavWin;
    platform::SqlTransaction transaction(db);
    if (deleteFirst) {
        db.Delete(kFixedAssetTable, {{"BAN", context.business.BAN}});
    }
    platform::SqlRows rows;
    db.ForEach(QString("SELECT *") + source.from + " ORDER BY " + source.order, {context.business.BAN},
               [&](const SqlRow& voucher) {
                   rows.emplace_back(source.toListRow(voucher)).Set("HSN_CD", context.business.HSN_CD);
               });
    // The first number is fetched after the delete and after the rows of a copy that ran before,
    // so it takes account of both.
    InsertListRows(kFixedAssetTable, std::move(rows), database::GetMaxItemNo(kFixedAssetTable), context);
    transaction.Commit();
}

}  // namespace

Verdict CheckFixedAssetRow(const SqlRow& row, const rules::RuleContext& context) {
    using enum rules::FixedAssetField;
    const rules::FixedAssetRow entered = {.INVO_YM = row.Text("INVO_YMD").left(common::kPeriodLength),
                                          .INVO_NO = row.Text("INVO_TRACK") + row.Text("INVO_NO"),
                                          .Format_CD = row.Text("FORMAT_CD"),
                                          .OTH_VOUCH_NO = row.Text("OTH_VOUCH_NO"),
                                          .CS_COLL_VAT_NO = row.Text("CS_COLL_VAT_NO"),
                                          .FIXED_ASSETS_AMT = row.Text("FIXED_ASSETS_AMT"),
                                          .FIXED_ASSETS_TAX = row.Text("FIXED_ASSETS_TAX")};
    const auto faultOf = [&](rules::FixedAssetField rule, const char* column) {
        return rules::FixAssetsValidate(rule, row.Text(column), entered, context);
    };
    // The cross-field rule is given, and reported on, the number that goes with the format:
    // CS_COLL_VAT_NO for 28, OTH_VOUCH_NO for the others.
    const char* voucherColumn = entered.Format_CD == u"28" ? "CS_COLL_VAT_NO" : "OTH_VOUCH_NO";
    // Only the first fault is shown, so the order here decides which one the user sees.
    const std::pair<rules::FixedAssetField, const char*> refusingRules[] = {
        {INVO_YMD_X, "INVO_YMD"},
        {INVO_TRACK_X, "INVO_TRACK"},
        {INVO_NO_X, "INVO_NO"},
        {CROSS_FIELD_1_X, voucherColumn},
        {CS_COLL_VAT_NO_X, "CS_COLL_VAT_NO"},
        {FIXED_ASSETS_NM_X, "FIXED_ASSETS_NM"},
        {FIXED_ASSETS_QTY_X, "FIXED_ASSETS_QTY"},
        {FIXED_ASSETS_AMT_X, "FIXED_ASSETS_AMT"},
        {FIXED_ASSETS_TAX_X, "FIXED_ASSETS_TAX"},
        {FIXED_ASSETS_USE_X, "FIXED_ASSETS_USE"},
    };

    ListFindings findings;
    for (const auto& [rule, column] : refusingRules) {
        findings.Refuse(column, faultOf(rule, column));
    }
    findings.RefuseSeparator("FIXED_ASSETS_NM", "內容摘要名稱", row.Text("FIXED_ASSETS_NM"));
    findings.RefuseSeparator("FIXED_ASSETS_USE", "用途", row.Text("FIXED_ASSETS_USE"));
    // The track has two rules: INVO_TRACK_X refuses, while INVO_TRACK only asks.
    findings.Ask("INVO_TRACK", faultOf(INVO_TRACK, "INVO_TRACK"));

    // The tax rule speaks to the user itself, and no answer to another question undoes its refusal.
    const bool taxRefused = !faultOf(FIXED_AMT_TAX_X, "FIXED_ASSETS_TAX").isEmpty();
    // A refusing fault found above is reported first. Without one, the tax refusal returns with no
    // second message, and the track question is not asked.
    return taxRefused && !findings.Refuses() ? Refused("FIXED_ASSETS_TAX") : findings.Report();
}

void StampFixedAssetRow(SqlRow& row, const rules::RuleContext& context) {
    // The pattern takes a carriage return and its line feed as one break, so such a pair becomes a
    // single blank, not two.
    static const QRegularExpression kLineBreak(R"(\R)");
    StampListRow(row, context);
    row.Set("FIXED_ASSETS_USE", row.Text("FIXED_ASSETS_USE").replace(kLineBreak, " "));
}

void OfferFixedAssetCopies(const rules::RuleContext& context) {
    const QString& ban = context.business.BAN;
    if (HasListRows(kFixedAssetTable, ban)) {
        return;
    }
    // The question comes up only when there are vouchers to copy. Both answers are collected
    // before the transaction begins, so it is not held open while the user decides.
    const bool purchases =
        HasVouchers(kPurchases, ban) && platform::MsgYesNo("是否由進項固定資產扣抵資料帶入？");
    const bool auctions =
        HasVouchers(kAuctions, ban) && platform::MsgYesNo("是否由法院拍賣進項憑證明細資料帶入？");

    // Encloses the transactions that the two copies begin themselves, so that a failure in the
    // second also undoes the first.
    platform::SqlTransaction transaction(dmQAV().dbQavWin);
    if (purchases) {
        CopyFixRefundDataFromQAVDB1_BUYSALE(context);
    }
    if (auctions) {
        // After a purchase copy, a delete would remove the rows just added. When purchases were
        // not copied, the auction copy clears the list itself.
        CopyFixRefundDataFromQAVDB1_AUC_EVIDENCE(context, !purchases);
    }
    transaction.Commit();
}

void CopyFixRefundDataFromQAVDB1_BUYSALE(const rules::RuleContext& context) {
    Copy(kPurchases, context, true);
}

void CopyFixRefundDataFromQAVDB1_AUC_EVIDENCE(const rules::RuleContext& context, bool deleteFirst) {
    Copy(kAuctions, context, deleteFirst);
}

}  // namespace invoices
