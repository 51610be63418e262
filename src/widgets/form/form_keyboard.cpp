#include "widgets/form/form_keyboard.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QInputMethod>
#include <QLineEdit>
#include <QScopedValueRollback>

#include "widgets/dialog.h"
#include "widgets/form/kernel.h"
#include "widgets/form/warning_window.h"
#include "widgets/guard.h"

namespace widgets {
namespace {

/// What Enter moves on from: not a grid, a tab bar or a text that is only read.
bool IsField(QWidget& widget) {
    return ControlOf(&widget) || qobject_cast<QLineEdit*>(&widget) || qobject_cast<QComboBox*>(&widget) ||
           qobject_cast<QAbstractButton*>(&widget);
}

bool IsEnterStop(QWidget& widget) {
    const QWidget& focused = widget.focusProxy() ? *widget.focusProxy() : widget;
    return IsField(widget) && (focused.focusPolicy() & Qt::TabFocus) != 0 && widget.isEnabled() &&
           IsShownInForm(widget);
}

/// Alt with a letter is a menu key. While a screen has the menu switched off, Qt would type the letter into
/// the field instead.
bool IsUnansweredMenuKey(const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    return (modifiers & Qt::AltModifier) && !(modifiers & Qt::ControlModifier) && !key.text().isEmpty() &&
           key.text().at(0).isPrint();
}

QKeySequence SequenceOf(const QKeyEvent& key) {
    return QKeyCombination(key.modifiers() & ~Qt::KeypadModifier, static_cast<Qt::Key>(key.key()));
}

}  // namespace

FormKeyboard::FormKeyboard(TRDXKernel& kernel) : kernel_(kernel) {
    // Lists and grids have their own uses for F2 and F4, so the keys are taken before they get there.
    qApp->installEventFilter(this);
    connect(
        qApp, &QApplication::focusChanged, this, [this] { RunGuarded([this] { FollowFocus(); }); },
        Qt::QueuedConnection);
    // Asked at once, while `old` surely lives; answered once Qt has finished moving the focus.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, const QWidget* now) {
        if (!now && old && FindOwnerKernel(old) == &kernel_) {
            QMetaObject::invokeMethod(
                this, [this] { RunGuarded([this] { RegainFocus(); }); }, Qt::QueuedConnection);
        }
    });
}

std::vector<QWidget*> FormKeyboard::TabOrder() const {
    std::vector<QWidget*> order;
    const QWidget* window = kernel_.window();
    for (QWidget* widget = window->nextInFocusChain(); widget != window;
         widget = widget->nextInFocusChain()) {
        if (FindOwnerKernel(widget) != &kernel_) {
            continue;
        }
        const DataControl* control = ControlOf(widget);
        QWidget* whole = control ? &control->Widget() : widget;
        if (widget == (control && whole->focusProxy() ? whole->focusProxy() : whole)) {
            order.push_back(whole);
        }
    }
    return order;
}

void FormKeyboard::AddShortCut(const QKeySequence& key, std::function<void()> handler) {
    shortCuts_[key] = std::move(handler);
}

void FormKeyboard::FocusFirst() {
    QWidget* first = FieldAfter(nullptr);
    if (DataControl* control = ControlOf(first)) {
        control->Focus();
    } else if (first) {
        RevealAndFocus(*first);
    }
}

void FormKeyboard::FocusNext() {
    const QWidget* from = FocusedField();
    if (QWidget* next = FieldAfter(from)) {
        RevealAndFocus(*next);
        FollowFocus();
    }
}

void FormKeyboard::RegainFocus() {
    const QWidget* window = kernel_.window();
    if (QApplication::focusWidget() || !kernel_.isVisible() || !window->isActiveWindow()) {
        return;
    }
    if (entered_ && IsEnterStop(*entered_)) {
        RevealAndFocus(*entered_);
    } else {
        FocusFirst();
    }
}

void FormKeyboard::FinishEditing() {
    QGuiApplication::inputMethod()->commit();
    FollowFocus();
    if (const DataControl* control = ControlOf(entered_)) {
        Raise(control->OnExit);
    }
}

void FormKeyboard::FocusPlaced(DataControl& control) {
    if (!following_ && entered_ != &control.Widget()) {
        entered_ = nullptr;
        FollowFocus();
    }
}

bool FormKeyboard::eventFilter(QObject* watched, QEvent* event) {
    wasHidden_ = wasHidden_ || (watched == &kernel_ && event->type() == QEvent::Hide);
    if (event->type() == QEvent::FocusIn) {
        lastFocusReason_ = static_cast<QFocusEvent*>(event)->reason();
    }
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType() ||
        !Serves(*static_cast<QWidget*>(watched))) {
        return false;
    }
    bool handled = true;
    RunGuarded(
        [&] { handled = HandleKey(*static_cast<QWidget*>(watched), *static_cast<QKeyEvent*>(event)); });
    return handled;
}

