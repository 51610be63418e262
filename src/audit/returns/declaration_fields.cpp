/*
 * Holds the rules for the fields of a declaration that need no statistics beyond the question
 * whether a business has any of its own. Nearly all of them go through Require, which throws at
 * the first breach, so one fault is reported at a time and later rules may build on earlier ones.
 * The audit calls CheckRecordCount and CheckDeclarationFields for the header of a record, and
 * CheckInvoiceCopies and CheckForeignBoxes once its amounts are loaded.
 */
#include "audit/returns/declaration_fields.h"

#include "common/exceptions.h"
#include "common/identity.h"
#include "database/codes.h"
#include "rules/declaration/declaration_record.h"

namespace audit {
namespace {

using common::IsInStrArray;
using components::Record;
using rules::FormKind;

// The reason is put together by the caller even when the rule holds, so it must not depend on the
// rule being broken.
void Require(bool holds, const QString& reason) {
    if (!holds) {
        throw common::ERtnErr(reason);
    }
}

void CheckDeclarant(const Record& declaration) {
    const auto text = [&declaration](const char* field) { return common::Trim(RawText(declaration, field)); };
    const QString id = text("DECLNT_IDN");
    Require(IsInStrArray(text("DECL_MK"), {u"1", u"2", u"3", u"4"}), "申辦方式註記有誤！");
    // An empty number is accepted; one that is given must pass as a national or a foreign one.
    Require(id.isEmpty() || common::CheckIdNo(id) || common::CheckForeignIdNo(id),
            "(代理)申報人身分證統一編號有誤！");
    Require(!text("DECLNT").isEmpty(), "(代理)申報人姓名空白！");
    Require(!text("DECLNT_TEL").isEmpty(), "(代理)申報人電話空白！");
    // Blanks between the digits are allowed, as they are taken out of a copy before the test.
    Require(common::IsDigits(text("DECLNT_TEL").remove(u' ')), "(代理)申報人電話需為數字且不可為全形字！");
    // Mark 1 frees the declarant from the certificate number; 2, 3 and 4 require it.
    const bool filesItself = text("DECL_MK") == "1";
    Require(filesItself || !text("DECLNT_CER").isEmpty(), "代理申報人證書(登錄)字號空白！");
}

void CheckCodes(const QString& ban, const Record& declaration) {
    const FormKind kind = rules::FormKindOf(declaration);
    const QString filingMode = RawText(declaration, "VAT_FLG_MODE");
    const QString filingCount = RawText(declaration, "FLG_TMS");
    const QString paidMark = RawText(declaration, "TOTAL_PAID_MK");
    Require(common::IsDigits(RawText(declaration, "NO_CREDIT_RATE")),
            "不得扣抵比例欄位值錯誤，請釐正後再行申報。");
    Require(kind != FormKind::Other, "申報書資料別有誤！");
    Require(kind != FormKind::Form404 || filingMode != "2",
            "404申報書僅限按期申報之營業人使用！\r請釐正營業人基本資料！");
    Require(RawText(declaration, "BAN") == ban, kOtherBanText);
    Require(IsInStrArray(filingCount, {u"1", u"5"}), kBadFilingCountText);
    // Count 5 goes with mark 1, and count 1 with 0 or 2. Count 1 with mark 1 is refused, and so is
    // 5 with 2.
    Require(filingCount == "5" ? paidMark == "1" : IsInStrArray(paidMark, {u"0", u"2"}),
            "申報次數設定與總繳代號設定不符！");
    Require(common::IsDigits(RawText(declaration, "USE_INVO_COPY_N10")), "使用發票份數資料型態有誤！");
    Require(IsInStrArray(filingMode, {u"1", u"2"}), "申報種類資料有誤！");
}

void CheckRegistration(const database::TBanRec& business, const Record& declaration) {
    const QString county = RawText(declaration, "HSN_CD");
    Require(RawText(declaration, "VAT_LOSN_X9") == business.LOSN, kOtherLosnText);
    // A county code that the mapping would turn into another one is out of date and refused, even
    // if the basic data holds the same code.
    Require(common::MapMergedCountyCode(county) == county, "請檢查營業人基本資料設定");
    Require(county == business.HSN_CD, "縣市別與營業人基本資料設定不符！\r請檢查營業人基本資料設定");
    if (!database::IsValidVatLosn(county, business.LOSN)) {
        // Has a type of its own so that the audit can add the rule for tax registration numbers to
        // its message.
        throw common::ERtnLOSNErr("稅籍編號或縣市別異常！");
    }
}

void CheckPaymentKind(const database::TBanRec& business, const Record& declaration) {
    const QString paidMark = RawText(declaration, "TOTAL_PAID_MK");
    // Together with CheckCodes this leaves a business with PAID_MK 1 two pairs of count and mark:
    // 1 with 2, and 5 with 1.
    Require(business.PAID_MK != "1" || paidMark != "0",
            "資料有誤！\r營業人基本資料設為總機構彙總報繳 ,與申報書中總繳註記不一致 ");
    Require(business.APPY_MK == RawText(declaration, "VAT_FLG_MODE"),
            "資料有誤！\r營業人基本資料設定申報種類,\r與申報書之申報種類不一致 ");
    Require(
        rules::FormKindOf(declaration) != FormKind::Form404 || !IsInStrArray(business.PAID_MK, {u"1", u"2"}),
        "資料有誤！\r此營業人係核准合併報繳，\r請用403申報書申報或查明後，\r更正營業人基本資料檔");
    Require(business.PAID_MK != "2" || paidMark == "2",
            "資料有誤！\r此營業人繳稅方式為各單位分別報繳，\r請更正申報書資料或營業人基本資料檔");
    Require(business.PAID_MK != "0" || paidMark == "0",
            "資料有誤！\r此營業人繳稅方式為單一機構報繳，\r請更正申報書資料或營業人基本資料檔");
}

struct BoxRange {
    int first;
    // A single number in the lists below stands for one box: {4} runs from 4 to 4.
    int last = first;
};

std::vector<BoxRange> BoxesThatMustBeZero(FormKind kind) {
    if (kind == FormKind::Form401) {
        return {{4}, {8}, {12}, {16}, {20}, {24}, {26}, {50}, {52, 66}, {75, 76}, {103, 105}, {109}};
    }
    if (kind == FormKind::Form403) {
        return {{58, 59}};
    }
    // Meant for form 404. CheckCodes has refused an unknown form before the audit gets to the
    // amounts.
    return {{1, 24}, {26, 49}, {51}, {73}, {75}, {78, 81}, {103}, {105}, {107, 110}};
}

}  // namespace

void CheckRecordCount(const Filing& filing, int count) {
    const QString advice = "請檢查營業人基本資料設定之 [ 總繳代號 ]";
    if (filing.IsHeadOffice()) {
        Require(count == 2, "申報書筆數有誤！\r總機構應填寫本身與彙總兩張申報書\r" + advice);
    } else {
        Require(count == 1, "申報書筆數有誤！\r" + advice);
    }
}

// CheckCodes must run before CheckPaymentKind, which relies on the paid mark being 0, 1 or 2.
void CheckDeclarationFields(const Filing& filing, const Record& declaration) {
    CheckDeclarant(declaration);
    CheckCodes(filing.Ban(), declaration);
    CheckRegistration(filing.Business(), declaration);
    CheckPaymentKind(filing.Business(), declaration);
}

void CheckInvoiceCopies(const Filing& filing, const Record& declaration, const rules::Columns& columns) {
    const FormKind kind = rules::FormKindOf(declaration);
    const int64_t generalSales = kind == FormKind::Form404 ? 0 : columns.Sum({1, 5, 9});
    const int64_t specialSales = kind == FormKind::Form401 ? 0 : columns.Sum({52, 54});
    // A head office that issues no invoices itself still sums up those of its branches.
    const bool onlyBranchesInvoice = IsConsolidated(declaration) && filing.Facts().own.IsEmpty();
    // Sales that cancel out or are negative need no copies: 1000 in box 1 and -1000 in box 5 add
    // up to 0 and pass with a count of 0, while 1000 alone does not.
    Require(declaration["USE_INVO_COPY_N10"].AsInteger() != 0 || generalSales + specialSales <= 0 ||
                onlyBranchesInvoice,
            "有開立發票銷售額，發票份數不應為0，請回原欄位修改。");
}

void CheckForeignBoxes(const Record& declaration, const rules::Columns& columns) {
    const FormKind kind = rules::FormKindOf(declaration);
    std::vector<BoxRange> ranges = BoxesThatMustBeZero(kind);
    if (IsUnitReturn(declaration) && kind != FormKind::Form404) {
        // Placed in front so that an amount in a settlement box is reported before any other. Form
        // 404 is exempt from this range.
        ranges.insert(ranges.begin(), {rules::kFirstSettlementBox, rules::kLastSettlementBox});
    }
    for (const BoxRange& range : ranges) {
        for (int box = range.first; box <= range.last; ++box) {
            Require(columns[box] == 0,
                    QString("%1申報書[%2欄]金額應為零！\r\n審核出申報書媒體檔[%2欄]金額為 %3。")
                        .arg(rules::GetDeclFormName(kind))
                        .arg(box)
                        .arg(columns[box]));
        }
    }
}

QString OtherPeriodText(const QString& period) {
    return "所屬年月份:" + period +
           "非本期資料\r欲審核此筆資料,請重新登入系統\r並選擇\"所屬年月份\"為資料年月!";
}

}  // namespace audit
