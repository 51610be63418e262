/*
 * Checks the records of an adjustment file one by one and collects, for each, the indexes of the
 * fields that break a rule. The span, business and amount checks write into one shared set, which
 * is handed out and emptied after every record. The months already seen stay on between records,
 * so a checker serves a single file. The set then tells the error line which fields to star.
 */
#include "audit/returns/adjustment_record.h"

#include "audit/returns/filing.h"
#include "common/identity.h"
#include "common/layouts/adjustment.h"
#include "common/period.h"
#include "common/work_period.h"
#include "common/zoned_number.h"
#include "database/codes.h"

namespace audit {
namespace {

using common::IsDigits;
using common::kAdjustmentLayout;
using components::Record;

constexpr int kYearDigits = 3;

// Year before month at a fixed width makes text order the same as time order: "11209" < "11301".
// The span checks compare periods as strings and rely on this.
QString BeginPeriod(const Record& record) {
    return RawText(record, "DATA_BG_YR") + RawText(record, "DATA_BG_MM");
}

QString EndPeriod(const Record& record) {
    return RawText(record, "DATA_ED_YR") + RawText(record, "DATA_ED_MM");
}

bool IsMonth(const QString& text) {
    return IsDigits(text) && text >= "01" && text <= "12";
}

/// An adjustment may reach back to April of the year before.
QString EarliestBegin() {
    // Twelve months back lowers the year by one: work period 11312 gives 11212, and its year 112
    // makes the limit 11204.
    constexpr int kMonthsPerYear = 12;
    return common::AddMonths(common::gWorkPeriod, -kMonthsPerYear).left(kYearDigits) + "04";
}

/// An amount as a plain number, when it is one.
QString ShownValue(const components::TParsingField& field) {
    const QStringView text = field.PlainText();
    if (!common::IsZoned(field.FieldDef())) {
        return text.toString();
    }
    // Converting drops leading zeros, so an amount compares alike however it is padded. Text that
    // is no number is shown trimmed and never converted.
    return common::IsSignedNumberText(text) ? QString::number(field.AsInteger()) : text.trimmed().toString();
}

}  // namespace

AdjustmentRecordChecker::AdjustmentRecordChecker(database::TBanRec business, const Record& first,
                                                 const rules::TAdjuTax& year)
    : business_(std::move(business)), first_(first), year_(year) {}

WrongFields AdjustmentRecordChecker::CheckAdjuTaxRecord(const Record& record) {
    CheckSpan(record);
    CheckBusiness(record);
    CheckAmounts(record);
    // The exchange leaves an empty set behind; otherwise this record's faults would count against
    // the next one.
    return std::exchange(wrong_, {});
}

// A broken rule marks every field it names, and a rule that holds does not clear a mark set by an
// earlier one.
void AdjustmentRecordChecker::Require(bool holds, std::initializer_list<const char*> fields) {
    if (holds) {
        return;
    }
    for (const char* field : fields) {
        wrong_.insert(kAdjustmentLayout.FieldByName(field).Index);
    }
}

void AdjustmentRecordChecker::CheckSpan(const Record& record) {
    const QString beginYear = RawText(record, "DATA_BG_YR");
    const QString endYear = RawText(record, "DATA_ED_YR");
    const QString year = RawText(record, "DATA_YR");
    const QString month = year + RawText(record, "DATA_MM");
    const QString begin = BeginPeriod(record);
    const QString end = EndPeriod(record);

    Require(IsDigits(beginYear) && beginYear <= endYear, {"DATA_BG_YR"});
    Require(IsDigits(endYear) && endYear >= year && endYear >= beginYear, {"DATA_ED_YR"});
    Require(IsDigits(year), {"DATA_YR"});
    for (const char* field : {"DATA_BG_MM", "DATA_ED_MM", "DATA_MM"}) {
        Require(IsMonth(RawText(record, field)), {field});
    }
    // Begin and end must repeat those of the first record, so that the file covers one span. Where
    // they differ, the later record is marked, not the first.
    Require(begin <= month && begin == BeginPeriod(first_) && begin >= EarliestBegin(),
            {"DATA_BG_YR", "DATA_BG_MM"});
    Require(end == common::gWorkPeriod && end >= month && end == EndPeriod(first_),
            {"DATA_ED_YR", "DATA_ED_MM"});
    // insert gives false for a month already in the set, so of two records for 11305 the second is
    // marked.
    Require(monthsSeen_.insert(month).second, {"DATA_YR", "DATA_MM"});

    // The opening date counts by year and month alone: 1130415 fits a span that begins in 11304.
    const QString opened = RawText(record, "BEGIN_DATE");
    Require(IsDigits(opened) && common::IsRocDate(opened) && opened.left(common::kPeriodLength) <= begin &&
                opened == RawText(first_, "BEGIN_DATE"),
            {"BEGIN_DATE"});
}

void AdjustmentRecordChecker::CheckBusiness(const Record& record) {
    const QString ban = RawText(record, "BAN");
    const QString county = RawText(record, "HSN_CD");
    const QString losn = RawText(record, "VAT_LOSN_X9");
    const QString method = RawText(record, "DCRD_MK");
    const QString ownMethod = rules::DcrdMarkToCode(business_.DCRD_MK);

    Require(common::CheckBan(ban) && ban == business_.BAN, {"BAN"});
    Require(common::IsUpperLetters(county) && county == business_.HSN_CD &&
                common::MapMergedCountyCode(county) == county,
            {"HSN_CD"});
    Require(IsDigits(losn) && losn == business_.LOSN && database::IsValidVatLosn(county, losn),
            {"VAT_LOSN_X9"});
    // When the business's mark yields no code, the record may carry either 0 or 1; otherwise it
    // must match exactly.
    Require(ownMethod.isEmpty() ? common::IsInStrArray(method, {u"0", u"1"}) : method == ownMethod,
            {"DCRD_MK"});
}

void AdjustmentRecordChecker::CheckAmounts(const Record& record) {
    const QString ratio = RawText(record, "NO_CREDIT_RATE");
    // The digit test comes first, so ToInt gets a number; "045" then equals a ratio of 45.
    Require(IsDigits(ratio) && common::ToInt(ratio) == year_.NoCreditRate, {"NO_CREDIT_RATE"});
    // Without a deduction method there is no right tax.
    Require(rules::MethodOfMark(business_.DCRD_MK) &&
                ShownValue(record["ADJ_TAX"]) == QString::number(year_.AdjTax),
            {"ADJ_TAX"});
    for (const components::TParsingFieldDef& field : kAdjustmentLayout.FieldDefs()) {
        if (common::IsZoned(field) && !common::IsSignedNumberText(record[field].PlainText())) {
            wrong_.insert(field.Index);
        }
    }
}

QString AdjustmentErrorLine(const Record& record, const WrongFields& wrong, int position) {
    constexpr std::array kWidths = {7,  6,  7,  6,  7,  6,  11, 8,  12, 6,  12, 11, 18,
                                    18, 18, 18, 18, 18, 18, 22, 18, 18, 23, 18, 18};
    // Widths are looked up by field index, so a field added to the layout needs its width at the
    // same place.
    static_assert(kWidths.size() == kAdjustmentLayout.FieldCount());
    constexpr int kPositionWidth = 10;

    QString line;
    for (const components::TParsingFieldDef& field : kAdjustmentLayout.FieldDefs()) {
        // The padding absorbs the star: at width 7, "  113" and "  *113" both fill seven places.
        // Longer text is not cut and shifts the rest of the line.
        const QString text = (wrong.contains(field.Index) ? "  *" : "  ") + ShownValue(record[field]);
        const int width = kWidths.at(field.Index);
        line += field.IsNumeric() ? text.rightJustified(width) : text.leftJustified(width);
    }
    return line + ("  " + QString::number(position)).leftJustified(kPositionWidth);
}

}  // namespace audit
