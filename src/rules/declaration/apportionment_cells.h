#pragma once

#include <QString>
#include <array>

namespace rules {

/// The columns (1) to (6) of schedule 1, which splits input tax by what the purchase was for.
enum class TaxUse { All, TaxableOnly, Shared, SharedCreditable, SharedNotCreditable, ExemptOnly };

inline constexpr std::array kTaxUses = {TaxUse::All,
                                        TaxUse::TaxableOnly,
                                        TaxUse::Shared,
                                        TaxUse::SharedCreditable,
                                        TaxUse::SharedNotCreditable,
                                        TaxUse::ExemptOnly};

/// The column of QAVDB1_DEDUCT that holds this part of an input-tax box of form 403.
QString ApportionmentCell(int box, TaxUse use);

}  // namespace rules
