/*
 * Checks the fields of an auction voucher and works out its tax. AUCValidate trims the value and
 * passes it to the rule for its field, which answers with the first fault it meets. Years, dates
 * and periods are compared as text, which orders them correctly only while they are padded with
 * zeros to a fixed width.
 */
#include "rules/auction_fields.h"

#include "common/identity.h"
#include "common/period.h"
#include "rules/field_text.h"
#include "rules/tax_checks.h"

namespace rules {

namespace {

constexpr qsizetype kYearLength = 3;

int64_t Amount(QStringView text) {
    return common::TryToInt(text).value_or(0);
}

QString ValidateCaseYear(QStringView year, QStringView workPeriod) {
    if (CountNonBlanks(year) < kYearLength) {
        return "[年度]的內容不可有空白!\r\r( 格式為民國年(3位), 不足位者左補０ )";
    }
    if (year == u"000") {
        return "[年度]的內容錯誤!";
    }
    // Only the leading year of the period counts: in a period that starts with 112, the year 113
    // is refused and 112 passes.
    return year.left(kYearLength) > workPeriod.left(kYearLength) ? "[年度]不得大於資料所屬年月!" : "";
}

QString ValidateOwnerBan(QStringView ban) {
    if (ban.isEmpty()) {
        return "[原所有人統一編號]的內容不可有空白!";
    }
    return common::CheckBan(ban) ? "" : "[原所有人統一編號]的邏輯錯誤!";
}

QString ValidateSaleDate(QStringView date, QStringView workPeriod) {
    // The format is checked first, since the comparison below means nothing for a malformed date.
    if (QString fault = ValidateRocDateField("[拍定或承受日期]", date); !fault.isEmpty()) {
        return fault;
    }
    // The date is cut to the length of a period, so every day within the work period itself
    // passes.
    return date.left(common::kPeriodLength) > workPeriod ? "[拍定或承受日期]不得大於資料所屬年月!" : "";
}

QString ValidateCertificateDate(QStringView date, const RuleContext& context) {
    if (QString fault = ValidateRocDateField("[證（明）書發文日期]", date); !fault.isEmpty()) {
        return fault;
    }
    static const QHash<QString, QString> kMessages = {
        {"1", "[證(明)書發文日期]期別應小於或等於申報期別!"},
        {"2", "[證(明)書發文日期]已超過10年請求權期間!"},
        {"3", "[證(明)書發文日期]應在101年12月21日(含當日)以後!"},
    };
    // A code that is not in the table gives the empty text, and so the field passes.
    return kMessages.value(common::CheckAuctionDate(context.workPeriod, date, context.FilesMonthly()));
}

QString ValidateDateOrder(QStringView dates) {
    constexpr qsizetype kLength = common::kRocDateLength;
    // The dates are found by position alone: with a length of 7, characters 0 to 6 and 8 to 14.
    // Equal dates pass; a missing second date counts as earlier and fails.
    return dates.left(kLength) > dates.mid(kLength + 1, kLength)
               ? "[證(明)書發文日期]不得小於[拍定或承受日期]!"
               : "";
}

}  // namespace

QString AUCValidate(AuctionField field, QStringView value, const RuleContext& context) {
    value = common::Trim(value);
    switch (field) {
        case AuctionField::CB_NO_2_X:
            return ValidateCaseYear(value, context.workPeriod);
        case AuctionField::OWNER_BAN_X:
            return ValidateOwnerBan(value);
        case AuctionField::AUC_DATE_X:
            return ValidateSaleDate(value, context.workPeriod);
        case AuctionField::CERT_DATE_X:
            return ValidateCertificateDate(value, context);
        case AuctionField::AUC_AND_CERT_DATE_X:
            return ValidateDateOrder(value);
    }
    return {};
}

QString FnChkPRS_Tax(QStringView price, QStringView enteredTax) {
    const int64_t expected = TaxInGross(Amount(price), kStandardRate);
    const int64_t entered = Amount(enteredTax);
    // For a price of 1050 the tax contained is 50, so 49, 50 and 51 pass.
    if (entered < expected - 1 || entered > expected + 1) {
        return "輸入的[得扣抵進項稅額]有誤!\r與實際按公式計算出的金額,誤差不可大於1元!";
    }
    return {};
}

QString CalcTaxFromGross(QStringView amount) {
    return QString::number(TaxInGross(Amount(amount), kStandardRate));
}

QString NonNegativeDifference(QStringView a, QStringView b) {
    // The type is spelled out because std::max cannot deduce one from an int64_t and the int 0.
    return QString::number(std::max<int64_t>(Amount(a) - Amount(b), 0));
}

}  // namespace rules
