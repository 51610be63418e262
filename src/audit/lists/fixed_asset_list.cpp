/*
 * Lays out the text of the fixed-asset error list: the page header, one entry for each marked
 * line, and the footer with its notes. The audit collects the entries and passes them with header
 * and footer to ShowListPages. Widths are counted by hand, so a change to a column in
 * FixedAssetEntry also needs one in the headings of FixedAssetHeader.
 */
#include "audit/lists/fixed_asset_list.h"

#include "common/amounts.h"
#include "common/period.h"
#include "common/text.h"
#include "common/zoned_number.h"
#include "database/entry_lookups.h"

namespace audit {
namespace {

using common::FormatAmount;
using common::PadLeft;
using common::PadRight;

// Both results are three characters wide, so an unmarked column does not shift those after it.
QString Arrow(bool marked) {
    return marked ? "<--" : "   ";
}

// A figure takes 21 places and its arrow 3, which makes each figure column 24 wide.
QString FigureColumn(const QString& figure, bool marked) {
    return PadLeft(figure, 21) + Arrow(marked);
}

}  // namespace

QString FixedAssetEntry(int number, const TFARRec528& record, const FixedAssetMarks& marks) {
    const QString& date = record.INVO_DATE;
    // A quantity that is not all digits is shown as it stands, since it cannot be converted and
    // the user has to see what is wrong.
    const QString quantity = common::IsDigits(record.FA_REF_QTY)
                                 ? FormatAmount(common::ToInt(record.FA_REF_QTY))
                                 : record.FA_REF_QTY;
    // clang-format off
    return Blanks(4) + "+ " + PadLeft(QString::number(number), 4, "0") + Blanks(3) +
           date.left(3) + "/" + date.mid(3, 2) + "/" + date.right(2) + Blanks(6) +
           PadRight(record.INVO_TRACK_NO, 14) + Arrow(marks.invoiceNo) + Blanks(1) +
           FigureColumn(quantity, marks.quantity) +
           FigureColumn(FormatAmount(common::ParseZonedNumber(record.FA_REF_AMT_Singl)), marks.amount) +
           FigureColumn(FormatAmount(common::ParseZonedNumber(record.FA_REF_TAX_Singl)), marks.tax) + Blanks(7) +
           (marks.remarks.isEmpty() ? "(略)" : marks.remarks.join("、"));
    // clang-format on
}

ErrorList::Header FixedAssetHeader(const QString& ban) {
    // The name is looked up once and kept in the function, together with a copy of the BAN, so
    // further pages need no lookup.
    return [ban, name = database::Get_BAN_NAME(ban)](int page) -> QStringList {
        const QString margin = Blanks(kListMargin);
        // clang-format off
        return {TitleLine(kFixedAssetListTitle) + Blanks(82),
                Blanks(73) + WorkPeriodText(),
                margin + "[QAVWR292] *** 網路申報審核系統 ***" + Blanks(99),
                margin + "統一編號：　" + ban + Blanks(98) + "頁次：" + QString::number(page),
                margin + "營業人名稱：" + PadRight(name, 80) + "製表日期：" + common::GetRocTodayText(),
                RuleLine(u'='),
                Blanks(13) + "開  立" + Blanks(9) + "發票字軌號碼" + Blanks(111),
                Blanks(26) + "(其他憑證號碼、海關",
                margin + "項次   年月日       代徵營業稅繳納證號碼)" + Blanks(9) + "內容摘要數量" + Blanks(12) +
                    "內容摘要金額" + Blanks(12) + "內容摘要稅額" + Blanks(9) + "內容摘要名稱、用途" + Blanks(30)};
        // clang-format on
    };
}

QStringList FixedAssetFooter() {
    const QString gap = Blanks(140);
    // clang-format off
    return {RuleLine(u'='),
            gap,
            StarNote() + Blanks(26),
            "　　　　　　(2)項次加註[+]者，表示開立年月日、發票字軌號碼、內容摘要金額、內容摘要稅額等欄項資料與進項明細資料(或法院拍賣進項憑證資料)有不一致",
            Blanks(15) + "(以箭頭標示)，請核對進項明細資料(或法院拍賣進項憑證資料)與固定資產退稅資料內容。 進項明細(或法院拍賣進項憑證資料)須有固定資產退",
            Blanks(15) + "稅資料且通過固定資產退稅資料審核，固定資產退稅資料才會上傳。",
            Blanks(12) + "(3)在相同發票號碼、其他憑證號碼、海關代徵營業稅繳納證號碼下，如有分列多筆不同金額的細項資料，其金額、稅額之加總需與進項明細對應資料",
            Blanks(15) + "之金額、稅額一致。" + Blanks(148),
            gap, gap, gap, gap};
    // clang-format on
}

}  // namespace audit
