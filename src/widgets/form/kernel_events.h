#pragma once

#include <exception>
#include <functional>

#include "platform/sql_row.h"
#include "widgets/form/actions.h"
#include "widgets/form/field.h"

namespace widgets {

class DataControl;

struct KernelOptions {
    bool ConfirmDelete = true;
    QString ConfirmDeleteMsg = "您確定要刪除資料嗎?";
    /// Enter moves to the next field.
    bool GoEnter = true;
    /// In a query, an empty control asks for an empty column.
    bool QueryNull = false;
    /// The form shows one row: append and query are refused, and every move goes to the first row.
    bool SingleRecord = false;
    /// Warnings come in a message box instead of the balloon.
    bool WarningForBlindPeople = false;
};

/// Where a screen joins in; every hook is optional. A save runs, in this order:
///
///  1. the checks of the shown and enabled controls, in tab order, then OnCheckAllData;
///  2. BeforeAppend or BeforeUpdate;
///  3. BeforeRewriteData, the controls store their values into the row, AfterRewriteData;
///  4. in one transaction: BeforePost, the insert or update, AfterPost;
///  5. the saved row becomes the current one and is loaded (AfterResetData);
///  6. AfterAppend or AfterUpdate, then OnActionSuccess.
///
/// A refusal or an exception ends it there, and the controls keep what was typed.
struct KernelEvents {
    /// False refuses the action.
    using Permission = std::function<bool()>;
    using Notice = std::function<void()>;
    using RowHook = std::function<void(platform::SqlRow& row)>;

    /// A save begins; nothing has been checked yet.
    Notice OnSaveStart;
    std::function<CheckResult()> OnCheckAllData;
    /// A check has failed; `control` is null for a check of the whole row. True waives the failure. Without
    /// this hook the message is shown and the save refused. A control whose failure stands gets the focus.
    std::function<bool(DataControl* control, const QString& message)> OnCheckErrorResult;
    /// Shows the failure of a `checkAlways` control that the user has left, instead of the balloon.
    std::function<void(DataControl& control, const QString& message)> OnWarning;
    /// Shows the hint of a control that has been entered; empty for one that has none.
    std::function<void(const QString& hint)> OnHint;
    /// Set by a FormValidator: for each control after its own checks, and for the entered row last of
    /// all.
    std::function<CheckResult(const QString& column, const QString& value)> ValidateFieldValue;
    std::function<CheckResult(const platform::SqlRow& entered)> ValidateRecordValues;

    Permission BeforeAppend;
    Permission BeforeUpdate;
    Permission BeforeDelete;
    Permission BeforeClear;
    Permission BeforeQuery;
    Permission BeforeScroll;

    /// The row starts as a copy of the current one or, for a new row, blank. These two may ask the user.
    RowHook BeforeRewriteData;
    RowHook AfterRewriteData;
    /// Inside the save's transaction, for serial numbers and dependent rows; they must not ask the user.
    /// Until the save is committed, the kernel's current row is still the old one.
    std::function<void(platform::SqlRow& row, bool isNew)> BeforePost;
    std::function<void(const platform::SqlRow& row, bool isNew)> AfterPost;
    /// Inside the delete's transaction, once the row is gone.
    std::function<void(const platform::SqlRow& row)> OnDeleteRow;
    /// The database has refused a save or a delete. True: the user has been told. Otherwise an error is
    /// thrown.
    std::function<bool(const std::exception& error)> OnError;

    /// Saves in place of steps 3 and 4, for a screen whose model stores the row; it throws when it fails.
    /// The list is read anew afterwards.
    Notice DoDBSave;
    /// Deletes in place of the kernel; true when something was deleted. The list is read anew afterwards.
    Permission DoDBDelete;
    /// Clears in place of ClearData.
    Notice DoDBClear;
    /// Runs the query, usually by filtering the rows with QueryFilter. True stays in query mode. Without this
    /// hook the moves step through the rows that contain the entered texts.
    Permission DoDBQuery;
    Notice DoDBUnQuery;

    /// Only after an action that was really done.
    Notice AfterAppend;
    Notice AfterUpdate;
    Notice AfterDelete;
    Notice AfterClear;
    Notice AfterQuery;
    Notice AfterScroll;
    std::function<void(TRDXStateType state)> OnActionSuccess;

    /// Around every loading of the controls from the current row. OnChange hooks do not run while it loads.
    Notice BeforeResetData;
    Notice AfterResetData;
};

/// Calls a hook if it is set.
template <class... Parameters, class... Arguments>
void Raise(const std::function<void(Parameters...)>& hook, Arguments&&... arguments) {
    if (hook) {
        hook(std::forward<Arguments>(arguments)...);
    }
}

/// Asks a hook; one that is not set allows everything.
inline bool Allows(const KernelEvents::Permission& hook) {
    return !hook || hook();
}

}  // namespace widgets
