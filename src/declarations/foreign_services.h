#pragma once

#include "declarations/schedule.h"
#include "rules/declaration/facts.h"

// Schedule 2: the tax on services bought from abroad, by their use and their rate.
namespace declarations {

/// The totals, boxes 74 and 76 of form 403, and the payments for taxable business, on which nothing is due.
inline constexpr char kPaymentsCell[] = "IM_SERV_PRS_AMT";
inline constexpr char kTaxPayableCell[] = "IM_SRV_PYBL_TAX";
inline constexpr char kTaxableUseCell[] = "MJTXL_IM_SRV_AMT";

/// The cells of one rate: the payments for exempt and for shared use, and the tax on each.
struct ForeignServiceLine {
    int rateCode;
    const char* exemptAmount;
    const char* sharedAmount;
    const char* exemptTax;
    const char* sharedTax;
};

inline constexpr std::array<ForeignServiceLine, 3> kForeignServiceLines = {{
    {rules::kReinsuranceRate, "MJXMP_IM_SRV_AMT", "SJXMP_IM_SRV_AMT", "MJXMP_IM_SRV_TAX", "SJXMP_IM_SRV_TAX"},
    {rules::kCoreFinanceRate, "MJXMP_IM_SRV_B_AMT", "SJXMP_IM_SRV_E_AMT", "MJXMP_IM_SRV_H_TAX",
     "SJXMP_IM_SRV_K_TAX"},
    {rules::kFivePercentRate, "MJXMP_IM_SRV_C_AMT", "SJXMP_IM_SRV_F_AMT", "MJXMP_IM_SRV_I_TAX",
     "SJXMP_IM_SRV_L_TAX"},
}};

/// The cells that add up to each of the two totals.
QStringList PaymentParts();
QStringList TaxPayableParts();

/// The names of all its cells.
QStringList ForeignServiceCells();

/// In the order in which they are told.
Formulas ForeignServiceFormulas(const ScheduleCells& cells, int64_t ratio, const rules::TaxRates& rates);

}  // namespace declarations
