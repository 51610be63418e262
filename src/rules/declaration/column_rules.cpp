/*
 * Tests the columns of a declaration against each other and against facts about the business, and
 * returns what fails as codes with optional messages. CheckDeclarationColumns runs one
 * ColumnChecker, which walks the box numbers and puts each through four groups of rules: the
 * form's own, totals, taxes and the rest. The rule methods take the box on test from the shared
 * box_, so they have a meaning only within that walk. One box can fail several rules and then
 * appears several times in the findings. The functions at the end extract, filter and show the
 * findings.
 */
#include "rules/declaration/column_rules.h"

#include <algorithm>
#include <cstdlib>

#include "platform/prompter.h"
#include "rules/declaration/cross_checks.h"
#include "rules/declaration/settlement.h"
#include "rules/declaration/tolerance.h"

namespace rules {
namespace {

constexpr int kWideTolerance = 100;
constexpr int kNarrowTolerance = 5;
// Serves both as a full 100 percent and as the number of cents in a dollar. Whole dollars times a
// rate in percent are cents: 2000 x 5 = 10000 cents, or 100 dollars. Comparing in cents avoids
// fractions.
constexpr int64_t kWhole = 100;

/// Applies the rules box by box and collects what fails.
class ColumnChecker {
public:
    ColumnChecker(const DeclarationFacts& facts, const ColumnCheck& check, const Columns& columns)
        : facts_(facts), check_(check), c_(columns) {}

    // Walks every number, not just the boxes of the form, because some rules judge boxes that the
    // form lacks. When a single column is asked for, only its rules run, though they may read
    // other boxes. Findings are added and never cleared, so a checker is good for one run.
    ColumnFindings Run() {
        for (box_ = 1; box_ < Columns::kCount; ++box_) {
            if (check_.column == kAllColumns || check_.column == box_) {
                CheckFormRule();
                CheckTotal();
                CheckTax();
                CheckOtherRule();
            }
        }
        return findings_;
    }

private:
    bool Is(FormKind kind) const { return check_.kind == kind; }
    bool IsGeneralForm() const { return Is(FormKind::Form401) || Is(FormKind::Form403); }
    /// A unit leaves the tax computation to the head office that pays for it.
    bool IsLeftToHeadOffice() const { return !check_.payable && box_ >= kFirstSettlementBox; }
    int64_t Value() const { return c_[box_]; }
    QString Text(int box) const { return QString::number(c_[box]); }

    // Reports the failure under the box's own number and without a text, so ShowFindingMessages
    // passes over it.
    void Require(bool holds) { Require(holds, box_, {}); }
    void RequireSum(const std::vector<int>& terms) { Require(Value() == c_.Sum(terms)); }
    void Require(bool holds, int code, const QString& message) {
        if (!holds) {
            findings_.push_back({code, message});
        }
    }

    // Form 404 comes before the head-office test because only its rules for 104 and 106 make that
    // exception, in RequireZeroOrBox66. Its box 111 is checked even for a unit that does not pay
    // itself.
    void CheckFormRule() {
        if (Is(FormKind::Form404)) {
            Check404();
        } else if (IsLeftToHeadOffice()) {
            return;
        } else if (Is(FormKind::Form401)) {
            Check401();
        } else if (Is(FormKind::Form403)) {
            Check403();
        }
    }

    void Check401() {
        switch (box_) {
            case 25:
                return RequireSum({21, 23});
            case 51:
                // Form 401 has no box 51 and none of the 106 tested below, but LoadColumns fills
                // the boxes of all forms, so a value can still turn up here.
                return Require(Value() == 0, box_,
                               "401申報書[51欄]金額應為0！\r\n審核出申報書媒體檔[51欄]金額為 " + Text(51) +
                                   "。\r\n請修正申報書媒體檔後再行審核。");
            case 101:
                return RequireSum({22});
            case 106:
                return Require(Value() == 0, kBox106NotZero, MustBeZeroText({}));
            case 107:
                return RequireSum({45, 47});
            case 110:
                return RequireSum({107, 108});
            default:
                return CheckBalance();
        }
    }

