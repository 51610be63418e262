#include "rules/tourist_refund_rules.h"

#include "common/identity.h"
#include "common/period.h"
#include "common/zoned_number.h"
#include "rules/tax_checks.h"

namespace rules {

namespace {

using common::IsDigits;
using common::IsInStrArray;

constexpr qsizetype kSerialNoLength = 7;
constexpr qsizetype kFormNoLength = 20;
constexpr qsizetype kLongestTotal = 10;
/// What a shop may refund on the spot.
constexpr int64_t kLargestPurchase = 21010;
constexpr int64_t kLargestRefund = 1000;
constexpr int64_t kNoLimit = std::numeric_limits<int64_t>::max();

/// Tests read the record as it came, so that the star of one finding cannot cause another.
class RecordCheck {
public:
    RecordCheck(TouristRefundRecord& record, const RuleContext& context)
        : values_(record), marked_(record), context_(context) {}

    QString operator[](const char* field) const { return values_.value(field); }
    const TRtn& Codes() const { return codes_; }

    void MarkIf(bool faulty, const char* field, int code) {
        if (faulty) {
            codes_.push_back(code);
            if (QString& value = marked_[field]; !value.startsWith(u'*')) {
                value.prepend(u'*');
            }
        }
    }

    void PeriodAndCounty(const char* year, const char* month) {
        MarkIf((*this)[year] != context_.workPeriod.left(3), year, -1);
        MarkIf((*this)[month] != context_.workPeriod.mid(3), month, -2);
        const QString period = (*this)[year] + (*this)[month];
        const bool outside = !context_.IsClaimable(period) || !context_.IsInFilingPeriod(period);
        MarkIf(outside, year, -1);
        MarkIf(outside, month, -2);
        const QString county = (*this)["HSN_CD"];
        MarkIf(county.size() != 1 || county != context_.business.HSN_CD, "HSN_CD", -3);
    }

    void RegistrationNo(bool mustBeOwn) {
        const QString number = (*this)["VAT_LOSN_X9"];
        MarkIf(!IsRegistrationNo(number) || (mustBeOwn && number != context_.business.LOSN), "VAT_LOSN_X9",
               -5);
    }

    /// What the two detail files have in common after period and county.
    void Detail(const char* serialNo, const char* formNo) {
        const QString ban = (*this)["BAN"];
        MarkIf(!CheckBanField(ban, true) || ban != context_.business.BAN, "BAN", -4);
        RegistrationNo(true);
        Number(serialNo, kSerialNoLength, 6);
        Number(formNo, kFormNoLength, 7);
        Date("REFUND_YY", "REFUND_MMDD", 8);
    }

    /// Marks the year with `code` and the day with the next.
    void Date(const char* year, const char* day, int code) {
        const bool unreal = !common::IsRocDate((*this)[year] + (*this)[day]);
        MarkIf(unreal, year, code);
        MarkIf(unreal, day, code + 1);
    }

    void Amount(const char* field, int64_t largest, int code) {
        MarkIf(!IsDigits((*this)[field]) || DigitsToInt64((*this)[field]) > largest, field, code);
    }

    void Total(const char* field, int code) {
        MarkIf((*this)[field].size() > kLongestTotal || !IsDigits((*this)[field]), field, code);
    }

private:
    void Number(const char* field, qsizetype length, int code) {
        const QString number = common::Trim((*this)[field]);
        MarkIf(number.size() != length || !common::IsAlphaNumeric(number), field, code);
    }

    const TouristRefundRecord values_;
    TouristRefundRecord& marked_;
    const RuleContext& context_;
    TRtn codes_;
};

bool AreFilingMarksConsistent(const QString& totalPaid, const QString& summary) {
    return totalPaid == u"0" ? IsInStrArray(summary, {u"0", u"1", u"2"})
                             : IsInStrArray(totalPaid, {u"1", u"2"}) && IsInStrArray(summary, {u"1", u"2"});
}

}  // namespace

TRtn CheckTouristRefundSummary(TouristRefundRecord& record, const RuleContext& context) {
    RecordCheck check(record, context);
    check.PeriodAndCounty("DATA_YY", "DATA_MM");

    const QString& paid = context.business.PAID_MK;
    const bool paidKnown = IsInStrArray(paid, {u"0", u"1", u"2"});
    const QString filer = paid == u"0" ? check["BAN"] : context.business.BAN;
    check.MarkIf(!common::CheckBan(check["SBAN"]) || (paidKnown && check["SBAN"] != filer), "SBAN", -4);
    check.RegistrationNo(paidKnown);

    const bool marksClash = !AreFilingMarksConsistent(check["TOTAL_PAID_MK"], check["P_S_SUMY_FLG_MK"]);
    check.MarkIf(marksClash, "TOTAL_PAID_MK", -6);
    check.MarkIf(marksClash, "P_S_SUMY_FLG_MK", -7);
    check.MarkIf(!context.IsOwnBan(check["BAN"]), "BAN", -8);
    check.Total("DEBIT_AMT", -9);
    check.Total("PAY_AMT", -10);

    const QString total = check["APP_TOTAL"];
    bool totalWrong = total.size() > kLongestTotal || !common::IsSignedNumberText(total);
    if (!totalWrong) {
        const int64_t value = common::ParseZonedNumber(total);
        totalWrong = value != DigitsToInt64(check["DEBIT_AMT"]) - DigitsToInt64(check["PAY_AMT"]);
        if (totalWrong) {
            record["APP_TOTAL"] = QString::number(value);
        }
    }
    check.MarkIf(totalWrong, "APP_TOTAL", -11);
    return check.Codes();
}

TRtn CheckTouristRefundDebit(TouristRefundRecord& record, const RuleContext& context) {
    RecordCheck check(record, context);
    check.PeriodAndCounty("RDDATA_YY", "RDDATA_MM");
    check.Detail("DEBT_SERIAL_NO", "APPR_NUM");
    check.Amount("PROD_PR", kLargestPurchase, -16);
    check.Amount("PRDO_AMT", kLargestPurchase, -17);
    check.Amount("DEB_AMT", kLargestRefund, -18);
    return check.Codes();
}

TRtn CheckTouristRefundPay(TouristRefundRecord& record, const RuleContext& context) {
    RecordCheck check(record, context);
    check.PeriodAndCounty("RPDATA_YY", "RPDATA_MM");
    check.Detail("PAY_SERIAL_NO", "RE_FORM_NUM");
    check.Amount("PROD_PR", kNoLimit, -16);
    check.Amount("PRDO_AMT", kNoLimit, -17);
    check.Amount("RPAY_AMT", kNoLimit, -18);
    check.Date("RPAY_YY", "RPAY_MMDD", 20);
    return check.Codes();
}

}  // namespace rules
