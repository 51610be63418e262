/*
 * Builds a dialog as a stretching body above a button row and steers the keyboard through it. The
 * constructor puts a stretch first in the row, which pushes later buttons to the right, and
 * SplitButtonRow relies on finding it there. Enter is decided in keyPressEvent rather than left to
 * QDialog, while every other key goes to the base class.
 */
#include "widgets/dialog.h"

#include <QKeyEvent>

#include "widgets/guard.h"

namespace widgets {
namespace {

constexpr int kMargin = 16;
constexpr int kSpacing = 10;
constexpr int kButtonMinimumWidth = 92;

// Walks the layout depth first. A widget with a layout of its own is entered instead of being a
// stop itself; spacers have neither widget nor layout and fall through.
void CollectTabStops(const QLayout& layout, QList<QWidget*>& stops) {
    for (int index = 0; index < layout.count(); ++index) {
        QLayoutItem* item = layout.itemAt(index);
        QWidget* widget = item->widget();
        if (const QLayout* inner = widget ? widget->layout() : item->layout()) {
            CollectTabStops(*inner, stops);
        } else if (widget && (widget->focusPolicy() & Qt::TabFocus) != 0) {
            stops << widget;
        }
    }
}

}  // namespace

// No parent: dialogs live on the stack, and a parent that died first would delete them. Qt still keeps an
// application-modal dialog above the program's windows.
Dialog::Dialog(const QString& caption) {
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->setSpacing(kSpacing);
    layout->addLayout(body_, 1);
    layout->addLayout(buttonRow_);
    buttonRow_->addStretch();
}

QPushButton* Dialog::AddButton(const QString& caption, const QString& name, std::function<void()> onClick) {
    auto* button = Named<QPushButton>(name, caption);
    // Otherwise a push button in a dialog becomes the default as soon as it has the focus, taking
    // that mark from the accept button.
    button->setAutoDefault(false);
    button->setMinimumWidth(std::max(kButtonMinimumWidth, button->sizeHint().width()));
    OnClick(button, std::move(onClick));
    buttonRow_->addWidget(button);
    return button;
}

QPushButton* Dialog::AddAcceptButton(const QString& caption, const QString& name) {
    QPushButton* button = AddButton(caption, name, [this] { accept(); });
    button->setDefault(true);
    return button;
}

QPushButton* Dialog::AddRejectButton(const QString& caption, const QString& name) {
    return AddButton(caption, name, [this] { reject(); });
}

void Dialog::SplitButtonRow() {
    // Moves the constructor's stretch from index 0 to the end: stretch, A, B becomes A, B,
    // stretch, and a later C lands right of it. Call this once, for afterwards index 0 holds a
    // button.
    buttonRow_->addItem(buttonRow_->takeAt(0));
}

void Dialog::TabInLayoutOrder() {
    QList<QWidget*> stops;
    CollectTabStops(*layout(), stops);
    for (qsizetype index = 1; index < stops.size(); ++index) {
        setTabOrder(stops[index - 1], stops[index]);
    }
}

void Dialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Marks the focused button from the start, not only after a Tab. Qt resets this whenever it shows a
    // window.
    setAttribute(Qt::WA_KeyboardFocusChange);
}

void Dialog::keyPressEvent(QKeyEvent* event) {
    if (!IsEnterKey(*event)) {
        QDialog::keyPressEvent(event);
        return;
    }
    // Null when the focus is on something other than a push button; only then does the loop look
    // for a default button that is enabled and visible.
    auto* target = qobject_cast<QPushButton*>(focusWidget());
    for (QPushButton* button : findChildren<QPushButton*>()) {
        if (!target && button->isDefault() && button->isEnabled() && button->isVisible()) {
            target = button;
        }
    }
    if (target) {
        target->click();
    } else {
        focusNextChild();
    }
}

bool IsEnterKey(const QKeyEvent& event) {
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

}  // namespace widgets
