#include "invoices/lists/zero_tax_list.h"

#include "common/period.h"
#include "common/text.h"
#include "database/row_counts.h"
#include "platform/progress.h"
#include "rules/zero_tax_fields.h"

namespace invoices {
namespace {

using database::dmQAV;
using platform::SqlRow;

constexpr int64_t kFewRows = 100;

/// Its marks take the registration number and the period. `HasStaleRows` asks the same of a whole list.
constexpr char kUpToDate[] = "(VAT_LOSN_X9 = ? AND BL_YM = ? AND CREATE_DATE > '')";

/// The vouchers have an index of the levy type, so that the list asks this at every opening without reading
/// the taxed sales of the business.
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

/// The business's highest item numbers, descending: enough of them to include all that are out of place.
std::vector<int64_t> NumbersToReview(const QString& ban, int rows) {
    platform::SqlConnection& db = dmQAV().dbQavWin;
    // When the numbers start at 1, a row in its place proves that all before it are in theirs.
    const bool startAtOne = !db.Exists("SELECT 1 FROM QAVDB1_ZTX_S_AMT WHERE BAN = ? AND ITEM_NO < 1", {ban});
    for (int64_t wanted = startAtOne ? kFewRows : rows;; wanted *= kFewRows) {
        std::vector<int64_t> numbers;
        db.ForEach(
            "SELECT FIRST (?) ITEM_NO FROM QAVDB1_ZTX_S_AMT WHERE BAN = ? ORDER BY BAN DESC, ITEM_NO DESC",
            {wanted, ban}, [&](const SqlRow& row) { numbers.push_back(row.Int("ITEM_NO")); });
        if (wanted >= rows || std::ssize(numbers) < wanted || numbers.back() == rows - wanted + 1) {
            return numbers;
        }
    }
}

void CloseNumberGaps(const QString& ban, int rows) {
    struct Move {
        int64_t from;
        int64_t to;
    };
    std::vector<Move> moves;
    int64_t place = rows;
    for (const int64_t number : NumbersToReview(ban, rows)) {
        if (number != place) {
            moves.push_back({number, place});
        }
        --place;
    }
    // A row's new number must be free by its turn: those that rise go first, from the last of them.
    std::ranges::sort(moves, {}, [](const Move& move) { return move.to > move.from ? -move.to : move.to; });

    std::optional<platform::Progress> progress;
    if (std::ssize(moves) > kFewRows) {
        progress.emplace("項次重新編號中，請稍候...", std::ssize(moves));
    }
    for (const Move& move : moves) {
        dmQAV().dbQavWin.Update(kZeroTaxTable, {{"ITEM_NO", move.to}},
                                {{"BAN", ban}, {"ITEM_NO", move.from}});
        if (progress) {
            progress->Advance();
        }
    }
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

namespace {

/// Whether some row of the business is not up to date. Each probe reads one end of an index, so the answer
/// costs next to nothing however long the list is: the list is up to date when the least and the greatest
/// registration number and period are the business's own (NULL sorts first) and the earliest date is not
/// blank.
bool HasStaleRows(const rules::RuleContext& context) {
    const QString& ban = context.business.BAN;
    QStringList upToDate;
    platform::SqlParams params;
    const auto expect = [&](const QString& column, const QString& direction, const QString& test,
                            const platform::SqlParams& values) {
        upToDate << QString("(SELECT FIRST 1 %1 FROM QAVDB1_ZTX_S_AMT WHERE BAN = ? ORDER BY BAN%2, %1%2) %3")
                        .arg(column, direction, test);
        params.push_back(ban);
        params.insert(params.end(), values.begin(), values.end());
    };
    for (const auto& [column, value] :
         {std::pair{"VAT_LOSN_X9", context.business.LOSN}, std::pair{"BL_YM", context.workPeriod}}) {
        expect(column, "", "= ?", {value});
        expect(column, " DESC", "= ?", {value});
    }
    expect("CREATE_DATE", "", "> ''", {});
    const QString sql = "SELECT IIF(" + upToDate.join(" AND ") + ", 0, 1) AS STALE FROM RDB$DATABASE";
    return dmQAV().dbQavWin.First(sql, params)->Int("STALE") != 0;
}

}  // namespace

ZeroTaxSurvey SurveyZeroTaxList(const rules::RuleContext& context) {
    // The database keeps the count and the sums by the way the goods left.
    std::map<QString, database::KeptCount> byMode =
        database::KeptCounts(dmQAV().dbQavWin, kZeroTaxTable, context.business.BAN);
    int rows = 0;
    for (const auto& [mode, kept] : byMode) {
        rows += static_cast<int>(kept.rows);
    }
    return {.rows = rows,
            .totals = {byMode["2"].sum, byMode["1"].sum},
            .hasStaleRows = rows > 0 && HasStaleRows(context)};
}

void RenumberItemNo(const ZeroTaxSurvey& survey, const rules::RuleContext& context) {
    const database::TBanRec& business = context.business;
    platform::SqlConnection& db = dmQAV().dbQavWin;
    platform::SqlTransaction transaction(db);
    CloseNumberGaps(business.BAN, survey.rows);
    if (survey.hasStaleRows) {
        db.Execute(
            QString("UPDATE QAVDB1_ZTX_S_AMT SET VAT_LOSN_X9 = ?, BL_YM = ?,"
                    " CREATE_DATE = COALESCE(NULLIF(CREATE_DATE, ''), ?) WHERE BAN = ? AND %1 IS NOT TRUE")
                .arg(kUpToDate),
            {business.LOSN, context.workPeriod, common::GetRocToday(), business.BAN, business.LOSN,
             context.workPeriod});
    }
    transaction.Commit();
}

}  // namespace invoices
