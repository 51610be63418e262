#include "widgets/form/warning_window.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <chrono>

#include "platform/prompter.h"
#include "widgets/look.h"

namespace widgets {
namespace {

constexpr std::chrono::seconds kLifetime(5);
constexpr int kMaxWidth = 400;
constexpr int kGapToControl = 3;

QPointer<TWarningWindow>& Balloon() {
    static QPointer<TWarningWindow> balloon;
    return balloon;
}

}  // namespace

// A child of the control's window rather than a window itself: it moves with the form and never takes the
// focus.
TWarningWindow::TWarningWindow(QWidget& control, const QString& message)
    : QLabel(control.window()), control_(&control) {
    setTextFormat(Qt::PlainText);
    setText(WithLineFeeds(message));
    setStyleSheet(
        "background: #FFF8D0; color: #8A1C1C; border: 1px solid #C9A227; border-radius: 4px; padding: 4px;");
    adjustSize();
    if (width() > kMaxWidth) {
        setWordWrap(true);
        resize(kMaxWidth, heightForWidth(kMaxWidth));
    }
    const QPoint corner = control.mapTo(control.window(), QPoint());
    const int above = corner.y() - kGapToControl - height();
    move(std::max(0, std::min(corner.x(), control.window()->width() - width())),
         above >= 0 ? above : corner.y() + control.height() + kGapToControl);
    control.installEventFilter(this);
    QTimer::singleShot(kLifetime, this, &QWidget::hide);
}

bool TWarningWindow::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Hide || event->type() == QEvent::WindowDeactivate) {
        hide();
    }
    return false;
}

void ShowControlWarning(QWidget& control, const QString& message, bool forBlind) {
    CloseWarningWindow();
    if (forBlind) {
        platform::MsgWarning(message);
        return;
    }
    Balloon() = new TWarningWindow(control, message);
    Balloon()->show();
    QApplication::beep();
}

void CloseWarningWindow() {
    delete Balloon().data();
}

void WithdrawWarning(const QWidget& control) {
    if (Balloon() && Balloon()->PointsAt(control)) {
        CloseWarningWindow();
    }
}

QString CurrentWarning() {
    return Balloon() && !Balloon()->isHidden() ? Balloon()->text() : QString();
}

}  // namespace widgets
