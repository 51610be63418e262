#pragma once

#include <map>
#include <optional>
#include <vector>

#include "database/applicants.h"

// What the two direct-deduction schedules of form 403 share. They live in one row.
namespace declarations {

inline constexpr char kScheduleTable[] = "QAVDB1_DEDUCT";

/// Whose schedule is being keyed.
struct ScheduleOwner {
    database::TBanRec business;
    int FLG_TMS = 0;
    /// The non-deductible ratio in percent.
    int64_t ratio = 0;

    /// Of the row in kScheduleTable.
    platform::SqlRow Key() const { return {{"BAN", business.BAN}, {"FLG_TMS", FLG_TMS}}; }
    /// The business and its way of filing, for the top of the screen.
    QString ApplicantLine() const;
};

/// Amounts by column name.
using ScheduleCells = std::map<QString, int64_t>;

/// One formula of a schedule, as tested on the present amounts.
struct Formula {
    bool holds = true;
    QString text;
    /// The cells that it involves, and the one to go back to.
    QStringList cells;
    QString focusCell;
};

using Formulas = std::vector<Formula>;

int64_t SumOfCells(const ScheduleCells& cells, const QStringList& columns);

/// That `total` is the sum of `parts`.
Formula SumFormula(const ScheduleCells& cells, const QString& total, const QStringList& parts,
                   const QString& text);

/// Every amount of both schedules; nothing when the row does not exist.
std::optional<ScheduleCells> LoadSchedule(const ScheduleOwner& owner);

/// Every amount of both schedules, at 0.
ScheduleCells BlankSchedule();

/// Stores these cells and the owner's ratio. The other cells stay as they are stored now, or start at 0.
void SaveSchedule(const ScheduleOwner& owner, const ScheduleCells& cells);

/// The ratio to work with: the user chooses when the stored one differs from the owner's.
int64_t ChooseRatio(const ScheduleOwner& owner);

}  // namespace declarations
