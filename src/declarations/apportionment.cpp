/*
 * Fills schedule 1 from stored vouchers and builds the formulas that check it. The import runs in
 * stages that depend on each other: voucher tax is summed by line and use, shared tax is split by
 * the ratio, then the column totals and finally the creditable tax are worked out. The checks use
 * the same cell names and the same signed terms of the totals, so imported and typed figures are
 * held to one set of rules. The ratio is the percentage that may not be deducted.
 */
#include "declarations/apportionment.h"

#include <cstdlib>

#include "common/amounts.h"
#include "rules/declaration/settlement.h"
#include "rules/declaration/tolerance.h"
#include "rules/tax_checks.h"

namespace declarations {
namespace {

using rules::ApportionmentCell;
using enum rules::TaxUse;

constexpr int64_t kWhole = 100;
constexpr int kOtherVouchersLine = 37;
/// The line of fixed assets follows that of expenses, as their boxes do.
constexpr int kFixedAssetOffset = 2;

QStringList CellsOf(int line, std::initializer_list<rules::TaxUse> uses) {
    QStringList names;
    for (const rules::TaxUse use : uses) {
        names << ApportionmentCell(line, use);
    }
    return names;
}

// The four cells behind box 51, used by both the import and the check so that the two cannot
// differ.
QStringList CreditableTotals() {
    return CellsOf(45, {TaxableOnly, SharedCreditable}) + CellsOf(47, {TaxableOnly, SharedCreditable});
}

/// Adds the tax of vouchers to the cells that their CREDIT_DED_CD and DEDU_CODE name.
class VoucherTotals {
public:
    void Add(int expenseLine, const platform::SqlRow& voucher, int64_t tax) {
        static const std::map<QString, int> kOffsets = {{"1", 0}, {"2", kFixedAssetOffset}};
        static const std::map<QString, rules::TaxUse> kUses = {
            {"1", TaxableOnly}, {"2", Shared}, {"3", ExemptOnly}};
        const auto offset = kOffsets.find(voucher.Text("CREDIT_DED_CD"));
        const auto use = kUses.find(voucher.Text("DEDU_CODE"));
        if (offset != kOffsets.end() && use != kUses.end()) {
            cells[ApportionmentCell(expenseLine + offset->second, use->second)] += tax;
        }
    }

