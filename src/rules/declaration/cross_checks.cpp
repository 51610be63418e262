/*
 * Holds single boxes of a declaration against the invoice statistics and the annual adjustment
 * tax. The boolean checks compare one declared amount with sums from `DeclarationFacts`, and their
 * sense differs: `CheckZeroTaxTotal` gives true on a difference, the others give true when the box
 * holds. The three text checks of boxes 105 and 109 share `ClaimCheck`, which works out the
 * expected figures once, drops messages for returns that are not checked and gathers the rest. An
 * empty text therefore means either agreement or a return outside the check.
 */
#include "rules/declaration/cross_checks.h"

#include <cstdlib>

#include "common/log.h"
#include "rules/tax_checks.h"

namespace rules {
namespace {

// The same selection fills box 109 in `BuildDeclarationFromStat`; change both together, or a
// declaration built from the statistics would miss its own check.
const database::StatFilter kTouristRefunds = {{"98"}, "1"};

/// `pattern` with the amounts in place of %1, %2 ...
template <typename... Amounts>
QString Filled(const QString& pattern, Amounts... amounts) {
    // One call of `arg` fills all markers, so a marker may occur twice in a pattern, as %3 does in
    // the sales tax log.
    return pattern.arg(QString::number(amounts)...);
}

// Compares exactly, without tolerance, and only with the business's own statistics, leaving its
// branches out. The result is the same whether or not the comparison is logged.
bool EqualsStatistics(const DeclarationFacts& facts, int box, int64_t tax,
                      const database::StatFilter& filter) {
    const int64_t expected = facts.own.Sum(filter).TAX;
    if (facts.logComparisons) {
        const QString relation = tax == expected ? "=" : "<>";
        common::WriteLog(
            Filled("進項稅額檢核:%1欄稅額[%2] " + relation + " (B2B稅額總合[%3])", box, tax, expected));
    }
    return tax == expected;
}

/// The common ground of the three checks of boxes 105 and 109.
class ClaimCheck {
public:
    // Reads the refunds from the business's own statistics, even for a consolidated claim.
    // `applies_` is true for a consolidated claim or for a business whose PAID_MK is "0";
    // otherwise `AddIf` stays silent.
    ClaimCheck(const DeclarationFacts& facts, const AdjustmentClaim& claim)
        : refund(facts.own.Sum(kTouristRefunds).REAMT),
          hasRefund(facts.own.Has(kTouristRefunds)),
          adjustment(std::abs(claim.fAdjuTax)),
          applies_(claim.consolidated || facts.business.PAID_MK == "0"),
          // A head office's box 109 holds its branches' refunds too, so its own do not decide.
          ownRefundDecides_(!facts.business.HEAD_BAN.isEmpty() || facts.business.PAID_MK != "1"),
          box109_(claim.f109) {}

    // Gives false whatever box 109 holds when the business's own refunds do not decide.
    bool Box109Misses(int64_t expected) const { return ownRefundDecides_ && box109_ != expected; }
    // A credit from the adjustment is claimed in box 109 on top of the refunds: with refunds of
    // 300 and an adjustment of -500, box 109 must be 800. A negative refund sum is never reported
    // here.
    bool Box109MissesBoth() const { return refund >= 0 && Box109Misses(refund + adjustment); }

    // Each message brings its own leading line break, so several can be joined and the caller can
    // append the text to a heading.
    void AddIf(bool wrong, const QString& message) {
        if (wrong && applies_) {
            text_ += "\r\n" + message;
        }
    }
    bool Applies() const { return applies_; }
    const QString& Text() const { return text_; }

