/*
 * Centres a blue frame of 52 by 26 mm in the area and sets four lines of text in it.
 */
#include "reports/forms/receipt_stamp.h"

#include "reports/geometry.h"

namespace reports {

QRectF DrawReceiptStamp(Page& page, const QRectF& area, const QString& office, const QString& date) {
    QRectF stamp(0, 0, 52, 26);
    stamp.moveCenter(area.center());
    page.Frame(stamp, 0.8, Ink::Blue);
    const Grid lines(page, stamp.adjusted(1, 1, -1, -1), {1}, 4);
    int row = 0;
    for (const QString& text : {QString("O　r　l　e　t"), office, date, QString("營業稅網路申報收件章")}) {
        lines.Text({row++, 0}, text, Style{12}.Centred().In(Ink::Blue));
    }
    return stamp;
}

}  // namespace reports
