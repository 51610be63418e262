#pragma once

#include <QString>
#include <cstdint>

// Periods (YYYMM) and dates (YYYMMDD) of the ROC calendar. A filing period is an odd month and the even
// month after it.

namespace common {

/// ROC year + 1911 = Gregorian year.
constexpr int kRocYearOffset = 1911;
constexpr qsizetype kPeriodLength = 5;
constexpr qsizetype kRocDateLength = 7;

/// Five digits with a month of 01 to 12: the only texts that may become part of a path.
bool IsValidPeriod(QStringView text);

/// Year x 12 + month. A text of another length than five gives 0; a part that is no number counts as 0.
int PeriodToMonths(QStringView period);
/// The inverse of `PeriodToMonths`; 0 gives the empty text.
QString MonthsToPeriod(int months);
/// The period `months` later, or earlier when negative.
QString AddMonths(QStringView period, int months);

struct FilingPeriodPair {
    QString oddMonth;
    QString evenMonth;
};

/// The two months of the filing period that holds `period`, or `gWorkPeriod` when that is empty.
FilingPeriodPair GetFilingPeriodPair(QStringView period = {});

/// The same pair; with `mode` "2" it starts one filing period earlier.
FilingPeriodPair GetFilingPeriodRange(QStringView period, QStringView mode);

/// `dataPeriod` is `period` itself or, unless `exact`, an earlier month of the same filing period.
/// Throws `EConvertError` when either is no number.
bool IsInFilingPeriod(QStringView period, QStringView dataPeriod, bool exact);

/// `invoicePeriod` lies in the filing period of `period` or the one before; when `narrow`, in that month
/// or the one before.
bool IsAllowancePeriod(QStringView period, QStringView invoicePeriod, bool narrow);

/// `date` is a real date in the month `period` or, with `twoMonths`, in the month before it.
/// Throws `EConvertError` when a part of either is no number.
bool IsDateInPeriod(QStringView period, QStringView date, bool twoMonths);

/// Results of `CheckInvoicePeriod`.
constexpr int kInvoicePeriodValid = 0;
constexpr int kInvoicePeriodBadMonth = 1;
constexpr int kInvoicePeriodOutOfRange = 2;
constexpr int kInvoicePeriodNotDigits = 3;
constexpr int kFilingPeriodNotDigits = 4;

/// Whether an invoice may still be claimed in `period`. `kind` is the business's filing-mode mark:
/// "2" files monthly and may reach back 120 months, any other 121.
int CheckInvoicePeriod(QStringView period, QStringView invoicePeriod, QStringView kind);

/// "1" when the auction `date` lies after `period`, "3" when before 1011221, "2" when more than 121 months
/// back (120 when `narrow`); else empty, as also for a text of the wrong shape.
QString CheckAuctionDate(QStringView period, QStringView date, bool narrow);

/// A real Gregorian date in the years 1 to 9999.
bool IsValidYmd(int64_t year, int64_t month, int64_t day);
inline constexpr auto& IsRealDate = IsValidYmd;

/// After trimming, YYY, YYYMM or YYYMMDD of a real date from ROC year 1 on.
bool IsRocDate(QStringView text);

/// Today as YYYMMDD.
QString GetRocToday();
/// Today as "YYY年MM月DD日".
QString GetRocTodayText();
/// YYYMMDD as "YYY年MM月DD日".
QString RocDateText(QStringView date);

/// Whether printouts name the tax offices as they are called since 2013. `date` is Gregorian, YYYYMMDD.
bool UseCurrentOfficeNames(QStringView period, QStringView date);

}  // namespace common
