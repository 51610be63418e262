/*
 * Writes the XML index that accompanies the attached files of one business and category.
 * BuildAttachIndexXml puts out a header, one entry per file and a closing part with the count and
 * the upload ticket. The element tables map tag names to columns and also fix the order of the
 * tags, so a new field means a new table line and a column of that name in the row.
 */
#include "annex/index_xml.h"

#include <span>

#include "common/work_period.h"
#include "components/text_file.h"

namespace annex {
namespace {

struct Element {
    const char* name;
    const char* column;
};

constexpr Element kZeroTaxElements[] = {
    {"銷售人統一編號", "BAN"},
    {"銷售人縣市別", "HSN_CD"},
    {"銷售人稅籍編號", "VAT_LOSN_X9"},
    {"資料所屬年月", "DATA_YYMM_X5"},
    {"開立發票年月", "INVO_YM"},
    {"發票字軌號碼", "INVO_TRACK"},
    {"買受人統一編號", "BUYER_BAN"},
    {"外銷方式", "EXPORT_MODE"},
    {"通關方式", "PCTS_MODE"},
    {"報單類別或證明文件名稱", "BILL_OF_SIGHT_TP"},
    {"報單號碼或證明文件號碼", "BILL_OF_SIGHT_NO"},
    {"金額", "ZTX_S_AMT"},
    {"輸出或結匯日期", "FGN_EXCH_DATE"},
};

constexpr Element kFixedAssetElements[] = {
    {"所屬年度", "BL_YR"},
    {"所屬月份", "BL_MM"},
    {"縣市別", "HSN_CD"},
    {"統一編號", "BAN"},
    {"稅籍編號", "VAT_LOSN_X9"},
    {"開立年月日", "INVO_DATE"},
    {"發票號碼或其他憑證", "INVO_TRACK_NO"},
    {"內容摘要名稱", "FA_REF_NM"},
    {"內容摘要數量", "FA_REF_QTY"},
    {"內容摘要金額", "FA_REF_AMT"},
    {"內容摘要稅額", "FA_REF_TAX"},
    {"用途", "UES_NM"},
};

// BL_YR, BL_MM and FLG_DATE_X7 are not columns that StatementRow fills; AddStatementValues has to
// add them before this table is used.
constexpr Element kStatementElements[] = {
    {"所屬年度", "BL_YR"},         {"所屬月份", "BL_MM"},         {"縣市別", "HSN_CD"},
    {"統一編號", "BAN"},           {"稅籍編號", "VAT_LOSN_X9"},   {"細稅別", "DATA_TP"},
    {"總繳代號", "TOTAL_PAID_MK"}, {"申報年月日", "FLG_DATE_X7"},
};

std::span<const Element> ElementsOf(const Category& category) {
    if (category.IsStatement()) {
        return kStatementElements;
    }
    if (category == kZeroTaxSales) {
        return kZeroTaxElements;
    }
    return kFixedAssetElements;
}

// The period is split by position, three digits of year and two of month: 11305 gives 113 and 05.
// An empty BAN in the last upload is taken as the sign that nothing was filed.
void AddStatementValues(SqlRow& file, const QString& ban) {
    if (LastUploadValue(ban, "BAN").isEmpty()) {
        throw platform::Error("請先執行營業稅申報上傳後，再執行附件上傳的設定!");
    }
    const QString period = file.Text("DATA_YYMM_X5");
    file.Set("BL_YR", period.left(3));
    file.Set("BL_MM", period.mid(3, 2));
    file.Set("FLG_DATE_X7", LastUploadValue(ban, "FLG_DATE_X7"));
}

// The value alone is escaped; the tag name goes in as it is and must be a valid XML name.
QString Line(const QString& name, const QString& value) {
    return '<' + name + '>' + EscapeXmlText(value) + "</" + name + '>';
}

}  // namespace

QString IndexFileTitle(const Index& index) {
    return index.ban + '_' + index.category.code;
}

QByteArray BuildAttachIndexXml(const Index& index, const SqlRows& files, const UploadTicket& ticket) {
    QStringList lines{R"(<?xml version="1.0" encoding="UTF-8"?>)",
                      "<附件索引>",
                      Line("資料年月", common::gWorkPeriod),
                      Line("資料類別", index.category.code),
                      Line("統一編號", index.ban),
                      "<明細索引>"};
    // Works on a copy of the row, so the values added for a statement stay out of the caller's
    // list.
    for (SqlRow file : files) {
        if (index.category.IsStatement()) {
            AddStatementValues(file, index.ban);
        }
        lines << "<細項內容>";
        for (const Element& element : ElementsOf(index.category)) {
            lines << Line(element.name, file.Text(element.column));
        }
        lines << Line("影像檔案名稱", ServerFileName(file)) << "</細項內容>";
    }
    // Counts files, not declared lines: a line with three files has three entries, which repeat
    // its fields and differ in the file name.
    lines << "</明細索引>" << Line("明細筆數", QString::number(files.size()))
          << Line("上傳序號", ticket.serial) << Line("上傳日期", ticket.date) << "</附件索引>";
    return components::EncodeTextLines(lines, components::TextEncoding::Utf8, true);
}

QString EscapeXmlText(const QString& text) {
    // toHtmlEscaped handles the ampersand, angle brackets and double quote but leaves the
    // apostrophe. That is replaced afterwards, because the ampersand of its entity would otherwise
    // be escaped again.
    return text.toHtmlEscaped().replace('\'', "&apos;");
}

}  // namespace annex
