#pragma once

#include "rules/declaration/adjustment.h"

// The wording that the adjustment sheets have both on the screen and on paper.
namespace declarations {

inline constexpr char kYearRatioFormula[] = "計算公式：(C+D)/(A+B+C+D)";

QString AdjustmentTitle(rules::AdjustmentMethod method);
QString AdjustmentFormula(rules::AdjustmentMethod method);

/// The letter by which the formulas name the column at `index` of `rules::AdjustmentColumns`.
QString AdjustmentLetter(int index);

/// Broken into lines for the head of a narrow column.
QString AdjustmentHeading(rules::AdjustmentMethod method, const rules::AdjustmentColumn& column);
/// The same on one line.
QString AdjustmentCaption(rules::AdjustmentMethod method, const rules::AdjustmentColumn& column);

}  // namespace declarations
