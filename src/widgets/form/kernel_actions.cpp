// Checking, saving, deleting, clearing and moving.
#include <QScopedValueRollback>

#include "platform/prompter.h"
#include "widgets/form/kernel.h"
#include "widgets/form/warning_window.h"

namespace widgets {

using enum TRDXStateType;

// Stops at the first failure that stands, so this loop moves the focus at most once; a waived
// failure lets it go on to the next control. The checks of the whole row come after that,
// ValidateRecordValues last.
bool TRDXKernel::HasError() {
    for (DataControl* control : Controls()) {
        if (control->Widget().isEnabled() && control->IsShown() && FailureStands(control, control->Check())) {
            return true;
        }
    }
    return (OnCheckAllData && FailureStands(nullptr, OnCheckAllData())) ||
           (ValidateRecordValues && FailureStands(nullptr, ValidateRecordValues(EnteredRow())));
}

bool TRDXKernel::FailureStands(DataControl* control, const CheckResult& result) {
    if (!result.failed) {
        return false;
    }
    CloseWarningWindow();
    if (result.message.isEmpty()) {
        return true;  // The check has told the user and placed the focus.
    }
    if (!OnCheckErrorResult) {
        platform::MsgError(result.message);
    } else if (OnCheckErrorResult(control, result.message)) {
        return false;
    }
    if (control) {
        control->Focus();
    }
    return true;
}

bool TRDXKernel::DBAppend() {
    return !SingleRecord && Save(csttAppend, BeforeAppend, AfterAppend);
}

bool TRDXKernel::DBUpdate() {
    return Save(csttUpdate, BeforeUpdate, AfterUpdate);
}

// Each condition runs only when those before it have passed, so BeforeAppend or BeforeUpdate sees
// checked entries. An update on an empty list is stored as a new row (isNew is true), yet its
// hooks and OnActionSuccess are still those of an update. state_ takes its old value back on every
// way out, exceptions included.
bool TRDXKernel::Save(TRDXStateType state, const Permission& before, const Notice& after) {
    const QScopedValueRollback running(state_, state);
    Raise(OnSaveStart);
    if (!Active() || HasError() || !Allows(before) || !SaveRow(state == csttAppend || IsEmpty())) {
        return false;
    }
    ResetData();
    Raise(after);
    Raise(OnActionSuccess, state);
    return true;
}

bool TRDXKernel::SaveRow(bool isNew) {
    if (DoDBSave) {
        // DoDBSave has no result, so it can report a failure only by throwing. Such an exception
        // does not pass through InTransaction, and OnError is not asked.
        DoDBSave();
        Rows().Refresh();
        return true;
    }
    platform::SqlRow row = isNew ? Rows().BlankRow() : Rows().Current();
    Raise(BeforeRewriteData, row);
    StoreControls(row);
    Raise(AfterRewriteData, row);

    const bool saved = InTransaction([&] {
        Raise(BeforePost, row, isNew);
        isNew ? Rows().Insert(row) : Rows().UpdateCurrent(row);
        Raise(AfterPost, row, isNew);
    });
    // AfterSave waits for the commit and gets the row as BeforePost left it, with a serial number
    // filled in there.
    if (saved) {
        Rows().AfterSave(row, isNew);
    }
    return saved;
}

// False means that OnError has dealt with a database error; otherwise platform::Error goes up to
// the caller. The transaction is local to the try block, so it is gone before OnError runs.
// Exceptions other than SqlError pass through.
bool TRDXKernel::InTransaction(const std::function<void()>& work) {
    try {
        platform::SqlTransaction transaction(Rows().Connection());
        work();
        transaction.Commit();
        return true;
    } catch (const platform::SqlError& error) {
        if (OnError && OnError(error)) {
            return false;
        }
        throw platform::Error("產生非預期錯誤, 請洽系統管理員.\r訊息內容: \r" + error.Message());
    }
}

bool TRDXKernel::DBDelete() {
    CloseWarningWindow();
    const QScopedValueRollback running(state_, csttDelete);
    // The question comes after BeforeDelete, so the user is not asked to confirm a delete that the
    // screen refuses.
    if (IsEmpty() || !Allows(BeforeDelete) ||
        (ConfirmDelete && !platform::MsgYesNoDestructive(ConfirmDeleteMsg)) || !DeleteCurrentRow()) {
        return false;
    }
    ResetData();
    Raise(AfterDelete);
    Raise(OnActionSuccess, csttDelete);
    return true;
}

bool TRDXKernel::DeleteCurrentRow() {
    if (DoDBDelete) {
        const bool deleted = DoDBDelete();
        if (deleted) {
            Rows().Refresh();
        }
        return deleted;
    }
    const bool deleted = InTransaction([this] {
        Rows().DeleteCurrent();
        Raise(OnDeleteRow, Rows().Current());
    });
    if (deleted) {
        Rows().AfterDelete();
    }
    return deleted;
}

bool TRDXKernel::DBClear() {
    CloseWarningWindow();
    const QScopedValueRollback running(state_, csttClear);
    if (!Allows(BeforeClear)) {
        return false;
    }
    DoDBClear ? DoDBClear() : ClearData();
    FocusFirst();
    Raise(AfterClear);
    Raise(OnActionSuccess, csttClear);
    return true;
}

bool TRDXKernel::DBShow() {
    const QScopedValueRollback running(state_, csttShow);
    ResetData();
    Raise(OnActionSuccess, csttShow);
    return true;
}

bool TRDXKernel::Scroll(TRDXStateType state) {
    if (SingleRecord && state != csttFirst) {
        DBFirst();
        return false;
    }
    const QScopedValueRollback running(state_, state);
    if (!Active() || !Allows(BeforeScroll)) {
        return false;
    }
    // With ten rows and row 4 current, next starts at 5 and prior at 3, first at 0 and last at 9.
    // The step matters when SearchRecord has to pass over rows that do not match: first and next
    // go up, prior and last go down.
    const int step = state == csttFirst || state == csttNext ? 1 : -1;
    int start = RecNo() + step;
    if (state == csttFirst || state == csttLast) {
        start = state == csttFirst ? 0 : RecordCount() - 1;
    }
    const std::optional<int> target = SearchesItself() ? SearchRecord(start, step) : start;
    if (target) {
        Rows().MoveTo(*target);
    }
    ResetData();
    Raise(AfterScroll);
    Raise(OnActionSuccess, state);
    return target.has_value();
}

// Goes straight to the index: unlike Scroll it neither sets state_ nor raises OnActionSuccess, and
// it does not search for a match.
void TRDXKernel::SetRecNo(int index) {
    if (!Active() || !Allows(BeforeScroll)) {
        ResetState();  // A grid that has moved its selection takes it back.
        return;
    }
    Rows().MoveTo(index);
    ResetData();
    Raise(AfterScroll);
}

}  // namespace widgets