    void Check403() {
        switch (box_) {
            case 24:
                return RequireSum(TermsOfTotal(24));
            case 25:
                // Unlike on form 401, the sales total here also takes in exempt sales (24) and
                // specially taxed sales (65).
                return RequireSum({21, 23, 24, 65});
            case 50:
                return Require(IsNoCreditRateAcceptable());
            case 51:
                return CheckCreditableTax();
            case 58:
            case 59:
                return Require(c_.Sum({58, 59}) == 0);
            case 75:
                // Boxes 75 and 76 are tested only under the proportional method; otherwise any
                // value passes.
                return Require(!check_.proportional || IsForeignServiceTaxPlausible(c_, facts_.rates));
            case 76:
                return Require(!check_.proportional || IsWithinHalfDollar(c_[75] * c_[50], Value()));
            case 101:
                return RequireSum({22});
            case 103:
                return RequireSum({76});
            case 104:
                return RequireSum({66});
            case 106:
                return RequireSum({101, 103, 104, 105});
            case 107:
                return RequireSum({51});
            case 109:
                return Require(Check109_SH_REF(facts_, Value()));
            case 110:
                return RequireSum({107, 108, 109});
            default:
                return CheckBalance();
        }
    }

    void Check404() {
        // Form 404 has no boxes 104 and 106, so their rules judge what the boxes would hold.
        const int64_t specialTax = c_.Sum(TermsOfTotal(66));
        switch (box_) {
            case 25:
                return Require(Value() == 0 || Value() == c_[65], kRuleFailed,
                               "404申報書[25欄]金額應=[65]！\r\n審核出申報書媒體檔[25欄]金額為 " + Text(25) +
                                   "，\r\n[65欄]金額為 " + Text(65) + "。");
            case 50:
                return Require(
                    Value() == 0 || Value() == kWhole, kRuleFailed,
                    "404申報書[50欄]金額應=0或100！\r\n審核出申報書媒體檔[50欄]為 " + Text(50) + "。");
            case 74:
                return RequireSum({67, 69, 71});
            case 76:
                return RequireSum({68, 70, 72});
            case 104:
                return RequireZeroOrBox66(specialTax);
            case 106:
                // Boxes 101, 103 and 105 are not on form 404 either. While they are zero, the
                // amount is the special tax alone and the rule agrees with that for 104.
                return RequireZeroOrBox66(specialTax + c_.Sum({101, 103, 105}));
            case 111:
                return RequireSum({66, 76});
            default:
                return;
        }
    }

    QString MustBeZeroText(const QString& alternative) const {
        // All four places are filled in one call, so a percent sign in an inserted text is not
        // taken for another place. The alternative brings its own line break at the end and may be
        // empty.
        return QString("申報書[%1.TET_U]%2申報書[%3欄]金額應為零！\r%4請釐正申報書檔，再行審核！")
            .arg(facts_.business.BAN, GetDeclFormName(check_.kind), QString::number(box_), alternative);
    }

    void RequireZeroOrBox66(int64_t amount) {
        Require(IsLeftToHeadOffice() || amount == 0 || amount == c_[66], kRuleFailed,
                MustBeZeroText(QString("或者[%1欄]金額應等於[66欄]金額。\r").arg(box_)));
    }

    // Accepts either neighbour of an exact half. 150 dollars at 33 percent are 4950 cents, so both
    // 49 and 50 dollars pass, while 48 and 51 fail. Doubling the difference keeps the comparison
    // in whole numbers.
    static bool IsWithinHalfDollar(int64_t cents, int64_t dollars) {
        return 2 * std::abs(cents - dollars * kWhole) <= kWhole;
    }

