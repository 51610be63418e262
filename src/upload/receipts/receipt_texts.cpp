/*
 * Turns the raw fields of a receipt record into the wording that is printed. The date functions
 * differ only in pattern and source field and share FillDate, while PeriodText and
 * HasWrongFilingMode share one test for two-monthly filers. Nothing here changes the record or
 * keeps state between calls, apart from a constant table of county names.
 */
#include "upload/receipts/receipt_texts.h"

#include <QMap>

#include "common/text.h"

namespace upload {
namespace {

using components::Record;

/// Puts the year of YYYMMDD... and each further pair of digits into the pattern's places.
QString FillDate(QString pattern, const QString& digits) {
    if (!common::IsDigits(digits)) {
        return {};
    }
    // Each arg() fills the lowest-numbered marker left, so the order of calls decides what goes
    // where: 1130310093000 gives 113, then 03, 10, 09, 30 and 00. Converting the year to a number
    // drops a leading zero, so 099 prints as 99.
    pattern = pattern.arg(digits.left(3).toInt());
    // The pattern sets how many pairs are read: StampDateText takes only the date from a field
    // that also holds the time. Digits contain no percent sign, so each round uses up a marker and
    // the loop ends.
    for (int position = 3; pattern.contains('%'); position += 2) {
        pattern = pattern.arg(digits.mid(position, 2));
    }
    return pattern;
}

bool FilesEveryTwoMonths(const Record& receipt) {
    return receipt["VAT_FLG_MODE"].AsString() == "1";
}

}  // namespace

QString ReceiptNumber(const Record& receipt) {
    // The first half of the code belongs to the unit's own declaration, the second to the consolidated one.
    constexpr int kHalf = 5;
    const int start = receipt["TOTAL_PAID_MK"].AsString() == "1" ? kHalf : 0;
    return receipt["HSN_CD"].AsString() + receipt["BAN"].AsString() + receipt["DATA_YYMM_X5"].AsString() +
           receipt["CHECK_CODE"].PlainText().mid(start, kHalf).toString();
}

QString PeriodText(const Record& receipt) {
    const QString period = receipt["DATA_YYMM_X5"].AsString();
    QString months = period.mid(3, 2);
    if (FilesEveryTwoMonths(receipt)) {
        // For 11302 this gives "01 － 02"; the padding restores the zero that the subtraction
        // loses.
        months.prepend(common::PadLeft(QString::number(months.toInt() - 1), 2, "0") + " － ");
    }
    return period.left(3) + " 年 " + months + " 月";
}

QString FilingDateText(const Record& receipt) {
    return FillDate("%1年%2月%3日", receipt["FLG_DATE_X7"].AsString());
}

QString FilingTimeText(const Record& receipt, TrailingBlank blank) {
    return FillDate(blank == TrailingBlank::With ? "%1年%2月%3日 %4:%5:%6 " : "%1年%2月%3日 %4:%5:%6",
                    receipt["FLG_DATE"].AsString());
}

QString StampDateText(const Record& receipt) {
    return FillDate("%1.%2.%3", receipt["FLG_DATE"].AsString());
}

QString FormerCountyName(const QString& countyCode) {
    static const QMap<QString, QString> kNames{{"L", "台中縣"}, {"R", "台南縣"}, {"S", "高雄縣"}};
    return kNames.value(countyCode.left(1));
}

QString MaskedRegistration(const QString& registration) {
    // The cut keeps the mark and one character after it, so "第1234號" becomes "第1＊號". A text
    // without the mark is returned unchanged.
    const qsizetype mark = registration.indexOf("第");
    return mark < 0 ? registration : registration.left(mark + 2) + "＊號";
}

bool HasWrongFilingMode(const Record& receipt) {
    // Two-month periods end in even months: 11302 passes, 11303 is reported. A monthly filer is
    // never reported.
    return FilesEveryTwoMonths(receipt) && receipt["DATA_YYMM_X5"].AsString().mid(3, 2).toInt() % 2 != 0;
}

}  // namespace upload
