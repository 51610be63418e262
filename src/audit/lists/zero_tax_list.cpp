/*
 * Lays out the zero-rate error list as text in fixed columns: an entry for a record, the header of
 * a page and the closing totals. It judges nothing itself; the stars come from ZeroTaxMarks and
 * the plus signs from `unmatched` and ZeroRateComparison. The blanks and widths of the entry must
 * agree with the captions of the header, so a column can only be moved in both.
 */
#include "audit/lists/zero_tax_list.h"

#include "common/amounts.h"
#include "common/period.h"
#include "common/text.h"
#include "database/entry_lookups.h"

namespace audit {
namespace {

using common::FormatAmount;
using common::PadLeft;

// An unmarked field gets a blank where the star would be, so that the columns after it don't
// shift.
QString Starred(bool marked, QStringView text) {
    return QString(marked ? u'*' : u' ').append(text);
}

// Moves the blanks to the end and keeps the width: a field of four characters with "AB" at its
// right end becomes "AB" and two blanks.
QString LeftAligned(QStringView field) {
    return common::PadRight(common::Trim(field).toString(), field.size());
}

// The plus sign or a blank closes the sum before it is padded, so the digits of all total lines
// end in the same column.
QString TotalLine(const QString& label, const ZeroRateTotals::Total& total, bool differs) {
    return label + PadLeft(FormatAmount(total.count) + " 件 ", 16) +
           PadLeft(FormatAmount(total.sum) + " 元" + (differs ? "+" : " "), 28);
}

}  // namespace

QString ZeroTaxEntry(int number, const ZeroTaxRecord& record, const ZeroTaxMarks& marks) {
    // The first three characters are the year: "11203" becomes "112/03", and below a date of
    // "1120315" becomes "112/03/15". Blank fields keep the slashes.
    const QString month = QString("%1/%2").arg(record.INVO_YM.left(3), record.INVO_YM.mid(3));
    const QStringView day = record.FGN_EXCH_DATE;
    const QString date = QString("%1/%2/%3").arg(day.left(3), day.mid(3, 2), day.mid(5));
    const std::optional<int64_t> figure = record.Amount();
    // An amount that can't be read is shown as written, without its outer blanks. Its star is
    // padded together with the figure and so stands just before it, not at the edge of the column.
    const QString amount = figure ? FormatAmount(*figure) : common::Trim(record.ZTX_S_AMT).toString();
    // clang-format off
    return Blanks(4) + (marks.unmatched ? "+ " : "  ") + PadLeft(QString::number(number), 5, "0") + Blanks(1) +
           Starred(marks.month, month) + Blanks(2) +
           Starred(marks.invoiceNo, record.INVO_TRACK) + Blanks(4) +
           Starred(marks.buyer, record.BUYER_BAN) + Blanks(16) +
           Starred(marks.exportMode, record.EXPORT_MODE) + Blanks(6) +
           Starred(marks.customsMode, record.PCTS_MODE) + Blanks(8) +
           Starred(marks.declarationType, LeftAligned(record.BILL_OF_SIGHT_TP)) + Blanks(4) +
           Starred(marks.declarationNo, LeftAligned(record.BILL_OF_SIGHT_NO)) + Blanks(3) +
           PadLeft(Starred(marks.amount, u" ") + amount, 21) + Blanks(6) +
           Starred(marks.date, date);
    // clang-format on
}

ErrorList::Header ZeroTaxHeader(const QString& ban) {
    // The name is looked up once, when the header is made, and not again for each page. Both texts
    // are held by value, so the header can be used after `ban` is gone.
    return [ban, name = database::Get_BAN_NAME(ban)](int page) -> QStringList {
        const QString margin = Blanks(kListMargin);
        // clang-format off
        return {TitleLine(kZeroTaxListTitle),
                margin + "資料所屬年月:" + WorkPeriodText(),
                margin + "[QAVWR290] *** 網路申報審核系統 ***",
                margin + "統一編號：" + ban + Blanks(98) + "頁次：" + PadLeft(QString::number(page), 12),
                margin + "營業人名稱：" + common::PadRightByWidth(name, 99) + "製表日期：" + common::GetRocTodayText(),
                RuleLine(u'='),
                Blanks(59) + "-------------   通  關  方  式  資  料    -----------",
                Blanks(13) + "開 立     發  票" + Blanks(97) + "出  口  報  單",
                margin + "項次   年 月     字軌號碼    買受人統一編號 適用零稅率規定 通關方式     類別     號       碼           金       額      輸出或結匯日期"};
        // clang-format on
    };
}

QStringList ZeroTaxFooter(const ZeroRateComparison& totals) {
    // Without invoice totals the lines for them show zeros. They carry no plus sign, since neither
    // difference can hold then.
    const ZeroRateTotals invoiced = totals.invoiced.value_or(ZeroRateTotals());
    const QString nonCustoms = PadLeft("非經海關", 67);
    // clang-format off
    return {RuleLine(u'='),
            RuleLine(u'-'),
            TotalLine(PadLeft("零稅率銷售額合計         經海關", 60), totals.listed.customs, totals.CustomsDiffer()),
            TotalLine(nonCustoms, totals.listed.nonCustoms, totals.NonCustomsDiffer()),
            TotalLine(PadLeft("銷項資料合計         經海關", 62), invoiced.customs, totals.CustomsDiffer()),
            TotalLine(nonCustoms, invoiced.nonCustoms, totals.NonCustomsDiffer()),
            "",
            StarNote(),
            "　　　　　　(2)項次加註[+]者，表示該開立年月、發票字軌號碼、買受人統一編號、通關方式、銷售金額等欄項資料與銷項明細資料有不一致，",
            Blanks(15) + "請核對銷項明細資料與零稅率銷售額資料內容。 銷項明細須有零稅率資料且通過零稅率資料審核，零稅率資料才會上傳。"};
    // clang-format on
}

}  // namespace audit
