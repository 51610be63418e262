#include "rules/zero_tax_fields.h"

#include <QRegularExpression>

#include "common/identity.h"
#include "common/period.h"
#include "rules/tax_checks.h"

namespace rules {

namespace {

using common::IsInStrArray;

constexpr int kLastMonth = 12;
constexpr int kLastDay = 31;
constexpr qsizetype kLongestAmount = 12;
constexpr qsizetype kLongestDocumentNo = 14;
constexpr qsizetype kLongestDocumentName = 24;
constexpr char kWrongMonth[] = "[開立年月份]錯誤,請回原欄位修改";
constexpr char kWrongData[] = "資料錯誤,請重新輸入！";
constexpr char kMustBeBlank[] = "應為空白！";
constexpr char kMustBeGiven[] = "不可為空白！";

/// A message that begins with the field's label, or nothing when the field is not `faulty`.
QString FaultIf(bool faulty, const char* label, const QString& rest) {
    return faulty ? u'"' + QString(label) + u'"' + rest : QString();
}

QString FirstFault(std::initializer_list<QString> faults) {
    const auto* fault = std::ranges::find_if_not(faults, &QString::isEmpty);
    return fault == faults.end() ? QString() : *fault;
}

bool IsOneOf(QStringView digit, QStringView digits) {
    return digit.size() == 1 && digits.contains(digit.front());
}

bool HasInvoiceFormat(const ZeroTaxRow& row) {
    return IsInStrArray(row.Format_CD, {u"31", u"32", u"35"});
}

bool IsWithoutInvoice(const ZeroTaxRow& row) {
    return row.Format_CD == u"36";
}

bool GroundNeedsInvoice(const ZeroTaxRow& row) {
    return IsOneOf(row.EXPORT_MODE, u"4567");
}

bool NeedsCustomsDeclaration(const ZeroTaxRow& row) {
    return row.PCTS_MODE == u"2" && IsOneOf(row.EXPORT_MODE, u"1247");
}

QString ValidateMonth(QStringView month, const ZeroTaxRow& row, const RuleContext& context) {
    if (IsWithoutInvoice(row)) {
        return FaultIf(!month.isEmpty(), "開立年月", kMustBeBlank);
    }
    if (!HasInvoiceFormat(row) || !IsOneOf(row.EXPORT_MODE, u"12")) {
        return {};
    }
    if (!Check_YYY_MM(month, context)) {
        return kWrongMonth;
    }
    const bool real =
        DigitsToInt64(month.left(3)) > 0 && DigitsToInt64(month.mid(3, 2), kLastMonth + 1) <= kLastMonth;
    return real ? "" : "[開立年月]資料錯誤,請重新輸入";
}

QString ValidateMonthOfGround(QStringView month, const ZeroTaxRow& row, const RuleContext& context) {
    const bool tested = (HasInvoiceFormat(row) || row.Format_CD.isEmpty()) && GroundNeedsInvoice(row);
    return tested && !Check_YYY_MM(month, context) ? kWrongMonth : "";
}

QString ValidateTrack(QStringView track, const ZeroTaxRow& row, const RuleContext& context) {
    if (IsWithoutInvoice(row)) {
        return {};
    }
    if (track.isEmpty()) {
        return FaultIf(GroundNeedsInvoice(row), "發票字軌", " 為空白！");
    }
    return context.tracks->IsInvoiceTrackValid(track, row.INVO_YM, row.Format_CD) ? "" : "發票字軌有誤！";
}

QString ValidateInvoiceNo(QStringView invoiceNo, const ZeroTaxRow& row) {
    if (invoiceNo.isEmpty()) {
        return {};
    }
    if (IsWithoutInvoice(row)) {
        return FaultIf(true, "發票號碼", kMustBeBlank);
    }
    return common::IsEightDigits(invoiceNo.mid(2, 8)) ? "" : "(ERR2321) \"發票號碼\"需為 8 位數字!";
}

QString ValidateBuyerBan(QStringView ban, const ZeroTaxRow& row) {
    const char* label = "買受人統一編號";
    if (ban.isEmpty()) {
        return FaultIf(row.EXPORT_MODE == u"4", label, "不可空白！");
    }
    return FirstFault({FaultIf(!common::CheckBan(ban), label, "格式有誤！"),
                       FaultIf(IsOneOf(row.EXPORT_MODE, u"123"), label, "應為空白!")});
}

QString ValidateGround(QStringView ground, const ZeroTaxRow& row) {
    const char* label = "適用零稅率規定";
    const bool known = IsOneOf(ground, IsWithoutInvoice(row) ? QStringView(u"123589") : u"123456789");
    const bool wrongFormat =
        row.Format_CD != u"31" && (ground == u"9" || (ground == u"8" && !IsWithoutInvoice(row)));
    return FirstFault(
        {FaultIf(!known, label, kWrongData), FaultIf(wrongFormat, label, "發票格式代號錯誤,請重新輸入！")});
}

QString ValidateClearance(QStringView clearance, const ZeroTaxRow& row) {
    const bool wrongForGround = IsOneOf(row.EXPORT_MODE, u"89") && row.PCTS_MODE != u"1";
    return FaultIf(!IsOneOf(clearance, u"12") || wrongForGround, "通關方式", kWrongData);
}

QString ValidateDeclarationType(QStringView type, const ZeroTaxRow& row) {
    const char* label = "報單類別";
    if (!NeedsCustomsDeclaration(row)) {
        return FaultIf(!type.isEmpty(), label, " 應為空白！");
    }
    return FirstFault({FaultIf(type.isEmpty(), label, kMustBeGiven),
                       FaultIf(type.size() != 2, label, " 長度必須為二碼！"),
                       FaultIf(!common::IsUpperLetters(type.left(1)), label, " 第一位必須是大寫英文"),
                       FaultIf(!common::IsDigits(type.mid(1)), label, " 第二位必須是數字")});
}

/// What one position of a customs declaration number may hold.
struct Position {
    bool letter;
    bool digit;
    bool blank;
    const char* message;
};

constexpr Position kDeclarationNoPositions[] = {
    {true, false, false, R"("報單號碼"第一,二位必須是大寫英文)"},
    {true, false, false, R"("報單號碼"第一,二位必須是大寫英文)"},
    {true, false, true, R"("報單號碼"第三位必須是大寫英文或空白)"},
    {true, true, true, R"("報單號碼"第四位必須是大寫英文、空白或數字)"},
    {false, true, false, R"(""報單號碼"第五位，報單年度"必須是數字)"},
    {false, true, false, R"(""報單號碼"第六位，報單年度"必須是數字)"},
    {true, true, false, R"("報單號碼"第七位必須是大寫英文或數字)"},
    {true, true, false, R"("報單號碼"第八位必須是大寫英文或數字)"},
    {true, true, false, R"("報單號碼"第九位必須是大寫英文或數字)"},
    {true, true, false, R"("報單號碼"第十位必須是大寫英文或數字)"},
    {true, true, false, R"("報單號碼"第十一位必須是大寫英文或數字)"},
    {true, true, false, R"("報單號碼"第十二位必須是大寫英文或數字)"},
    {true, true, false, R"("報單號碼"第十三位必須是大寫英文或數字)"},
    {true, true, false, R"("報單號碼"第十四位必須是大寫英文或數字)"},
};

QString ValidateDeclarationNo(QStringView number, const ZeroTaxRow& row) {
    if (!NeedsCustomsDeclaration(row)) {
        return FaultIf(IsOneOf(row.PCTS_MODE, u"12") && !number.isEmpty(), "報單號碼", kMustBeBlank);
    }
    if (number.isEmpty()) {
        return FaultIf(true, "報單號碼", kMustBeGiven);
    }
    for (const Position& position : kDeclarationNoPositions) {
        const QChar character = number.isEmpty() ? QChar() : number.front();
        if (!(position.letter && common::IsLetterOfKind(character, common::kUpperCaseLetters)) &&
            !(position.digit && common::IsDigitChar(character)) && !(position.blank && character == u' ')) {
            return position.message;
        }
        number = number.sliced(1);
    }
    return {};
}

/// Without customs, a document proves the export.
QString ValidateDocument(QStringView value, const ZeroTaxRow& row, const char* label, qsizetype longest) {
    if (row.PCTS_MODE != u"1") {
        return {};
    }
    return FirstFault({FaultIf(value.size() > longest, label, QString("長度不可大於%1！").arg(longest)),
                       FaultIf(value.isEmpty(), label, " 不可為空白！")});
}

QString ValidateExportDate(QStringView date, const ZeroTaxRow& row, const RuleContext& context) {
    const char* label = "輸出或結匯日";
    if (date.isEmpty()) {
        return FaultIf(!IsOneOf(row.EXPORT_MODE, u"489"), label, kMustBeGiven);
    }
    const bool plausible = common::IsDigits(date) && DigitsToInt64(date.mid(3, 2)) <= kLastMonth &&
                           DigitsToInt64(date.mid(5, 2)) <= kLastDay;
    return FirstFault(
        {FaultIf(date.size() != common::kRocDateLength, label, "長度不可不等於7！"),
         FaultIf(!plausible, label, kWrongData),
         FaultIf(!Check_YYY_MM(date.left(common::kPeriodLength), context), label, "不在所屬年月之範圍！")});
}

QString ValidateAmount(QStringView amount) {
    const char* label = "金額";
    // The groups are what the number's shortest form consists of: minus sign, whole part and fraction.
    static const QRegularExpression kNumber(
        R"(^(?:\+|(-))?(?=\.?[0-9])0*([0-9]*)(?:(\.[0-9]*[1-9])0*|\.0*)?$)");
    const QRegularExpressionMatch number = kNumber.match(amount.toString());
    const qsizetype length = number.capturedLength(1) + number.capturedLength(2) + number.capturedLength(3);
    return FirstFault({FaultIf(amount.isEmpty(), label, kMustBeGiven),
                       FaultIf(!number.hasMatch(), label, "資料含有不是數字型態的資料！"),
                       FaultIf(length > kLongestAmount, label, "長度不可大於12！"),
                       FaultIf(amount.contains(u'.'), label, "須為整數，不可有小數點！")});
}

}  // namespace

QString Validate(ZeroTaxField field, QStringView value, const ZeroTaxRow& row, const RuleContext& context) {
    value = common::Trim(value);
    const bool given = !value.isEmpty();
    switch (field) {
        case ZeroTaxField::INVO_TYPE:
            return common::IsBlank(row.Format_CD) || HasInvoiceFormat(row) || IsWithoutInvoice(row)
                       ? ""
                       : "[格式代號]資料錯誤,請重新輸入!";
        case ZeroTaxField::INVO_YM_X:
            return ValidateMonth(value, row, context);
        case ZeroTaxField::INVO_YM:
            return ValidateMonthOfGround(value, row, context);
        case ZeroTaxField::INVO_TRACK_X:
            return FaultIf(given && IsWithoutInvoice(row), "發票字軌", kMustBeBlank);
        case ZeroTaxField::INVO_TRACK:
            return ValidateTrack(value, row, context);
        case ZeroTaxField::INVO_NO_X:
            return ValidateInvoiceNo(value, row);
        case ZeroTaxField::INVO_NO:
            return FaultIf(!given && !IsWithoutInvoice(row) && GroundNeedsInvoice(row), "發票號碼",
                           kMustBeGiven);
        case ZeroTaxField::BUYER_NAME_X:
            return FaultIf(!given, "買受人名稱", kMustBeGiven);
        case ZeroTaxField::BUYER_BAN:
            return ValidateBuyerBan(value, row);
        case ZeroTaxField::EXPORT_MODE:
            return ValidateGround(value, row);
        case ZeroTaxField::PCTS_MODE:
            return ValidateClearance(value, row);
        case ZeroTaxField::BILL_OF_SIGHT_TP:
            return ValidateDeclarationType(value, row);
        case ZeroTaxField::BILL_OF_SIGHT_NO_X:
            return FaultIf(given && row.PCTS_MODE == u"1", "報單號碼", " 應為空白！");
        case ZeroTaxField::BILL_OF_SIGHT_NO:
            return ValidateDeclarationNo(value, row);
        case ZeroTaxField::CERT_DOCU_NO:
            return ValidateDocument(value, row, "證明文件號碼", kLongestDocumentNo);
        case ZeroTaxField::CERT_DOCU_NM:
            return ValidateDocument(value, row, "證明文件名稱", kLongestDocumentName);
        case ZeroTaxField::FGN_EXCH_DATE_X:
            return ValidateExportDate(value, row, context);
        case ZeroTaxField::ZTX_S_AMT_X:
            return ValidateAmount(value);
    }
    return {};
}

bool Check_YYY_MM(QStringView month, const RuleContext& context) {
    if (month == context.workPeriod || !context.hasBasicData) {
        return true;
    }
    return context.business.APPY_MK == u"1" &&
           month == common::GetFilingPeriodPair(context.workPeriod).oddMonth;
}

}  // namespace rules
