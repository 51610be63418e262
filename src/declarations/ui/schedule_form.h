#pragma once

#include <map>

#include "declarations/schedule.h"
#include "declarations/ui/ruled_grid.h"
#include "widgets/form/entry_form.h"

namespace declarations {

/// The screen of a direct-deduction schedule. A derived class adds its cells and calls Open.
class ScheduleForm : public widgets::EntryForm {
public:
    const ScheduleOwner& Owner() const { return owner_; }
    AmountBox& Cell(const QString& column) const { return *cells_.at(column); }

protected:
    struct Texts {
        QString title;
        widgets::HelpTopic help;
        QString saved;
        /// That the other schedule goes with the row.
        QString deleteWarning;
        QString closeQuestion;
    };

    ScheduleForm(ScheduleOwner owner, Texts texts);

    RuledGrid& Grid() const { return *grid_; }
    /// `field.name` is the cell's column.
    AmountBox& AddCell(const RuledGrid::Cell& cell, widgets::Field field, const QString& mark = {});
    /// Settles the ratio and shows the stored row.
    void Open();

    ScheduleCells Cells() const;
    /// Amounts that have no cell here are stored with the next save, unless the row is loaded again before.
    void ShowCells(const ScheduleCells& cells);
    /// The screen is being filled, so totals must not follow their parts.
    bool IsShowing() const { return showing_; }

    /// Colours the cells of each formula up to the first that fails, and returns that one.
    std::optional<Formula> Highlight(const Formulas& formulas);
    /// The same, and asks whether to go back to the failing formula. True when the user does.
    bool AskToCorrect(const Formulas& formulas);
    /// Whether the focus is on one of these cells.
    bool HasFocusIn(const QStringList& columns) const;

    /// What a save tests, and the user may force.
    virtual Formulas FormulasToSave() const = 0;
    bool CloseQuery() override;

private:
    void ConnectPanel();
    bool ConfirmSave(bool adding);

    ScheduleOwner owner_;
    Texts texts_;
    RuledGrid* grid_ = nullptr;
    QLabel* ratio_ = nullptr;
    std::map<QString, AmountBox*> cells_;
    ScheduleCells unseen_;
    bool showing_ = false;
};

}  // namespace declarations
