#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <span>

// The annual adjustment of a business with taxable and exempt sales: the year's monthly figures give the
// year's non-deductible ratio, and from it the tax still owed (positive) or to be refunded (negative).
namespace rules {

enum class AdjustmentMethod { Direct, Proportional };

/// The code of a business's DCRD_MK on the adjustment sheets: "Y" gives "0", "N" gives "1", anything else "".
QString DcrdMarkToCode(QStringView DCRD_MK);

/// The method of a business whose DCRD_MK is "Y" or "N".
std::optional<AdjustmentMethod> MethodOfMark(QStringView DCRD_MK);

/// "0" or "1", as in QAVDB1_ADJU_TAX and the adjustment file.
QString CodeOf(AdjustmentMethod method);

/// The figures of one month, or their sums.
struct AdjustmentAmounts {
    int64_t TXL_S_AMT = 0;
    int64_t ZTX_S_AMT = 0;
    int64_t XMP_S_AMT = 0;
    int64_t SP_TAX_S_AMT = 0;
    int64_t RATIO_CRD_PURCHS = 0;
    int64_t PT_CRD_PURCHS = 0;
    int64_t BUY_SERV_PRS_TAX = 0;
    int64_t MJTXL_PT_CRD = 0;
    int64_t SJXMP_FAX = 0;
    int64_t SJXMP_BUY_SRV_TAX = 0;
    int64_t BUY_SRV_AMT = 0;
    int64_t BUY_SRV_PYBL_TAX = 0;
};

/// One amount with its name in the table and in the file.
struct AdjustmentColumn {
    const char* name;
    int64_t AdjustmentAmounts::*amount;
};

/// The columns of a method's sheet in the order of their letters: A to J (direct) or A to H (proportional).
std::span<const AdjustmentColumn> AdjustmentColumns(AdjustmentMethod method);

/// Direct deduction: E - (F + G x (1 - ratio)) + (H + I x ratio x 5 %) - J. The ratio is in percent.
int64_t CalcAdjustTaxA(int ratio, const AdjustmentAmounts& sums);

/// Proportional method: F - E x (1 - ratio) + G x ratio - H.
int64_t CalcAdjustTaxB(int ratio, const AdjustmentAmounts& sums);

/// The sums of a year and what follows from them.
struct TAdjuTax {
    AdjustmentAmounts sums;
    int NoCreditRate = 0;
    int64_t AdjTax = 0;
};

TAdjuTax CalcAdjuTax(AdjustmentMethod method, const AdjustmentAmounts& sums);

}  // namespace rules