    ScheduleCells cells = BlankSchedule();
};

ScheduleCells SumVouchers(const QString& ban) {
    static const std::map<QString, int> kLineOfFormat = {{"21", 29}, {"26", 29}, {"25", 33},
                                                         {"22", 37}, {"27", 37}, {"28", 79},
                                                         {"23", 41}, {"24", 41}, {"29", 41}};
    platform::SqlConnection& period = database::dmQAV().dbQavWin;
    VoucherTotals totals;
    // The condition on DEDU_CODE leaves out empty marks and, as SQL compares NULL, missing ones
    // too.
    period.ForEach(
        "SELECT FORMAT_CD, CREDIT_DED_CD, DEDU_CODE, LEVY_TP, SALE_AMT_N12, BUSI_TAX_N10 FROM QAVDB1_BUYSALE "
        "WHERE BAN = ? AND FORMAT_CD BETWEEN '21' AND '29' AND DEDU_CODE <> ''",
        {ban}, [&](const platform::SqlRow& voucher) {
            const auto line = kLineOfFormat.find(voucher.Text("FORMAT_CD"));
            if (line == kLineOfFormat.end()) {
                return;
            }
            int64_t tax = voucher.Int("BUSI_TAX_N10");
            if (line->second == kOtherVouchersLine && tax == 0 && voucher.Text("LEVY_TP") == "1") {
                // The amount includes the tax, which is taken out voucher by voucher.
                tax = rules::TaxInGross(voucher.Int("SALE_AMT_N12"), rules::kStandardRate);
            }
            totals.Add(line->second, voucher, tax);
        });
    // A union takes its column names from the first SELECT, so PT_CRD_PURCHS of the vehicles is
    // read as PRS_TAX. The constant '1' puts them on the expense line. UNION ALL is needed because
    // plain UNION would merge equal rows and lose their tax.
    period.ForEach(
        "SELECT CREDIT_DED_CD, DEDU_CODE, PRS_TAX FROM QAVDB1_AUC_EVIDENCE WHERE BAN = ? "
        "UNION ALL SELECT '1', DEDU_CODE, PT_CRD_PURCHS FROM QAVDB1_MOTOPRS WHERE BAN = ?",
        {ban, ban}, [&](const platform::SqlRow& voucher) {
            totals.Add(kOtherVouchersLine, voucher, voucher.Int("PRS_TAX"));
        });
    // A member of a local object is not moved implicitly on return; without std::move the cells
    // would be copied.
    return std::move(totals.cells);
}

}  // namespace

QStringList ApportionmentCells() {
    QStringList names{kCreditableTaxCell};
    for (const rules::TaxUse use : rules::kTaxUses) {
        for (const int line : kVoucherLines) {
            names << ApportionmentCell(line, use);
        }
        for (const int line : kTotalLines) {
            names << ApportionmentCell(line, use);
        }
    }
    return names;
}

int TotalLineOf(int line) {
    return std::ranges::any_of(rules::TermsOfTotal(45), [line](int term) { return std::abs(term) == line; })
               ? 45
               : 47;
}

int64_t SumDeduColumn(const ScheduleCells& cells, int totalLine, rules::TaxUse use) {
    int64_t sum = 0;
    for (const int term : rules::TermsOfTotal(totalLine)) {
        const int64_t amount = cells.at(ApportionmentCell(std::abs(term), use));
        sum += term < 0 ? -amount : amount;
    }
    return sum;
}

Formulas LineFormulas(const ScheduleCells& cells, int line, int64_t ratio) {
    const QString shared = ApportionmentCell(line, Shared);
    const QString creditable = ApportionmentCell(line, SharedCreditable);
    Formula whole = SumFormula(cells, ApportionmentCell(line, All),
                               CellsOf(line, {TaxableOnly, Shared, ExemptOnly}), "公式:(1)=(2)+(3)+(6) ");
    // Sends the user to a cell of the sum instead of to the sum itself.
    whole.focusCell = ApportionmentCell(line, TaxableOnly);
    // Both sides stay multiplied by 100, so no fraction is lost; the test below allows half a
    // dollar either way. With 101 shared and a ratio of 30, a creditable 71 gives 7070 - 7100 =
    // -30 and passes, while 70 gives 70 and fails.
    const int64_t centsOff = cells.at(shared) * (kWhole - ratio) - cells.at(creditable) * kWhole;
    return {whole,
            SumFormula(cells, shared, CellsOf(line, {SharedCreditable, SharedNotCreditable}),
                       "公式:(3)=(4)+(5) "),
            {2 * std::abs(centsOff) <= kWhole,
             "公式:(4)=(3)x(1-不得扣抵比例) ",
             {shared, creditable},
             creditable}};
}

Formula TotalFormula(const ScheduleCells& cells, int totalLine, rules::TaxUse use) {
    const QString total = ApportionmentCell(totalLine, use);
    Formula formula{
        cells.at(total) == SumDeduColumn(cells, totalLine, use), "縱項合計欄計算有誤!!", {total}, total};
    // The column over all uses shows the hint of the box on form 403. The result of FindBox is
    // dereferenced unchecked, so `totalLine` must be a box of that form.
    if (use == All) {
        formula.text = rules::FindBox(rules::FormKind::Form403, totalLine)->hint;
    }
    for (const int term : rules::TermsOfTotal(totalLine)) {
        formula.cells << ApportionmentCell(std::abs(term), use);
    }
    return formula;
}

Formula CreditableTaxFormula(const ScheduleCells& cells) {
    return SumFormula(cells, kCreditableTaxCell, CreditableTotals(), "公式:51=(1)+(2)+(3)+(4) ");
}

ScheduleCells ImportApportionment(const QString& ban, int64_t ratio) {
    ScheduleCells cells = SumVouchers(ban);
    for (const int line : kVoucherLines) {
        const auto cell = [&](rules::TaxUse use) -> int64_t& {
            return cells.at(ApportionmentCell(line, use));
        };
        cell(SharedCreditable) = rules::PercentOf(cell(Shared), kWhole - ratio);
        // Taken as the remainder, not as a second percentage, so rounding cannot break
        // (3)=(4)+(5): of 101 shared with 71 creditable, 30 remain.
        cell(SharedNotCreditable) = cell(Shared) - cell(SharedCreditable);
        cell(All) = cell(TaxableOnly) + cell(Shared) + cell(ExemptOnly);
    }
    // Totals wait until each voucher line is split, because they also cover the split columns and
    // the sum over all uses.
    for (const int line : kTotalLines) {
        for (const rules::TaxUse use : rules::kTaxUses) {
            cells[ApportionmentCell(line, use)] = SumDeduColumn(cells, line, use);
        }
    }
    cells[kCreditableTaxCell] = SumOfCells(cells, CreditableTotals());
    return cells;
}

}  // namespace declarations
