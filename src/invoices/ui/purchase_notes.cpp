/*
 * Looks up the fixed texts that the purchase form shows beside a format, by comparing codes and
 * returning an empty string when nothing applies. An empty result matters to callers, because
 * SetNote hides a label whose text is empty.
 */
#include "invoices/ui/purchase_notes.h"

#include "invoices/purchase_checks.h"

namespace invoices {

namespace {

struct Explanation {
    QStringView format;
    QStringView mark;
    const char* text;
};

// Each pair of format and mark occurs once, so the order of rows is free. 25 with B gives the text
// on shared bills, while 25 without a mark matches no row.
constexpr Explanation kExplanations[] = {
    {u"22", u"A",
     "依商業會計法第40條及使用電子計算機處理帳務之營業人，經Orlet核定進項載有稅額之其他憑證，"
     "可向所在地稽徵機關申請核准後，依傳票帳載金額建檔。"},
    {u"25", u"A",
     "每張稅額伍佰元以下之進項三聯式收銀機統一發票及一般稅額計算之電子發票，可按月彙總登錄。"
     "屬分攤資料者，應登錄分攤註記，不適用彙總登錄。"},
    {u"25", u"B",
     "依加值型及非加值型營業稅法施行細則第三十八條規定，須與他人共同分攤之水、電、瓦斯等費用之進項資料，"
     "應登錄分攤註記，不適用彙總登錄之規定。"},
    {u"26", u"A", "每張稅額伍佰元以下之進項三聯式、電子計算機統一發票，可按月分類彙總登錄。"},
    {u"27", u"A", "每張稅額伍佰元以下之進項二聯式收銀機統一發票、載有稅額之其他憑證，可按月分類彙總登錄。"},
    {u"28", u"", "應填入繳納證銀行收款日期之所屬期(月)份。"},
};

}  // namespace

QString FormatExplanation(const QString& format, const QString& mark) {
    for (const Explanation& explanation : kExplanations) {
        if (explanation.format == format && explanation.mark == mark) {
            return explanation.text;
        }
    }
    return {};
}

// Format 22 is answered before the month is looked at; the month only matters for the other
// formats.
QString UtilityHint(const QString& format, const QString& month) {
    if (format == u"22") {
        return "1."
               "104年12月31日以前載有買受人名稱、地址及統一編號之水、電、瓦斯等公用事業開立之「收據扣抵聯」，"
               "申報格式為「22」。\n"
               "2.105年1月1日以後公用事業「電子發票證明聯」、「已繳納之繳費通知單」或「已繳費憑證」，"
               "申報格式為「25」。";
    }
    if (TakesCarrierNumber(format, month)) {
        return "如申報屬公用事業開立之進項電子發票，其發票字軌號碼得以公用事業產製帳單抬頭為105年1月以後"
               "已繳納之繳費通知單或已繳費憑證之載具流水號替代登錄，"
               "請於「發票字軌號碼」與「公用事業載具流水號」欄位擇一登錄。";
    }
    return {};
}

}  // namespace invoices