    /// Only the two ends are demanded; between them the business states its own ratio.
    bool IsNoCreditRateAcceptable() const {
        const int64_t computed = NoCreditRate(c_);
        // The two sums are the numerator and denominator of the ratio in box 50: exempt and
        // special sales without land, over all sales without land. If either is not positive, the
        // stated ratio must equal the computed one, as it must when that is 100.
        const bool hasExemptShare = c_.Sum({24, 65, -26}) > 0 && c_.Sum({25, -26}) > 0;
        return Value() == computed || (computed < kWhole && hasExemptShare);
    }

    bool HasNoInputTax() const { return c_[45] == 0 && c_[47] == 0; }

    void CheckCreditableTax() {
        if (check_.proportional) {
            return Require(Value() == ProportionalCredit(c_));
        }
        // Read as an implication: without input tax in 45 and 47, box 51 must be zero. With input
        // tax, its amount is not judged here.
        Require(!HasNoInputTax() || Value() == 0, box_,
                "403申報書[45]與[47]金額為零，[51欄]金額為零！\r\n審核出申報書媒體檔[51欄]金額為 " +
                    Text(51) + "，\r\n[45欄]金額為 " + Text(45) + "，\r\n[47欄]金額為 " + Text(47) + "。");
    }

    /// Boxes 111 (tax payable) and 112 (excess credit) against the output tax and box 110.
    void CheckBalance() {
        // Positive when tax is due, negative when credit remains. Box 111 is tested only when tax
        // is due; box 112 is tested in either case.
        const int64_t due = c_[OutputTaxBox(check_.kind)] - c_[110];
        if (box_ == 111 && due > 0) {
            Require(SplitsBalance(due, c_[111], c_[112]));
        }
        if (box_ == 112) {
            Require(due >= 0 || SplitsBalance(-due, c_[112], c_[111]));
            // Unless tax is payable, the excess credit must match exactly: a balance of -300
            // demands 300 in box 112, and a balance of 0 demands 0.
            Require(c_[111] > 0 || c_[112] == -due);
        }
    }

    static bool SplitsBalance(int64_t balance, int64_t own, int64_t opposite) {
        // Only the difference has to match. With 500 due, 500 and 0 pass, and so do 600 and 100. A
        // negative opposite box is accepted only when the own box is 0.
        return own - opposite == balance && (opposite >= 0 || own == 0);
    }

    void CheckTotal() {
        constexpr std::array kTotals = {21, 23, 44, 45, 46, 47, 65, 66};
        if (std::ranges::count(kTotals, box_) > 0) {
            RequireSum(TermsOfTotal(box_));
        } else if (box_ == 22) {
            Require(Value() == c_.Sum(TermsOfTotal(22)) || (IsGeneralForm() && IsOutputTaxTotalPlausible()));
        }
    }

    /// Box 22 may differ from its sum when, cash-register invoices apart, it overstates the tax or
    /// understates it within the tolerance.
    bool IsOutputTaxTotalPlausible() const {
        const int rate = facts_.rates[kGeneralRate];
        // Boxes 5 and 6, the cash-register sales and their tax, are taken out of both sides. At a
        // rate of 5, sales of 10000 with 4000 in box 5 give 30000 cents; a box 22 of 520 with 200
        // in box 6 declares 32000, which overstates the tax and passes. The tolerance test for
        // understated tax uses the full totals instead.
        const int64_t computedCents = c_.Sum({21, -5}) * rate;
        const int64_t declaredCents = c_.Sum({22, -6}) * kWhole;
        return computedCents < declaredCents ||
               (computedCents > declaredCents &&
                OutputTaxWithinTolerance(kWideTolerance, c_[21], c_[22], rate));
    }

    using TaxTest = bool(int tolerance, int64_t amount, int64_t tax, int rate);

