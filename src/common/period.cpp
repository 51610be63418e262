#include "common/period.h"

#include <QDate>

#include "common/text.h"
#include "common/work_period.h"
#include "platform/clock.h"

namespace common {
namespace {

constexpr int kMonthsPerYear = 12;
constexpr qsizetype kYearLength = 3;
constexpr int kLastYear = 9999;
constexpr int kLongestMonth = 31;
constexpr QStringView kFirstInvoicePeriod = u"09705";
constexpr QStringView kFirstAuctionDate = u"1011221";

QStringView YearPart(QStringView text) {
    return text.left(kYearLength);
}

QStringView MonthPart(QStringView text) {
    return text.mid(kYearLength, 2);
}

QStringView DayPart(QStringView text) {
    return text.mid(kPeriodLength, 2);
}

int NumberOrZero(QStringView part) {
    return static_cast<int>(TryToInt(part).value_or(0));
}

bool IsMonth(int64_t month) {
    return month >= 1 && month <= kMonthsPerYear;
}

bool HasMonth(QStringView text) {
    return IsMonth(NumberOrZero(MonthPart(text)));
}

/// The month number of the odd month that opens the filing period of `months`.
int FilingPeriodStart(int months) {
    return months % 2 == 0 ? months - 1 : months;
}

/// Input tax may be claimed for ten years; who files every two months has one month more.
int MonthsClaimable(bool monthly) {
    return monthly ? 120 : 121;
}

}  // namespace

bool IsValidPeriod(QStringView text) {
    return text.size() == kPeriodLength && IsDigits(text) && HasMonth(text);
}

int PeriodToMonths(QStringView period) {
    if (period.size() != kPeriodLength) {
        return 0;
    }
    return NumberOrZero(YearPart(period)) * kMonthsPerYear + NumberOrZero(MonthPart(period));
}

QString MonthsToPeriod(int months) {
    if (months <= 0) {
        return {};
    }
    return QString::asprintf("%03d%02d", (months - 1) / kMonthsPerYear, (months - 1) % kMonthsPerYear + 1);
}

QString AddMonths(QStringView period, int months) {
    return MonthsToPeriod(PeriodToMonths(period) + months);
}

FilingPeriodPair GetFilingPeriodPair(QStringView period) {
    const int start = FilingPeriodStart(PeriodToMonths(period.isEmpty() ? QStringView(gWorkPeriod) : period));
    return {MonthsToPeriod(start), MonthsToPeriod(start + 1)};
}

FilingPeriodPair GetFilingPeriodRange(QStringView period, QStringView mode) {
    FilingPeriodPair range = GetFilingPeriodPair(period);
    if (mode == u"2") {
        range.oddMonth = AddMonths(range.oddMonth, -2);
    }
    return range;
}

bool IsInFilingPeriod(QStringView period, QStringView dataPeriod, bool exact) {
    if (period.size() != kPeriodLength || dataPeriod.size() != kPeriodLength ||
        !IsMonth(ToInt(MonthPart(period))) || !IsMonth(ToInt(MonthPart(dataPeriod))) ||
        ToInt(dataPeriod) > ToInt(period)) {
        return false;
    }
    if (exact) {
        return period == dataPeriod;
    }
    return IsDigits(dataPeriod) && PeriodToMonths(dataPeriod) >= FilingPeriodStart(PeriodToMonths(period));
}

bool IsAllowancePeriod(QStringView period, QStringView invoicePeriod, bool narrow) {
    const int current = PeriodToMonths(period);
    const int invoice = PeriodToMonths(invoicePeriod);
    if (narrow) {
        return invoice == current || invoice == current - 1;
    }
    const int start = FilingPeriodStart(current);
    return invoice >= start - 2 && invoice <= start + 1;
}

bool IsDateInPeriod(QStringView period, QStringView date, bool twoMonths) {
    if (!IsValidYmd(ToInt(YearPart(period)) + kRocYearOffset, ToInt(MonthPart(period)), 1) ||
        !IsValidYmd(ToInt(YearPart(date)) + kRocYearOffset, ToInt(MonthPart(date)), ToInt(DayPart(date)))) {
        return false;
    }
    const int monthsBack =
        PeriodToMonths(period.left(kPeriodLength)) - PeriodToMonths(date.left(kPeriodLength));
    return monthsBack == 0 || (twoMonths && monthsBack == 1);
}

int CheckInvoicePeriod(QStringView period, QStringView invoicePeriod, QStringView kind) {
    if (!IsDigits(period)) {
        return kFilingPeriodNotDigits;
    }
    if (!IsDigits(invoicePeriod)) {
        return kInvoicePeriodNotDigits;
    }
    if (!HasMonth(invoicePeriod)) {
        return kInvoicePeriodBadMonth;
    }
    const int monthsBack = PeriodToMonths(period) - PeriodToMonths(invoicePeriod);
    if (monthsBack < 0 || monthsBack > MonthsClaimable(kind == u"2") || invoicePeriod < kFirstInvoicePeriod) {
        return kInvoicePeriodOutOfRange;
    }
    return kInvoicePeriodValid;
}

QString CheckAuctionDate(QStringView period, QStringView date, bool narrow) {
    date = Trim(date);
    if (period.size() != kPeriodLength || date.size() != kRocDateLength || !HasMonth(period) ||
        !HasMonth(date)) {
        return {};
    }
    const QStringView datePeriod = date.first(kPeriodLength);
    if (period < datePeriod) {
        return QStringLiteral("1");
    }
    if (date < kFirstAuctionDate) {
        return QStringLiteral("3");
    }
    if (PeriodToMonths(period) - PeriodToMonths(datePeriod) > MonthsClaimable(narrow)) {
        return QStringLiteral("2");
    }
    return {};
}

bool IsValidYmd(int64_t year, int64_t month, int64_t day) {
    return year >= 1 && year <= kLastYear && IsMonth(month) && day >= 1 && day <= kLongestMonth &&
           QDate::isValid(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day));
}

bool IsRocDate(QStringView text) {
    text = Trim(text);
    const qsizetype length = text.size();
    if (!IsDigits(text) || (length != kYearLength && length != kPeriodLength && length != kRocDateLength)) {
        return false;
    }
    const int year = NumberOrZero(YearPart(text));
    const int month = length > kYearLength ? NumberOrZero(MonthPart(text)) : 1;
    const int day = length > kPeriodLength ? NumberOrZero(DayPart(text)) : 1;
    return year >= 1 && IsValidYmd(year + kRocYearOffset, month, day);
}

QString GetRocToday() {
    const QDate today = platform::Now().date();
    return QString::asprintf("%03d%02d%02d", today.year() - kRocYearOffset, today.month(), today.day());
}

QString GetRocTodayText() {
    return RocDateText(GetRocToday());
}

QString RocDateText(QStringView date) {
    return QString("%1年%2月%3日").arg(YearPart(date), MonthPart(date), DayPart(date));
}

bool UseCurrentOfficeNames(QStringView period, QStringView date) {
    return period >= u"10112" && date >= u"20130101";
}

}  // namespace common