    // The public members are const, so all branches of a check compare with the same figures.
    const int64_t refund;
    const bool hasRefund;
    /// Without its sign.
    const int64_t adjustment;

private:
    bool applies_;
    // False only where PAID_MK is "1" and HEAD_BAN is empty.
    bool ownRefundDecides_;
    int64_t box109_;
    QString text_;
};

}  // namespace

// Gives false, meaning nothing to report, for a business outside the check, so false does not
// prove that the totals agree.
bool CheckZeroTaxTotal(const DeclarationFacts& facts, bool consolidated, const QString& PCTS_MODE,
                       int64_t declared) {
    if (facts.business.PAID_MK != "1" || facts.business.TOHEAD_MK == "N") {
        return false;
    }
    // A consolidated return must match the sum over all units, a single return only the business's
    // own share.
    const database::Statistics& statistics = consolidated ? facts.group : facts.own;
    return declared != statistics.Sum({.formats = {"ZT"}, .PCTS_MODE = PCTS_MODE, .otherFormats = true}).ZAMT;
}

// A lower bound, not an equality: box 109 may also hold an adjustment credit, so with refunds of
// 300 both 300 and 800 pass, while 299 fails.
bool Check109_SH_REF(const DeclarationFacts& facts, int64_t box109) {
    return box109 >= facts.group.Sum(kTouristRefunds).REAMT;
}

bool CheckSalesTaxTotal(const DeclarationFacts& facts, int64_t declared) {
    const int rate = facts.rates[kGeneralRate];
    const int64_t b2bTax = facts.own.Sum({.formats = {"35"}, .LEVY_TP = "1", .INCLUDE_TAX = ""}).TAX;
    const int64_t b2cSales = facts.own.Sum({.formats = {"35"}, .LEVY_TP = "1", .INCLUDE_TAX = "1"}).SAMT;
    // The tax is taken out of the summed gross sales, not invoice by invoice. At a rate of 5,
    // gross sales of 10,500 hold 500 of tax; with 1,000 of B2B tax, the declared tax must reach
    // 1,500.
    const int64_t b2cTax = TaxInGross(b2cSales, rate);
    const bool covered = declared >= b2bTax + b2cTax;
    if (facts.logComparisons) {
        const QString relation = covered ? ">=" : "<";
        // The rate is a whole percentage, so 5 is shown as 0.05 in the logged formula.
        const QString fraction = QString::number(rate / 100.0);
        common::WriteLog(Filled("銷項稅額檢核:稅額[%1] " + relation + " (B2B稅額[%2]+B2C稅額[%3]=[%4]) " +
                                    "(ps:B2C稅額[%3]=B2C總銷售額[%5]*(" + fraction + "/(1+" + fraction +
                                    ")))",
                                declared, b2bTax, b2cTax, b2bTax + b2cTax, b2cSales));
    }
    return covered;
}

bool CheckInputTaxField18(const DeclarationFacts& facts, int64_t tax) {
    return EqualsStatistics(facts, 18, tax, {{"33"}});
}

// CREDIT_DED_CD "1" keeps to creditable expenses; the tax on fixed assets from the same vouchers,
// code "2", belongs in box 35.
bool CheckInputTaxField33(const DeclarationFacts& facts, int64_t tax) {
    return EqualsStatistics(facts, 33, tax, {.formats = {"25"}, .CREDIT_DED_CD = "1"});
}

// The sign of the adjustment tax picks the box: tax to pay (or zero) belongs in box 105, a credit
// in box 109, with box 105 at zero. While the tax is not negative, box 109 goes unchecked here.
QString Check109And105WithAdjuTaxAndRefundTotal(const DeclarationFacts& facts, const AdjustmentClaim& claim) {
    ClaimCheck check(facts, claim);
    if (claim.fAdjuTax >= 0) {
        check.AddIf(
            claim.f105 != claim.fAdjuTax,
            Filled("[105欄]金額(%1)應與稅額調整表之調整稅額值( %2 )相同！", claim.f105, claim.fAdjuTax));
    } else {
        check.AddIf(claim.f105 != 0, "[105欄]金額應為零！");
        check.AddIf(check.Box109MissesBoth(), Filled("[109欄]金額(%1)應為稅額調整表之調整稅額值( %2 )！",
                                                     std::abs(claim.f109), check.adjustment));
    }
    return check.Text();
}

// Follows the same split by sign as the entry form's check, but also holds box 109 against the
// refunds alone when the adjustment gives no credit. With refunds of 300, box 109 must be 300
// then, and 800 if the adjustment is -500.
QString Check109And105FromT07_T04(const DeclarationFacts& facts, const AdjustmentClaim& claim) {
    ClaimCheck check(facts, claim);
    if (claim.fAdjuTax >= 0) {
        check.AddIf(claim.f105 != claim.fAdjuTax,
                    Filled(R"(--- 403申報書[105欄]金額(%1)應與"稅額調整表"之調整稅額值( %2 )相同！)",
                           claim.f105, claim.fAdjuTax));
        check.AddIf(check.Box109Misses(check.refund),
                    Filled("--- 403申報書[109欄]金額(%1)應與T04之外籍旅客值( %2 )相同！",
                           std::abs(claim.f109), std::abs(check.refund)));
    } else {
        check.AddIf(claim.f105 != 0, "--- 403申報書[105欄]金額應為零！");
        check.AddIf(
            check.Box109MissesBoth(),
            Filled(
                R"(--- 403申報書[109欄]金額(%1)應為T04之外籍旅客值( %2 )與"稅額調整表"之調整稅額值( %3 )之加總！)",
                std::abs(claim.f109), check.refund, check.adjustment));
    }
    return check.Text();
}

QString Chk109And105WithT07_T04(const DeclarationFacts& facts, const AdjustmentClaim& claim,
                                AdjustmentFile file) {
    ClaimCheck check(facts, claim);
    // Comes before any comparison, since a file that cannot be read gives no figures to compare. A
    // return outside the check passes on and ends with an empty text, because `AddIf` drops its
    // messages.
    if (file == AdjustmentFile::Malformed && check.Applies()) {
        return "---稅額調整表資料檔(" + facts.business.BAN + "T07)的內容格式有誤,請確認!";
    }
    const bool hasFile = file == AdjustmentFile::Present;
    // A nonzero box 105 counts as owing tax even if the adjustment gives none, so that the
    // mismatch is found in the branches below.
    const bool owesTax = claim.f105 != 0 || claim.fAdjuTax > 0;
    const QString refundMessage = Filled(
        R"([109欄]金額(%1)有誤。因為109欄的金額需等於"外籍旅客小額退稅稅資料彙總表"檔之合計值( %2 )。)",
        claim.f109, check.refund);

    // The branches exclude one another and their order matters: owed tax is settled first, so the
    // later ones can take the adjustment as a credit or zero and box 105 as zero.
    if (owesTax && !hasFile) {
        check.AddIf(claim.f105 > 0, Filled(R"([105欄]金額(%1)大於 0, 但"稅額調整表"資料檔不存在，)"
                                           R"(請確認"稅額調整表"資料檔是否與申報書資料檔在相同路徑下。)",
                                           claim.f105));
    } else if (owesTax) {
        check.AddIf(claim.f105 != claim.fAdjuTax,
                    Filled(R"([105欄]金額(%1) 應等於"稅額調整表"之調整稅額值( %2 )。)", claim.f105,
                           check.adjustment));
        check.AddIf(check.Box109Misses(check.refund), refundMessage);
    } else if (hasFile && check.hasRefund) {
        // With both sources at hand box 109 must hold their sum: refunds of 300 and an adjustment
        // of -500 make 800.
        check.AddIf(
            claim.f109 != check.refund + check.adjustment,
            Filled(
                R"([109欄]金額( %1 )有誤。因為109欄的金額需為"外籍旅客小額退稅稅資料彙總表"檔之合計值( %2 ))"
                R"(與"稅額調整表"檔之調整稅額值( %3 )的總合。)",
                claim.f109, check.refund, check.adjustment));
    } else if (hasFile) {
        check.AddIf(claim.f109 != check.adjustment,
                    Filled(R"([109欄]金額(%1)有誤。因為109欄的金額需等於"稅額調整表"檔之調整稅額值( %2 )。)",
                           claim.f109, check.adjustment));
    } else if (check.hasRefund) {
        check.AddIf(check.Box109Misses(check.refund), refundMessage);
    } else {
        // Neither source exists, so nothing can justify an amount in box 109.
        check.AddIf(
            check.Box109Misses(0),
            Filled(
                R"(若"外籍旅客小額退稅稅資料彙總表"檔與"稅額調整表"檔皆無，則[109欄]的金額( %1 )需等於 0。)",
                claim.f109));
    }
    return check.Text();
}

}  // namespace rules
