// The kernel's rows, controls, keys and buttons. Its actions are in kernel_actions.cpp and kernel_query.cpp.
#include "widgets/form/kernel.h"

#include <QScopedValueRollback>

#include "widgets/form/form_keyboard.h"
#include "widgets/form/warning_window.h"
#include "widgets/shell.h"

namespace widgets {

TRDXKernel* FindOwnerKernel(QWidget* widget) {
    for (; widget; widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
        if (auto* kernel = dynamic_cast<TRDXKernel*>(widget)) {
            return kernel;
        }
    }
    return nullptr;
}

TRDXKernel::TRDXKernel(QWidget* parent) : QWidget(parent), keyboard_(std::make_unique<FormKeyboard>(*this)) {
    for (const TRDXActionType action : enabledActions_) {
        shortCuts_[action] = InfoOf(action).shortCut;
    }
}

TRDXKernel::~TRDXKernel() = default;

void TRDXKernel::Open(platform::SqlConnection& connection, database::RowQuery query) {
    // Should opening fail, the rows of before must not pass for the ones asked for.
    rows_.reset();
    inQuery_ = false;
    ResetState();
    rows_ = std::make_unique<database::RowSource>(connection, std::move(query));
    for (DataControl* control : Controls()) {
        control->ColumnChanged();
    }
    ResetData();
}

void TRDXKernel::Close() {
    rows_.reset();
    inQuery_ = false;
    ClearData();
}

void TRDXKernel::Refresh() {
    Rows().Refresh();
    ResetData();
}

database::RowSource& TRDXKernel::Rows() const {
    if (!rows_) {
        throw platform::Error("資料表尚未開啟。");
    }
    return *rows_;
}

bool TRDXKernel::Bof() const {
    return SingleRecord || (SearchesItself() ? !SearchRecord(RecNo() - 1, -1) : RecNo() <= 0);
}

bool TRDXKernel::Eof() const {
    return SingleRecord || (SearchesItself() ? !SearchRecord(RecNo() + 1, 1) : RecNo() >= RecordCount() - 1);
}

QString TRDXKernel::GetFieldText(const QString& column) const {
    const QString name = column.toUpper();
    return !IsEmpty() && rows_->Current().Has(name) ? rows_->Current().Text(name) : QString();
}

platform::SqlRow TRDXKernel::EnteredRow(bool isNew) const {
    platform::SqlRow row = isNew ? Rows().BlankRow() : Rows().Current();
    StoreControls(row);
    return row;
}

void TRDXKernel::StoreControls(platform::SqlRow& row) const {
    for (const DataControl* control : Controls()) {
        if (control->IsBound()) {
            control->Store(row);
        }
    }
}

void TRDXKernel::ResetData() {
    CloseWarningWindow();
    Raise(BeforeResetData);
    inClear_ = false;
    if (rows_) {
        const QScopedValueRollback loading(loading_, true);
        for (DataControl* control : Controls()) {
            if (control->IsBound()) {
                control->Load(rows_->Current());
            }
        }
    }
    ResetState();
    Raise(AfterResetData);
}

void TRDXKernel::ClearData() {
    inClear_ = true;
    {
        const QScopedValueRollback loading(loading_, true);
        for (DataControl* control : Controls()) {
            if (control->IsBound()) {
                control->Clear();
            }
        }
    }
    ResetState();
}

void TRDXKernel::ResetState() {
    for (const auto& [owner, observer] : observers_) {
        if (owner) {
            observer();
        }
    }
}

void TRDXKernel::Observe(QObject* owner, std::function<void()> observer) {
    observer();
    observers_.emplace_back(owner, std::move(observer));
}

std::vector<DataControl*> TRDXKernel::Controls() const {
    std::vector<DataControl*> controls;
    for (QWidget* widget : keyboard_->TabOrder()) {
        if (auto* control = dynamic_cast<DataControl*>(widget)) {
            controls.push_back(control);
        }
    }
    return controls;
}

DataControl* TRDXKernel::FindControl(const QString& columnOrName) const {
    for (DataControl* control : Controls()) {
        if (control->Spec().column == columnOrName.toUpper() ||
            control->Widget().objectName() == columnOrName) {
            return control;
        }
    }
    return nullptr;
}

DataControl& TRDXKernel::Control(const QString& columnOrName) const {
    DataControl* control = FindControl(columnOrName);
    if (!control) {
        throw platform::Error("畫面上沒有欄位 " + columnOrName);
    }
    return *control;
}

bool TRDXKernel::CanExecute(TRDXActionType action) const {
    using enum TRDXActionType;
    if (!enabledActions_.contains(action) || (!Active() && action != cactQuit)) {
        return false;
    }
    const bool needsRow = action == cactDelete || (action >= cactFirst && action <= cactLast);
    if (action == cactQuery) {
        return !IsEmpty() || !rows_->Filter().IsEmpty();
    }
    return !needsRow || !IsEmpty();
}

void TRDXKernel::Execute(TRDXActionType action) {
    if (executing_ || state_ != TRDXStateType::csttNone || !CanExecute(action)) {
        return;
    }
    const QScopedValueRollback executing(executing_, true);
    switch (action) {
        using enum TRDXActionType;
        case cactAppend:
            DBAppend();
            break;
        case cactUpdate:
            DBUpdate();
            break;
        case cactDelete:
            DBDelete();
            break;
        case cactClearShow:
            DBClearShow();
            break;
        case cactQuery:
            SetInQuery(!inQuery_);
            break;
        case cactFirst:
            DBFirst();
            break;
        case cactPrior:
            DBPrior();
            break;
        case cactNext:
            DBNext();
            break;
        case cactLast:
            DBLast();
            break;
        case cactQuit:
            CloseScreen(parentWidget() ? *parentWidget() : *this);
            break;
    }
}

void TRDXKernel::SetEnabledActions(ActionSet actions) {
    enabledActions_ = std::move(actions);
    ResetState();
}

QKeySequence TRDXKernel::ShortCut(TRDXActionType action) const {
    return shortCuts_.at(action);
}

void TRDXKernel::SetShortCut(TRDXActionType action, const QKeySequence& key) {
    shortCuts_[action] = key;
    ResetState();
}

void TRDXKernel::AddShortCut(const QKeySequence& key, std::function<void()> handler) {
    keyboard_->AddShortCut(key, std::move(handler));
}

void TRDXKernel::FocusFirst() {
    keyboard_->FocusFirst();
}

void TRDXKernel::FocusNext() {
    keyboard_->FocusNext();
}

void TRDXKernel::FinishEditing() {
    keyboard_->FinishEditing();
}

void TRDXKernel::FocusPlaced(DataControl& control) {
    keyboard_->FocusPlaced(control);
}

}  // namespace widgets
