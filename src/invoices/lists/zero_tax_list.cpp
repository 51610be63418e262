#include "invoices/lists/zero_tax_list.h"

#include "common/period.h"
#include "common/text.h"
#include "platform/progress.h"
#include "rules/zero_tax_fields.h"

namespace invoices {
namespace {

using database::dmQAV;
using platform::SqlRow;

constexpr char kFromZeroRatedSales[] =
    " FROM QAVDB1_BUYSALE WHERE BAN = ? AND LEVY_TP = '2'"
    " AND (FORMAT_CD IN ('31', '32', '35') OR FORMAT_CD = '36' AND COALESCE(SUMY_MK, '') = '')";

/// An invoice number is issued once in the country, so every business's list counts.
bool IsInvoiceListed(const QString& track, const QString& number) {
    return !common::IsBlank(number) &&
           dmQAV().dbQavWin.Exists(
               "SELECT 1 FROM QAVDB1_ZTX_S_AMT WHERE INVO_NO = ? AND COALESCE(INVO_TRACK, '') = ?"
               " AND COALESCE(FORMAT_CD, '') IN ('31', '32', '35', '')",
               {number, track});
}

SqlRow ListRowOfSale(const SqlRow& sale) {
    const QString clearance = sale.Text("PCTS_MODE");
    return {
        {"INVO_YM", sale.Text("DATA_YYMM_X5")},
        {"FORMAT_CD", sale.Text("FORMAT_CD")},
        {"INVO_TRACK", sale.Text("INVO_TRACK")},
        {"INVO_NO", sale.Text("INVO_B_NO")},
        {"BUYER_BAN", sale.Text("BUYER_BAN")},
        {"PCTS_MODE", clearance},
        {"BILL_OF_SIGHT_NO", clearance == kListedThroughCustoms ? sale.Text("CS_COLL_VAT_NO") : QString()},
        {"CERT_DOCU_NM", clearance == kListedWithoutCustoms ? sale.Text("OTH_VOUCH_NO") : QString()},
        {"ZTX_S_AMT", sale.Int("SALE_AMT_N12")}};
}

void CloseNumberGaps(const QString& ban) {
    platform::SqlConnection& db = dmQAV().dbQavWin;
    const platform::SqlRows moves = db.Query(
        "SELECT * FROM (SELECT ITEM_NO, ROW_NUMBER() OVER (ORDER BY ITEM_NO) AS PLACE"
        " FROM QAVDB1_ZTX_S_AMT WHERE BAN = ?) WHERE PLACE <> ITEM_NO"
        // Each row's new number must be free by its turn: those that rise go first, from the last of them.
        " ORDER BY IIF(PLACE > ITEM_NO, -PLACE, PLACE)",
        {ban});
    platform::Progress progress("項次重新編號中，請稍候...", std::ssize(moves));
    for (const SqlRow& move : moves) {
        db.Execute("UPDATE QAVDB1_ZTX_S_AMT SET ITEM_NO = ? WHERE BAN = ? AND ITEM_NO = ?",
                   {move.Value("PLACE"), ban, move.Value("ITEM_NO")});
        progress.Advance();
    }
}

bool HasNumberGaps(const QString& ban) {
    const SqlRow numbers = *dmQAV().dbQavWin.First(
        "SELECT COUNT(*) AS ITEMS, MIN(ITEM_NO) AS LOWEST, MAX(ITEM_NO) AS HIGHEST"
        " FROM QAVDB1_ZTX_S_AMT WHERE BAN = ?",
        {ban});
    return numbers.Int("ITEMS") > 0 &&
           (numbers.Int("LOWEST") != 1 || numbers.Int("HIGHEST") != numbers.Int("ITEMS"));
}

}  // namespace

void CustomsTotals::Change(const SqlRow& row, int sign) {
    const QString clearance = row.Text("PCTS_MODE");
    if (clearance == kListedThroughCustoms) {
        trCustomhouse += sign * row.Int("ZTX_S_AMT");
    } else if (clearance == kListedWithoutCustoms) {
        non_trCustomhouse += sign * row.Int("ZTX_S_AMT");
    }
}

Verdict CheckZeroTaxRow(const SqlRow& row, bool isNew, const rules::RuleContext& context) {
    using enum rules::ZeroTaxField;
    const rules::ZeroTaxRow entered = {.INVO_YM = row.Text("INVO_YM"),
                                       .Format_CD = row.Text("FORMAT_CD"),
                                       .EXPORT_MODE = row.Text("EXPORT_MODE"),
                                       .PCTS_MODE = row.Text("PCTS_MODE")};
    constexpr bool kRefuses = true;
    constexpr bool kAsks = false;
    const bool bondedZoneSale = common::IsInStrArray(entered.EXPORT_MODE, {u"8", u"9"});
    const QString invoiceNo = row.Text("INVO_TRACK") + row.Text("INVO_NO");

    ListFindings findings;
    const auto note = [&](const char* column, const QString& fault, bool refuses) {
        refuses ? findings.Refuse(column, fault) : findings.Ask(column, fault);
    };
    const auto check = [&](rules::ZeroTaxField rule, const char* column, bool refuses) {
        note(column, rules::Validate(rule, row.Text(column), entered, context), refuses);
    };
    if (isNew && IsInvoiceListed(row.Text("INVO_TRACK"), row.Text("INVO_NO"))) {
        findings.Refuse("INVO_NO", "輸入資料有誤:發票號碼已有輸入!");
    }
    check(INVO_YM_X, "INVO_YM", kRefuses);
    check(INVO_YM, "INVO_YM", kAsks);
    check(INVO_TRACK_X, "INVO_TRACK", kRefuses);
    check(INVO_TRACK, "INVO_TRACK", kAsks);
    const QString numberFault = rules::Validate(INVO_NO_X, invoiceNo, entered, context);
    note("INVO_NO", numberFault, numberFault.contains("ERR2321"));
    check(INVO_NO, "INVO_NO", kAsks);
    check(BUYER_BAN, "BUYER_BAN", kAsks);
    check(EXPORT_MODE, "EXPORT_MODE", kAsks);
    check(PCTS_MODE, "PCTS_MODE", bondedZoneSale && entered.Format_CD == u"31");
    check(BILL_OF_SIGHT_TP, "BILL_OF_SIGHT_TP", kAsks);
    check(BILL_OF_SIGHT_NO_X, "BILL_OF_SIGHT_NO", kRefuses);
    check(BILL_OF_SIGHT_NO, "BILL_OF_SIGHT_NO", kAsks);
    check(CERT_DOCU_NO, "CERT_DOCU_NO", kAsks);
    check(CERT_DOCU_NM, "CERT_DOCU_NM", bondedZoneSale);
    check(FGN_EXCH_DATE_X, "FGN_EXCH_DATE", kRefuses);
    check(ZTX_S_AMT_X, "ZTX_S_AMT", kRefuses);
    return findings.Report();
}

void OfferZeroTaxCopy(const rules::RuleContext& context) {
    const QString& ban = context.business.BAN;
    if (!dmQAV().dbQavWin.Exists(QString("SELECT FIRST 1 1") + kFromZeroRatedSales, {ban})) {
        platform::MsgInfo("請確認是否已進行銷項登錄，再進行零稅率資料登錄。");
    } else if (!HasListRows(kZeroTaxTable, ban) && platform::MsgYesNo("是否由銷項零稅率資料帶入？")) {
        CopyDataFromQAVDB1_BUYSALE(context);
    }
}

void CopyDataFromQAVDB1_BUYSALE(const rules::RuleContext& context) {
    platform::SqlConnection& db = dmQAV().dbQavWin;
    platform::SqlTransaction transaction(db);
    db.Delete(kZeroTaxTable, {{"BAN", context.business.BAN}});
    platform::SqlRows rows;
    db.ForEach(QString("SELECT *") + kFromZeroRatedSales + " ORDER BY CREATE_DATE, SERIAL_NO_N7",
               {context.business.BAN}, [&](const SqlRow& sale) { rows.push_back(ListRowOfSale(sale)); });
    InsertListRows(kZeroTaxTable, std::move(rows), 1, context);
    transaction.Commit();
}

void RenumberItemNo(const rules::RuleContext& context) {
    const database::TBanRec& business = context.business;
    platform::SqlConnection& db = dmQAV().dbQavWin;
    platform::SqlTransaction transaction(db);
    if (HasNumberGaps(business.BAN)) {
        CloseNumberGaps(business.BAN);
    }
    db.Execute(
        "UPDATE QAVDB1_ZTX_S_AMT SET VAT_LOSN_X9 = ?, BL_YM = ?,"
        " CREATE_DATE = COALESCE(NULLIF(CREATE_DATE, ''), ?) WHERE BAN = ?"
        " AND (VAT_LOSN_X9 IS DISTINCT FROM ? OR BL_YM IS DISTINCT FROM ? OR COALESCE(CREATE_DATE, '') = '')",
        {business.LOSN, context.workPeriod, common::GetRocToday(), business.BAN, business.LOSN,
         context.workPeriod});
    transaction.Commit();
}

CustomsTotals SumZeroTaxList(const QString& ban) {
    CustomsTotals totals;
    dmQAV().dbQavWin.ForEach(
        "SELECT PCTS_MODE, SUM(ZTX_S_AMT) AS ZTX_S_AMT FROM QAVDB1_ZTX_S_AMT WHERE BAN = ? GROUP BY "
        "PCTS_MODE",
        {ban}, [&](const SqlRow& sum) { totals.Add(sum); });
    return totals;
}

}  // namespace invoices
