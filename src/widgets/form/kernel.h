#pragma once

#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "database/row_source.h"
#include "widgets/form/data_control.h"
#include "widgets/form/kernel_events.h"

namespace widgets {

class FormKeyboard;

/// Turns the entry controls inside it into a record form over a list of rows: it loads, checks and saves
/// them, and runs the ten actions for the keys and the buttons. A kernel inside another keeps its own
/// controls. Screens get one, with everything around it, from EntryForm.
class TRDXKernel : public QWidget, public KernelOptions, public KernelEvents {
public:
    explicit TRDXKernel(QWidget* parent = nullptr);
    ~TRDXKernel() override;

    /// Opens the rows, in place of any opened before, and shows the first. Call it once the controls exist.
    void Open(platform::SqlConnection& connection, database::RowQuery query);
    /// Lets go of the rows and clears the controls.
    void Close();
    /// Reads the rows anew after they were changed behind the kernel's back, and shows the current one.
    void Refresh();

    bool Active() const { return rows_ != nullptr; }
    /// Throws unless active. After moving or filtering it outside a hook, call ResetData.
    database::RowSource& Rows() const;
    int RecordCount() const { return rows_ ? rows_->Count() : 0; }
    bool IsEmpty() const { return RecordCount() == 0; }
    /// From 0; -1 without a row.
    int RecNo() const { return rows_ ? rows_->Index() : -1; }
    /// Shows that row, between BeforeScroll and AfterScroll.
    void SetRecNo(int index);
    /// There is no row before, or after, the current one.
    bool Bof() const;
    bool Eof() const;
    /// The stored value of the current row; empty without a row or such a column.
    QString GetFieldText(const QString& column) const;
    /// The current row, or a blank one, with what the controls hold now.
    platform::SqlRow EnteredRow(bool isNew = true) const;

    /// Loads the controls from the current row.
    void ResetData();
    /// Empties the controls, without any hook.
    void ClearData();
    /// The controls have been cleared, and no row has been loaded since.
    bool InClear() const { return inClear_; }
    bool IsLoading() const { return loading_; }
    /// The bound and unbound entry controls, in tab order.
    std::vector<DataControl*> Controls() const;
    /// The first control of a column, or with that object name; null when there is none.
    DataControl* FindControl(const QString& columnOrName) const;
    /// The same for a control that must exist.
    DataControl& Control(const QString& columnOrName) const;

    /// Runs the checks, reporting each failure; true at the first that stands.
    bool HasError();

    // The actions; each is true when it was done. A hook may call them, e.g. to carry out an append as an
    // update.
    bool DBAppend();
    /// While the list is empty, the row is inserted.
    bool DBUpdate();
    bool DBDelete();
    bool DBClear();
    bool DBShow();
    bool DBClearShow() { return inClear_ ? DBShow() : DBClear(); }
    bool DBQuery();
    bool DBFirst() { return Scroll(TRDXStateType::csttFirst); }
    bool DBPrior() { return Scroll(TRDXStateType::csttPrior); }
    bool DBNext() { return Scroll(TRDXStateType::csttNext); }
    bool DBLast() { return Scroll(TRDXStateType::csttLast); }
    TRDXStateType State() const { return state_; }

    bool InQuery() const { return inQuery_; }
    void SetInQuery(bool inQuery);
    /// The conditions that the controls held when the last query began, as values to bind.
    const platform::SqlRow& QueryFilter() const { return queryFilter_; }
    /// The same as SQL text, e.g. NAME='O''Hara' AND KIND='21'. For showing, not for running.
    QString GetExtendedQuerySQL() const;
    /// Whether each column contains its condition, ignoring case.
    bool RecordMatchesFilter(const platform::SqlRow& row) const;

    /// Runs an action as the user asks for it: not when it is disabled, nor while another one runs.
    void Execute(TRDXActionType action);
    bool CanExecute(TRDXActionType action) const;
    /// Disables the keys and buttons of all other actions.
    void SetEnabledActions(ActionSet actions);
    QKeySequence ShortCut(TRDXActionType action) const;
    /// An empty key leaves the action to its button.
    void SetShortCut(TRDXActionType action, const QKeySequence& key);
    /// Gives the form a key of its own, e.g. F6 for printing.
    void AddShortCut(const QKeySequence& key, std::function<void()> handler);

    void FocusFirst();
    void FocusNext();
    /// Runs OnExit of the control being edited, as a click on a save button does.
    void FinishEditing();

    /// Calls `observer`, for as long as `owner` lives, whenever the rows, the current row or the mode has
    /// changed.
    void Observe(QObject* owner, std::function<void()> observer);

private:
    friend class DataControl;
    void FocusPlaced(DataControl& control);

    void ResetState();
    bool FailureStands(DataControl* control, const CheckResult& result);
    void StoreControls(platform::SqlRow& row) const;
    bool Save(TRDXStateType state, const Permission& before, const Notice& after);
    bool SaveRow(bool isNew);
    bool InTransaction(const std::function<void()>& work);
    bool DeleteCurrentRow();
    bool Scroll(TRDXStateType state);

    void BeginQuery();
    void EndQuery();
    void CollectQueryFilter();
    /// The first matching row from `start` on, going by `step`.
    std::optional<int> SearchRecord(int start, int step) const;
    bool SearchesItself() const { return inQuery_ && !DoDBQuery; }

    std::unique_ptr<database::RowSource> rows_;
    std::unique_ptr<FormKeyboard> keyboard_;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> observers_;
    std::map<TRDXActionType, QKeySequence> shortCuts_;
    ActionSet enabledActions_ = AllActions();
    platform::SqlRow queryFilter_;
    TRDXStateType state_ = TRDXStateType::csttNone;
    bool inClear_ = false;
    bool inQuery_ = false;
    bool loading_ = false;
    bool executing_ = false;
};

/// The nearest kernel at or above `widget` in its window, or null.
TRDXKernel* FindOwnerKernel(QWidget* widget);

}  // namespace widgets