bool FormKeyboard::Serves(QWidget& widget) const {
    if (const TRDXKernel* owner = FindOwnerKernel(&widget)) {
        return owner == &kernel_;
    }
    // A key that nothing else on the form wanted belongs to the kernel, as long as it is the only one.
    const QWidget* form = kernel_.parentWidget();
    const auto isKernel = [](QWidget* child) { return dynamic_cast<TRDXKernel*>(child) != nullptr; };
    return form == &widget && std::ranges::count_if(form->findChildren<QWidget*>(), isKernel) == 1;
}

bool FormKeyboard::HandleKey(QWidget& receiver, const QKeyEvent& key) {
    FollowFocus();
    if (const std::function<void()> handler = HandlerOf(key)) {
        QGuiApplication::inputMethod()->commit();
        handler();
        return true;
    }
    if (IsEnterKey(key) && kernel_.GoEnter && IsField(receiver)) {
        FocusNext();
        return true;
    }
    return IsUnansweredMenuKey(key);
}

std::function<void()> FormKeyboard::HandlerOf(const QKeyEvent& key) const {
    const QKeySequence pressed = SequenceOf(key);
    std::function<void()> handler;
    bool repeats = false;
    if (const auto own = shortCuts_.find(pressed); own != shortCuts_.end()) {
        handler = own->second;
    }
    for (const TRDXActionType action : AllActions()) {
        if (!handler && !pressed.isEmpty() && kernel_.ShortCut(action) == pressed) {
            handler = [this, action] { kernel_.Execute(action); };
            repeats = action == TRDXActionType::cactPrior || action == TRDXActionType::cactNext;
        }
    }
    // A key that is held a moment too long must not save twice.
    return handler && key.isAutoRepeat() && !repeats ? [] {} : handler;
}

QWidget* FormKeyboard::FocusedField() const {
    QWidget* focused = kernel_.window()->focusWidget();
    if (FindOwnerKernel(focused) != &kernel_) {
        return nullptr;
    }
    const DataControl* control = ControlOf(focused);
    return control ? &control->Widget() : focused;
}

QWidget* FormKeyboard::FieldAfter(const QWidget* field) const {
    std::vector<QWidget*> order = TabOrder();
    if (const auto at = std::ranges::find(order, field); at != order.end()) {
        std::rotate(order.begin(), at + 1, order.end());
    }
    const auto stop = std::ranges::find_if(order, [](QWidget* widget) { return IsEnterStop(*widget); });
    return stop == order.end() ? nullptr : *stop;
}

void FormKeyboard::FollowFocus() {
    const QWidget* target = FocusedField();
    if (following_ || !target || !kernel_.isVisible()) {
        return;
    }
    // Qt tabs on when it hides a window, as it does to a child window whenever another one is maximised.
    if (std::exchange(wasHidden_, false) && entered_ && QGuiApplication::mouseButtons() == Qt::NoButton) {
        entered_->setFocus();
        return;
    }
    if (target == entered_) {
        return;
    }
    const QScopedValueRollback following(following_, true);
    const QPointer<QWidget> left = std::exchange(entered_, nullptr);
    // A click in the grid has replaced what was typed, so there is nothing left to check. Tab into it leaves
    // the row as it was, and the control that it leaves is checked as on the way to any other.
    const bool clickedIntoGrid =
        qobject_cast<const QAbstractItemView*>(target) && lastFocusReason_ == Qt::MouseFocusReason;
    DataControl* control = clickedIntoGrid ? nullptr : ControlOf(left);
    const bool warned = control && control->IsShown() && Leave(*control, target);
    entered_ = FocusedField();
    if (entered_ == left) {
        return;
    }
    const DataControl* entered = ControlOf(entered_);
    if (!warned) {
        Raise(kernel_.OnHint, entered ? entered->Spec().hint : QString());
    }
    if (entered) {
        Raise(entered->OnEnter);
        entered_ = FocusedField();
    }
}

bool FormKeyboard::Leave(DataControl& control, const QWidget* next) {
    const bool forward = FieldAfter(&control.Widget()) == next;
    Raise(control.OnExit);
    const CheckResult result = control.Spec().checkAlways ? control.Check() : CheckResult();
    if (result.message.isEmpty() || !forward) {
        return false;
    }
    if (kernel_.OnWarning) {
        kernel_.OnWarning(control, result.message);
        return true;
    }
    ShowControlWarning(control.Widget(), result.message, kernel_.WarningForBlindPeople);
    return false;
}

}  // namespace widgets
