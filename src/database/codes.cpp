/*
 * Answers questions from the code database, mostly by a query of its own at each call, so a change
 * made to the tables by another program is seen at once. GetTaxRate is the exception: it reads the
 * array in the data module, which LoadTaxRateTable fills through GetTaxRateFromCode. Each query
 * goes through dmQAV(), which throws while no data module is open. A missing code row becomes a
 * marker text, an empty result or kNoTaxRate, not an exception.
 */
#include "database/codes.h"

#include "common/period.h"
#include "common/text.h"
#include "common/work_period.h"

namespace database {
namespace {

using common::AddMonths;
using common::IsInStrArray;

constexpr qsizetype kLosnLength = 9;
constexpr int kMonthsOfPeriod = 2;
constexpr int kAllowanceMonths = 48;

SqlConnection& Codes() {
    return dmQAV().dbQavCode;
}

CodeRow ToCodeRow(const SqlRow& row) {
    return {row.Text("KIND"),        row.Text("ID"),        row.Int("SERIAL"),
            row.Text("DESCRIPTION"), row.Text("REFERENCE"), row.Text("DEFAULTVALUE")};
}

// The second query runs only when the office was not found. An empty "OR" list then accepts every
// office, while a single row in it makes the list binding.
bool IsKnownOffice(const QString& office) {
    return FindCode("OR", office) || !Codes().Exists("SELECT 1 FROM QAVDB1_CODE WHERE KIND = 'OR'");
}

// A missing row yields the text "null", which is no number, so it ends as kNoTaxRate just as an
// unreadable reference does.
int RateOf(const QString& kind, const QString& id) {
    const QString reference = GetCodeReference(kind, id);
    return static_cast<int>(common::TryToInt(common::Trim(reference)).value_or(kNoTaxRate));
}

SqlRows TracksAroundWorkPeriod(int firstMonth, int lastMonth) {
    return Codes().Query(
        "SELECT * FROM QAVDB1_INVOWORD WHERE INVO_YYMM BETWEEN ? AND ?"
        " ORDER BY INVO_YYMM, INVO_TRACK, INVO_KIND, INVO_TYPE",
        {AddMonths(common::gWorkPeriod, firstMonth), AddMonths(common::gWorkPeriod, lastMonth)});
}

}  // namespace

QString GetErrorText(const QString& code) {
    const auto row = Codes().First("SELECT ERR_DESC FROM QAVDB1_ERROR WHERE ERR_CODE = ?", {code});
    return row ? row->Text("ERR_DESC") : "(" + code + ")錯誤代碼尚未建立";
}

std::vector<CodeRow> GetCodeList(const QString& kind) {
    std::vector<CodeRow> list;
    Codes().ForEach("SELECT * FROM QAVDB1_CODE WHERE KIND = ? ORDER BY SERIAL, ID", {kind},
                    [&list](const SqlRow& row) { list.push_back(ToCodeRow(row)); });
    return list;
}

// Should an ID occur twice in a kind, the row with the lower SERIAL answers, here and in the two
// functions below that build on this one.
std::optional<CodeRow> FindCode(const QString& kind, const QString& id) {
    const auto row =
        Codes().First("SELECT * FROM QAVDB1_CODE WHERE KIND = ? AND ID = ? ORDER BY SERIAL", {kind, id});
    return row ? std::optional(ToCodeRow(*row)) : std::nullopt;
}

QString GetCodeReference(const QString& kind, const QString& id) {
    const auto row = FindCode(kind, id);
    return row ? row->REFERENCE : "null";
}

QString GetCodeDescription(const QString& kind, const QString& id) {
    const auto row = FindCode(kind, id);
    return row ? row->DESCRIPTION : "(縣市別)錯誤代碼尚未建立";
}

bool IsValidVatLosn(const QString& countyCode, const QString& losn) {
    const QString office = countyCode + losn.left(2);
    // The office is the county code with the first two characters of the number: county "A" and a
    // number beginning "05" give "A05", which is refused whatever the "OR" list holds.
    if (losn.size() != kLosnLength || IsInStrArray(office, {u"A05", u"B01", u"D01", u"E01", u"H01"})) {
        return false;
    }
    // The fifth character can be read here because the length was tested above.
    return losn[4] >= u'0' && losn[4] <= u'4' && IsKnownOffice(office);
}

bool IsInvoiceTrackValid(const QString& track, const QString& yearMonth, const QString& formatCode) {
    // This is a comparison of texts, so an empty track or one that begins with a digit sorts
    // before "A" and is refused without a query.
    if (track < "A" || track > "ZZ") {
        return false;
    }
    const auto [oddMonth, evenMonth] = common::GetFilingPeriodPair(yearMonth);
    const bool isSalesReturn = IsInStrArray(formatCode, {u"33", u"34", u"38"});
    const bool isReturn = isSalesReturn || IsInStrArray(formatCode, {u"23", u"24"});
    // For March the pair is March and April. An invoice track must then lie between March and
    // June, a return of format 23 or 24 between April four years earlier and June, and a sales
    // return between that April and this one.
    const QString first = isReturn ? AddMonths(evenMonth, -kAllowanceMonths) : oddMonth;
    const QString last = isSalesReturn ? evenMonth : AddMonths(evenMonth, kMonthsOfPeriod);

    const QString sql = "SELECT 1 FROM QAVDB1_INVOWORD WHERE INVO_TRACK = ? AND INVO_YYMM BETWEEN ? AND ?";
    if (formatCode.isEmpty()) {
        return Codes().Exists(sql, {track, first, last});
    }
    return Codes().Exists(sql + " AND FORMAT_CD = ?", {track, first, last, formatCode});
}

QString GetSalesTrackFormat(const QString& track, const QString& yearMonth) {
    const QStringList formats = dmQAV().dbQavCode.Texts(
        "SELECT FORMAT_CD FROM QAVDB1_INVOWORD WHERE INVO_TRACK = ? AND INVO_YYMM = ?"
        " ORDER BY IIF(FORMAT_CD IN ('31', '32', '35'), 0, 1), FORMAT_CD",
        {track, yearMonth});
    return formats.value(0);
}

TrackViews CopyINVO2mem() {
    // Both ranges include their end months, so the months three and two before the work period
    // appear in both views.
    return {.current = TracksAroundWorkPeriod(-3, 2), .old = TracksAroundWorkPeriod(-122, -2)};
}

int GetTaxRateFromCode(const QString& levyType, const QString& specialRateCode) {
    // Kind "M1" is keyed by levy type and "M5" by special-rate code. A special code has a rate
    // only with levy type 1.
    if (common::IsBlank(specialRateCode)) {
        return RateOf("M1", levyType);
    }
    return levyType == "1" ? RateOf("M5", specialRateCode) : kNoTaxRate;
}

int GetTaxRate(QStringView levyType, QStringView specialRateCode) {
    const auto& rates = dmQAV().taxRates;
    // Tested before the special code, so these two levy types give 0 even when a code is present.
    if (levyType == u"2" || levyType == u"3") {
        return 0;
    }
    if (common::IsBlank(specialRateCode)) {
        return rates[0];
    }
    const int64_t code = common::TryToInt(specialRateCode).value_or(0);
    // The bounds are tested before the array is read: code 10 lies beyond its ten entries and
    // gives kNoTaxRate.
    return levyType == u"1" && code >= 0 && code < std::ssize(rates) ? rates[code] : kNoTaxRate;
}

}  // namespace database
