/*
 * Turns a receipt record and a payment record into the texts printed on a payment slip.
 * MakePaymentSlip combines them with the business's row and the county and tax office names from
 * the database; the helpers supply the title, the barcodes and the notes. Both records have to
 * belong to the same filing, since the county comes from the receipt and the rest of the tax
 * registration number from the payment. Dates are digit texts with a three-digit year, so their
 * parts are cut out by position.
 */
#include "upload/receipts/payment_slip.h"

#include "common/amounts.h"
#include "common/identity.h"
#include "database/codes.h"
#include "database/letterhead.h"
#include "platform/clock.h"
#include "platform/settings.h"
#include "rules/declaration/boxes.h"
#include "upload/receipts/receipt_texts.h"

namespace upload {
namespace {

using components::Record;
using rules::FormKind;

// Ends with the heading of point five, so one of the two lists of ways to pay has to follow
// directly.
constexpr char kCommonNotes[] =
    "說明：\n"
    "一、繳款前請核對各項填報資料，資料如有不符，請修正資料後再重新列印繳款書，不得直接於繳款書上修改，以避免"
    "納稅資料與條碼讀\n"
    "　　取內容不符，致生爭議。\n"
    "二、按月申報之營業人，應於次月15日前繳納本月份應納稅額。按期申報之營業人，應於次期開始15日內繳納本期應納"
    "稅額。\n"
    "三、納稅義務人逾限繳日期（如遇例假日則順延）繳納者，每逾3日按應納本稅加徵1﹪滯納金至30日止，逾30日仍未繳"
    "納，且未申請復查\n"
    "　　者，依法移送強制執行，應納本稅於滯納期滿(30日)"
    "之次日起依各年度1月1日郵政儲金1年期定期儲金固定利率，按日加計利息，一\n"
    "　　併徵收。對加徵滯納金如有不服，應於滯納期滿(30日)"
    "之翌日起30日內，申請復查。對本稅逾滯納期加計利息如有不服，應於滯納期\n"
    "　　滿（30日）次日（處分生效日）之翌日起30日內，申請復查。\n"
    "四、繳款書之代號應與填報之申報書代號相同。\n"
    "五、繳納方式：\n";

constexpr char kWaysToPay[] =
    "　　(一)臨櫃繳納：請至代收稅款金融機構繳納(郵局不代收)，稅額3萬元以下案件，可至統一、全家、萊爾富、來來("
    "OK)等便利商店繳\n"
    "　　　　納。\n"
    "　　(二)晶片金融卡網際網路轉帳繳納：請至網路繳稅服務網站%1進行繳納。\n"
    "※至便利商店或以晶片金融卡繳納者,"
    "繳納截止日開放至繳納期限屆滿後3日24時前，繳納期限屆滿後3日內繳納者，仍屬逾期繳納案件。";

constexpr char kFormerWaysToPay[] =
    "    1.請至代收稅款金融機構繳納(郵局不代收)，稅額2萬元以下案件，可至統一、全家、萊爾富、來來(OK) "
    "等便利商店繳納。\n"
    "    2.使用晶片金融卡透過網際網路至網路繳稅服務網站%1進行繳稅。\n"
    "※利用便利商店、晶片金融卡網際網路繳稅者，繳納截止日開放至繳納期限屆滿後3日前，繳納期限屆滿後3日內繳納者"
    "，仍屬逾期繳納案\n"
    "　件，但不加徵滯納金。";

QString Notes() {
    // The day on which the slip is made selects the text, not the period it is for: 15 September
    // 2020 still gets the former one, 16 September the current one.
    const bool current = platform::Now().date() >= QDate(2020, 9, 16);
    const QString site = platform::Setting("Links", "PaymentSite");
    // Without a configured site the placeholder %1 is replaced by nothing, brackets included.
    const QString address = site.isEmpty() ? QString() : QString("(網址：%1)").arg(site);
    return kCommonNotes + QString(current ? kWaysToPay : kFormerWaysToPay).arg(address);
}

QString TitleOf(FormKind form) {
    switch (form) {
        case FormKind::Form401:
            return "(401一般稅額計算－專營應稅營業人使用)";
        case FormKind::Form403:
            return "(403一般稅額計算－兼營免稅、特種稅額計算營業人使用)";
        case FormKind::Form404:
            return "(404一專營特種稅額計算營業人使用)";
        case FormKind::Other:
            break;
    }
    // Stands behind the switch so that a form without a title stops the slip instead of printing
    // it untitled.
    throw platform::Error("申報書種類不明，無法產生繳款書！");
}

/// What the collector's scanner reads: the time limit, the taxpayer, and the tax.
std::array<QString, 3> BarcodeTexts(const Record& payment, const QString& county, const QString& formName) {
    constexpr int kCheckCharPosition = 4;
    const auto field = [&](const char* name) { return payment[name].PlainText().toString(); };
    const QString period = field("DATA_YYMM_X5");
    // Drops the first digit of the year: a due date of 1100315 gives "100315" before the suffix.
    // The extended period has a fixed limit instead.
    const QString limit = (period == kExtendedPeriod ? "100602" : field("DUEDATE").mid(1, 6)) + "6AE";
    const QString payer = county + field("VAT_LOSN_X9").left(2) + "00" + field("BAN") + period.mid(1) + "00";
    QString tax = formName + "1" + field("FLG_TAX_N10");
    // The check characters are calculated over all three texts while tax still lacks them, and
    // only then inserted. With a form name of three characters they land between the "1" and the
    // amount.
    tax.insert(kCheckCharPosition, common::CalcCheckChar({limit, payer, tax}));
    return {limit, payer, tax};
}

}  // namespace

QString FnGetMonthByVAT_FLG_Mode(const QString& VAT_FLG_MODE, const QString& month) {
    if (common::IsBlank(month) || !VAT_FLG_MODE.startsWith('1')) {
        return month;
    }
    // Rounds up to the even month, so both "03" and "04" give 4 and the range 03 to 04. A mode
    // that does not start with 1, or a blank month, leaves the text as it is.
    const int even = (month.toInt() + 1) / 2 * 2;
    return QString("%1－%2").arg(even - 1, 2, 10, QChar('0')).arg(even, 2, 10, QChar('0'));
}

PaymentSlip MakePaymentSlip(const Record& receipt, const Record& payment) {
    const FormKind form = rules::FormKindOf(receipt["DATA_TP"].PlainText());
    const QString ban = payment["BAN"].AsString();
    const database::SqlRow business = database::ApplyerOrBlank(ban);
    const QString county = receipt["HSN_CD"].AsString().left(1).toUpper();
    const QString period = payment["DATA_YYMM_X5"].AsString();
    // Year and month are read from fixed places, so 1100315 is printed as day 15 of month 03 in
    // year 110. A "D" at the end marks the slip as overdue and does not disturb those places.
    const QString due = payment["DUEDATE"].PlainText().toString();

    QString countyName = FormerCountyName(county);
    // The former name has priority; the code table is asked only when there is none, and an
    // unknown code leaves the address without a county.
    if (countyName.isEmpty()) {
        countyName = database::FindCode("CT", county).value_or(database::CodeRow()).DESCRIPTION;
    }
    // The month follows the three digits of the year: 11004 gives "04", which becomes 03 to 04 for
    // a mode starting with 1.
    const QString months = FnGetMonthByVAT_FLG_Mode(receipt["VAT_FLG_MODE"].AsString(), period.mid(3));
    return {
        .formName = rules::GetDeclFormName(form),
        .Title = TitleOf(form),
        .TaxArea = "Orlet" + database::TaxOfficeNameToday(common::MapMergedCountyCode(county)),
        .FLG_DATE = receipt["FLG_DATE"].AsString(),
        .period = period.left(3) + " 年 " + months + " 月",
        .BAN = ban,
        .businessName = business.Text("BAN_NM_X30"),
        .address = countyName + business.Text("BAN_ADDR_X100").trimmed(),
        .taxRegistrationNo = county + payment["VAT_LOSN_X9"].AsString(),
        .responsiblePerson = business.Text("RESP_NM_X30"),
        .telephone = "營業人電話：" + database::TelephoneOf(business, "AGENT_TEL"),
        .DUE_DATE =
            period == kExtendedPeriod ? "110年05月31日" : due.left(3) + "年" + due.mid(3, 2) + "月15日",
        .tax = common::FormatAmount(common::ToInt(payment["FLG_TAX_N10"].PlainText())),
        .barcodes = BarcodeTexts(payment, county, rules::GetDeclFormName(form)),
        .notes = Notes(),
        .overdue = due.endsWith('D'),
    };
}

}  // namespace upload
