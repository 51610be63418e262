/*
 * Checks dates held as text and pads text; ValidateRocDateField builds on IsFullRocDate, and that
 * on ValidateDate.
 */
#include "rules/field_text.h"

#include "common/period.h"
#include "common/text.h"

namespace rules {

namespace {

constexpr qsizetype kRocYearLength = 3;

}  // namespace

qsizetype CountNonBlanks(QStringView text) {
    return text.size() - text.count(u' ');
}

bool ValidateDate(QStringView text, qsizetype yearLength) {
    const auto year = common::TryToInt(text.left(yearLength));
    const auto month = common::TryToInt(text.mid(yearLength, 2));
    const auto day = common::TryToInt(text.mid(yearLength + 2, 2));
    // "1130229" with three year digits is 2024-02-29, a real leap day; characters after the day
    // are ignored.
    const int offset = yearLength <= kRocYearLength ? common::kRocYearOffset : 0;
    return year && month && day && common::IsValidYmd(*year + offset, *month, *day);
}

bool IsFullRocDate(QStringView text) {
    return text.size() == common::kRocDateLength && common::IsDigits(text) &&
           ValidateDate(text, kRocYearLength);
}

QString ValidateRocDateField(const QString& label, QStringView value) {
    // "113 229" has six non-blanks and gets the message about gaps; seven or more go on to the
    // full test.
    if (CountNonBlanks(value) < common::kRocDateLength) {
        return label + "的內容不可有空白!\r\r( 日期格式為年(3位)+月(2位)+日(2位), 不足位者左補０ )";
    }
    return IsFullRocDate(value) ? QString() : label + "的內容錯誤!";
}

QString FillRight(const QString& text, qsizetype width, const QString& fill) {
    // A `fill` longer than `width` leaves `text` as it is, even when that is too short.
    if (text.size() >= width || width < fill.size() || fill.isEmpty()) {
        return text;
    }
    return common::PadRight(text, width, fill).left(width);
}

}  // namespace rules