    /// Every tax box follows the box of its amount.
    bool TaxPasses(TaxTest& test, int tolerance, int rateCode) const {
        return test(tolerance, c_[box_ - 1], Value(), facts_.rates[rateCode]);
    }
    bool IsOutputTax() const { return TaxPasses(OutputTaxWithinTolerance, kWideTolerance, kGeneralRate); }
    bool IsInputTax() const { return TaxPasses(InputTaxWithinTolerance, kWideTolerance, kGeneralRate); }
    void RequireSpecialTax(int rateCode) {
        Require(TaxPasses(TaxDiffWithinTolerance, kNarrowTolerance, rateCode));
    }
    void RequireForeignTax(int rateCode) {
        Require(TaxPasses(RoundedTaxWithinTolerance, kNarrowTolerance, rateCode));
    }

    void CheckTax() {
        switch (box_) {
            case 2:
            case 43:
                return Require(IsOutputTax());
            case 6:
            case 41:
                // The comparison with the facts is a second chance, tried only when the tolerance
                // test fails. Boxes 18 and 33 work the same way, but without the limit to the
                // general forms.
                return Require(IsOutputTax() || (IsGeneralForm() && CheckSalesTaxTotal(facts_, Value())));
            case 10:
                return Require(
                    TaxPasses(TaxDiffWithinTolerance, Box10Tolerance(check_.consolidated), kGeneralRate));
            case 18:
                return Require(IsInputTax() || CheckInputTaxField18(facts_, Value()));
            case 33:
                return Require(IsInputTax() || CheckInputTaxField33(facts_, Value()));
            case 29:
            case 31:
            case 35:
            case 37:
            case 39:
            case 79:
            case 81:
                return Require(IsInputTax());
            default:
                return CheckSpecialTax();
        }
    }

    void CheckSpecialTax() {
        switch (box_) {
            case 53:
                return RequireSpecialTax(kHostessVenueRate);
            case 55:
                return RequireSpecialTax(kNightclubRate);
            case 57:
                return RequireSpecialTax(kCoreFinanceRate);
            case 59:
                if (Is(FormKind::Form404)) {
                    return RequireSpecialTax(kFivePercentRate);
                }
                // Form 403 must leave both boxes empty, while form 401 passes without a test.
                return Require(!Is(FormKind::Form403) || (c_[58] == 0 && c_[59] == 0));
            case 61:
                return RequireSpecialTax(kReinsuranceRate);
            case 68:
                return RequireForeignTax(kReinsuranceRate);
            case 70:
                return RequireForeignTax(kForeignFinanceRate);
            case 72:
                return RequireForeignTax(kFivePercentRate);
            case 85:
                return RequireSpecialTax(kBankingRate);
            default:
                return;
        }
    }

    void CheckOtherRule() {
        if (IsLeftToHeadOffice()) {
            return;
        }
        switch (box_) {
            case 7:
                return RequireZeroRatedTotal(kNotThroughCustoms, "零稅率非經海關合計值");
            case 15:
                return RequireZeroRatedTotal(kThroughCustoms, "零稅率經海關合計值");
            case 49:
                return Require(Value() >= c_[46]);
            case 50:
                return Require(Is(FormKind::Form403) || Is(FormKind::Form404) || Value() == 0);
            case 51:
                // Applies under both methods. Under the direct one CheckCreditableTax has already
                // tested this, so a failure gives two findings, of which only the first has a
                // message.
                return Require(!Is(FormKind::Form403) || !HasNoInputTax() || Value() == 0);
            case 105:
            case 108:
                return Require(Value() >= 0);
            case 113:
                return CheckRefundLimit();
            case 114:
                // Without excess credit there is no refund. Otherwise the lower of credit and
                // limit is the ceiling: 800 in box 112 and 500 in box 113 allow up to 500.
                return Require(c_[112] == 0 ? Value() == 0 : Value() <= std::min(c_[112], c_[113]));
            case 115:
                return Require(IsCarriedCreditRight());
            default:
                return;
        }
    }

