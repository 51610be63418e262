/*
 * Holds what the direct-deduction schedule screens share: a header with the business, period and
 * ratio, a grid with one amount box per column, and the panel's load, save and delete hooks.
 * Amounts travel from LoadSchedule through ShowCells into the boxes, and back through Cells into
 * SaveSchedule. Before a save the derived class's formulas are tested, but the user may store a
 * failing row all the same.
 */
#include "declarations/ui/schedule_form.h"

#include <QScopedValueRollback>

#include "declarations/entry_prompts.h"
#include "declarations/ui/return_form.h"
#include "platform/prompter.h"

namespace declarations {

using namespace widgets;

// The base class is initialised first, so it reads the title and help before `texts` is moved into
// the member.
ScheduleForm::ScheduleForm(ScheduleOwner owner, Texts texts)
    : EntryForm({.title = texts.title, .help = texts.help, .actions = SingleRowActions()}),
      owner_(std::move(owner)),
      texts_(std::move(texts)) {
    auto* header = new RuledGrid(Body());
    header->SetWidths({1, 0, 0, 0, 0});
    header->AddValue({0, 0}, "lbApplyer")->setText(owner_.ApplicantLine());
    header->AddHeading({0, 1}, "所屬年月份")->setWordWrap(false);
    QLabel* period = header->AddValue({0, 2}, "mskGDATAYM");
    period->setText(WorkPeriodText());
    period->setWordWrap(false);
    header->AddHeading({0, 3}, "不得扣抵比例(%)")->setWordWrap(false);
    ratio_ = header->AddValue({0, 4}, "edDeduRate");
    AddToBody(header);
    grid_ = new RuledGrid(Body());
    AddToBody(grid_);
    WarnInStatusBar();
    ConnectPanel();
}

AmountBox& ScheduleForm::AddCell(const RuledGrid::Cell& cell, Field field, const QString& mark) {
    // The name is copied out first because the field is then moved into the box.
    const QString column = field.name;
    return *(cells_[column] = grid_->AddBox(cell, std::move(field), {}, mark));
}

void ScheduleForm::Open() {
    // The ratio goes into owner_ before the panel opens, since later saves pass that same owner to
    // SaveSchedule.
    owner_.ratio = ChooseRatio(owner_);
    ratio_->setText(QString::number(owner_.ratio));
    Panel().Open(database::dmQAV().dbQavWin, {.table = kScheduleTable, .fixed = owner_.Key()});
}

void ScheduleForm::ConnectPanel() {
    TRDXKernel& panel = Panel();
    const auto showOwnCells = [this](const ScheduleCells& cells) {
        ShowCells(cells);
        // ShowCells has just kept the whole set in unseen_. Clearing it here means that after a
        // load or a clear, the next save carries only the columns that have a box.
        unseen_.clear();
    };
    // The lambda is copied into both hooks because they outlive this method. A schedule that is
    // not stored yet appears blank.
    panel.AfterResetData = [=, this] { showOwnCells(LoadSchedule(owner_).value_or(BlankSchedule())); };
    panel.AfterClear = [=] { showOwnCells(BlankSchedule()); };
    panel.BeforeAppend = [this] { return ConfirmSave(true); };
    panel.BeforeUpdate = [this] { return ConfirmSave(false); };
    panel.DoDBSave = [this] {
        SaveSchedule(owner_, Cells());
        platform::MsgInfo(texts_.saved);
    };
    panel.BeforeDelete = [this] {
        return platform::MsgYesNoDestructive(texts_.deleteWarning, kWarningCaption);
    };
    panel.AfterDelete = [] { platform::MsgInfo(kDeletedText); };
}

ScheduleCells ScheduleForm::Cells() const {
    // The boxes overwrite what was kept. If ShowCells last received columns A and B and only A has
    // a box, A is read from the screen and B goes on as received.
    ScheduleCells cells = unseen_;
    for (const auto& [column, box] : cells_) {
        cells[column] = box->Integer();
    }
    return cells;
}

void ScheduleForm::ShowCells(const ScheduleCells& cells) {
    // The flag returns to its former value on every way out, including an exception from the
    // lookup below.
    const QScopedValueRollback showing(showing_, true);
    unseen_ = cells;
    for (const auto& [column, box] : cells_) {
        // `cells` must have an entry for each box, as `at` throws for a missing column.
        box->Show(cells.at(column));
        box->SetHighlighted(false);
    }
}

std::optional<Formula> ScheduleForm::Highlight(const Formulas& formulas) {
    for (const Formula& formula : formulas) {
        for (const QString& column : formula.cells) {
            Cell(column).SetHighlighted(!formula.holds);
        }
        // Stopping here keeps a later formula that holds from removing the colour of a cell it
        // shares with the failing one.
        if (!formula.holds) {
            return formula;
        }
    }
    return std::nullopt;
}

bool ScheduleForm::AskToCorrect(const Formulas& formulas) {
    const std::optional<Formula> failed = Highlight(formulas);
    // When all formulas hold, nothing is asked and the result is false.
    const bool goesBack = failed && platform::MsgYesNo(MismatchText(failed->text));
    if (goesBack) {
        Cell(failed->focusCell).Focus();
    }
    return goesBack;
}

bool ScheduleForm::HasFocusIn(const QStringList& columns) const {
    return std::ranges::any_of(columns, [this](const QString& column) { return Cell(column).Focused(); });
}

bool ScheduleForm::ConfirmSave(bool adding) {
    // Both schedules live in the one row of the business and sequence, which an append writes over.
    if (!ConfirmStoring("附表", adding, LoadSchedule(owner_).has_value())) {
        return false;
    }
    // The formulas are tested only after the user has agreed to store. The failing one stays in
    // the status bar while the question is open.
    const std::optional<Formula> failed = Highlight(FormulasToSave());
    if (!failed) {
        return true;
    }
    ShowStatus(StatusKind::Error, failed->text);
    return platform::MsgYesNoDestructive("應納稅額欄項計算有誤,是否強迫存檔？");
}

bool ScheduleForm::CloseQuery() {
    return platform::MsgYesCancel(texts_.closeQuestion);
}

}  // namespace declarations
