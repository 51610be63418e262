/*
 * Names the cells of schedule 2 and builds its checks from the table of rates,
 * kForeignServiceLines. The lists of parts serve both the cell names and the sums, so a rate added
 * to the table reaches them all.
 */
#include "declarations/foreign_services.h"

#include <cstdlib>

#include "rules/declaration/tolerance.h"

namespace declarations {

QStringList PaymentParts() {
    QStringList parts{kTaxableUseCell};
    for (const ForeignServiceLine& line : kForeignServiceLines) {
        parts << line.exemptAmount << line.sharedAmount;
    }
    return parts;
}

QStringList TaxPayableParts() {
    QStringList parts;
    for (const ForeignServiceLine& line : kForeignServiceLines) {
        parts << line.exemptTax << line.sharedTax;
    }
    return parts;
}

QStringList ForeignServiceCells() {
    return QStringList{kPaymentsCell, kTaxPayableCell} + PaymentParts() + TaxPayableParts();
}

Formulas ForeignServiceFormulas(const ScheduleCells& cells, int64_t ratio, const rules::TaxRates& rates) {
    // A tax may be a dollar off. Ratio and rate are both in percent.
    constexpr int64_t kDollar = 10000;
    Formulas formulas{SumFormula(cells, kPaymentsCell, PaymentParts(), "公式:(1)=(2)+(3)+(4) ")};
    for (const ForeignServiceLine& line : kForeignServiceLines) {
        // The tax on exempt use takes the rate alone; the ratio matters only for shared use below.
        const int64_t off =
            rules::PercentOf(cells.at(line.exemptAmount), rates.at(line.rateCode)) - cells.at(line.exemptTax);
        formulas.push_back({std::abs(off) <= 1,
                            "公式:(6)=(2)*稅率 ",
                            {line.exemptAmount, line.exemptTax},
                            line.exemptAmount});
    }
    // A second loop, because the formulas are told in order: (6) for each rate before (7) for the
    // first.
    for (const ForeignServiceLine& line : kForeignServiceLines) {
        // Staying in ten-thousandths of a dollar avoids rounding. For 1000 at a ratio of 30 and a
        // rate of 5, the product is 150000: a tax of 16 is off by 10000 and passes, 17 is off by
        // 20000 and fails.
        const int64_t off = cells.at(line.sharedAmount) * ratio * rates.at(line.rateCode) -
                            cells.at(line.sharedTax) * kDollar;
        formulas.push_back({std::abs(off) <= kDollar,
                            "公式:(7)=(3)*不得扣抵比例*稅率 ",
                            {line.sharedAmount, line.sharedTax},
                            line.sharedAmount});
    }
    formulas.push_back(SumFormula(cells, kTaxPayableCell, TaxPayableParts(), "公式:(5)=(6)+(7) "));
    return formulas;
}

}  // namespace declarations