    void RequireZeroRatedTotal(const QString& PCTS_MODE, const QString& name) {
        // CheckZeroTaxTotal answers true when the totals disagree, the reverse of Check109_SH_REF,
        // hence the negation.
        Require(!CheckZeroTaxTotal(facts_, check_.consolidated, PCTS_MODE, Value()), kRuleFailed,
                "申報書" + name + "與" + name + "不一致，請修改後再行申報。");
    }

    void CheckRefundLimit() {
        const int rate = facts_.rates[kGeneralRate];
        // Negative totals, as after large returns, count as zero and cannot lower the other part
        // of the limit. With 10000 in box 23, 300 in box 47 and a rate of 5, the limit is 500 +
        // 300 = 800.
        const int64_t zeroRated = std::max<int64_t>(c_[23], 0);
        const int64_t assetTax = std::max<int64_t>(c_[47], 0);
        const int64_t limit = PercentOf(zeroRated, rate) + assetTax;

        Require(Value() >= 0);
        if (c_[112] == 0) {
            Require(Value() == 0 || Value() == limit);
            Require(c_[114] == 0 && c_[115] == 0);
        } else if (c_[112] > 0) {
            Require(IsWithinHalfDollar(zeroRated * rate, Value() - assetTax) ||
                    (c_[111] == 0 && Value() >= 0));
        } else {
            // A negative excess credit fails whatever box 113 holds.
            Require(false);
        }
        // Narrows what the branches above let through: unless box 111 is positive, only the exact
        // limit passes, even where zero was accepted before.
        Require(c_[111] > 0 || Value() == limit);
    }

    bool IsCarriedCreditRight() const {
        if (c_[112] == 0) {
            return c_[114] == 0 && Value() == 0;
        }
        // The credit carried on is what the refund leaves: 800 in box 112 less 500 in box 114 is
        // 300. Zero also passes when tax is payable.
        return Value() == c_[112] - c_[114] || (Value() == 0 && c_[111] > 0);
    }

    // The three references are not copies, so what they refer to must outlive the checker.
    const DeclarationFacts& facts_;
    const ColumnCheck& check_;
    const Columns& c_;
    int box_ = 0;
    ColumnFindings findings_;
};

}  // namespace

ColumnFindings CheckDeclarationColumns(const DeclarationFacts& facts, const ColumnCheck& check,
                                       const Columns& columns) {
    return ColumnChecker(facts, check, columns).Run();
}

// Keeps the order of the findings and repeats a code as often as its box failed.
std::vector<int> CodesOf(const ColumnFindings& findings) {
    std::vector<int> codes;
    std::ranges::transform(findings, std::back_inserter(codes), &ColumnFinding::code);
    return codes;
}

// The purchase totals 48 and 49 and their sum in 117 enter no tax computation in ColumnChecker, so
// a failure there leaves the tax unaffected.
bool BearsOnTax(const ColumnFinding& finding) {
    return finding.code != 48 && finding.code != 49 && finding.code != kAllPurchasesColumn;
}

void ShowFindingMessages(const ColumnFindings& findings) {
    for (const ColumnFinding& finding : findings) {
        if (!finding.message.isEmpty()) {
            platform::ShowMessage(finding.message);
        }
    }
}

int Box10Tolerance(bool consolidated) {
    return consolidated ? kWideTolerance : kNarrowTolerance;
}

// Box 74 does not say which rate applies to which part, so only the limits can be tested. With
// 10000 in box 74 and rates of 1 and 5, box 75 may hold 100 to 500, both ends included.
bool IsForeignServiceTaxPlausible(const Columns& columns, const TaxRates& rates) {
    return PercentOf(columns[74], rates[kReinsuranceRate]) <= columns[75] &&
           columns[75] <= PercentOf(columns[74], rates[kFivePercentRate]);
}

}  // namespace rules
