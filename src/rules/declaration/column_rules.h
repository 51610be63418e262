#pragma once

#include <vector>

#include "rules/declaration/boxes.h"
#include "rules/declaration/facts.h"

namespace rules {

/// Codes of findings that are told by their message alone and mark no box.
inline constexpr int kRuleFailed = -9998;
inline constexpr int kBox106NotZero = -9999;

/// One rule that does not hold.
struct ColumnFinding {
    /// The number of the wrong box, or one of the two codes above.
    int code = 0;
    /// For the user, when the box number alone does not tell what is wrong.
    QString message;
};

using ColumnFindings = std::vector<ColumnFinding>;

inline constexpr int kAllColumns = 0;

/// Which rules apply to a declaration.
struct ColumnCheck {
    FormKind kind = FormKind::Form401;
    /// It carries its own tax computation: TOTAL_PAID_MK is not "2".
    bool payable = true;
    /// The business does not use direct deduction: DCRD_MK is not "Y".
    bool proportional = true;
    /// It is a head office's return for all its units: TOTAL_PAID_MK is "1".
    bool consolidated = false;
    /// The one box to check.
    int column = kAllColumns;
};

/// The rules that do not hold, by ascending box. A box may be found more than once. Shows nothing.
ColumnFindings CheckDeclarationColumns(const DeclarationFacts& facts, const ColumnCheck& check,
                                       const Columns& columns);

/// The `code` of each finding.
std::vector<int> CodesOf(const ColumnFindings& findings);

/// Whether a finding holds up a declaration. The gross purchases (48, 49 and their sum) bear on no tax, and
/// 49 falls below 46 wherever returns of assets without credit outweigh the period's purchases of them: their
/// findings are told, but decide nothing.
bool BearsOnTax(const ColumnFinding& finding);

/// Shows the message of each finding that has one.
void ShowFindingMessages(const ColumnFindings& findings);

/// How far box 10 may be off: further on a consolidated return, which sums the roundings of many units.
int Box10Tolerance(bool consolidated);

/// Box 75 lies between the tax on box 74 at the lowest and at the highest rate for foreign services.
bool IsForeignServiceTaxPlausible(const Columns& columns, const TaxRates& rates);

}  // namespace rules
