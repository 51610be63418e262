#pragma once

#include <optional>

#include "database/applicants.h"
#include "rules/declaration/stored_returns.h"

// The rules for keying the rows of the annual adjustment. A sheet always ends with the work period.
namespace declarations {

inline constexpr char kAdjustmentTable[] = "QAVDB1_ADJU_TAX";

/// A business adjusts by one method only, so opening a sheet drops the rows of the other. Those were keyed by
/// hand, and a mark changed by mistake must not cost them: they go only when the user agrees. False when they
/// stay, and the sheet is then not to open.
bool DropOtherMethodRows(const QString& ban, rules::AdjustmentMethod method);

/// The dates of one row as they are typed. Each check gives its message, or nothing when it passes.
struct AdjustmentDates {
    QString DATA_BG_YR;
    QString DATA_BG_MM;
    QString BEGIN_DATE;
    QString DATA_YR;
    QString DATA_MM;

    QString BeginPeriod() const { return DATA_BG_YR + DATA_BG_MM; }

    QString CheckBeginYear() const;
    QString CheckBeginMonth() const;
    QString CheckOpeningDate() const;
    QString CheckDataMonth() const;
    /// The row's month lies between the first month and the work period.
    QString CheckOrder() const;
};

/// What has to change in the sheet's other rows so that all name the same opening date and first month.
class SheetAlignment {
public:
    /// Asks the user about each change; nothing when one is declined, and the row is then not to be saved.
    static std::optional<SheetAlignment> ConfirmAdjuBeginPeriod(const QString& ban,
                                                                rules::AdjustmentMethod method,
                                                                const AdjustmentDates& dates);

    /// Belongs in the transaction that saves the row.
    void Apply() const;

private:
    SheetAlignment(rules::AdjustmentRows rows, AdjustmentDates dates)
        : rows_(std::move(rows)), dates_(std::move(dates)) {}

    rules::AdjustmentRows rows_;
    AdjustmentDates dates_;
    bool setsOpeningDate_ = false;
    bool deletesEarlierRows_ = false;
    bool setsBeginPeriod_ = false;
};

}  // namespace declarations
