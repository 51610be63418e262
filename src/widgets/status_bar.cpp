/*
 * Routes each message to one of three labels as a single line; information and errors share one
 * single-shot timer, which empties both.
 */
#include "widgets/status_bar.h"

#include <QApplication>

#include "widgets/guard.h"
#include "widgets/look.h"

namespace widgets {
namespace {

constexpr int kClearAfterMs = 6000;
constexpr int kInformationWidth = 160;

}  // namespace

StatusBar::StatusBar()
    : information_(PlainLabel({}, kNavy)), period_(PlainLabel({})), error_(PlainLabel({}, kAlertRed)) {
    setObjectName("stbState");
    information_->setMinimumWidth(kInformationWidth);
    error_->setSizePolicy(QSizePolicy::Ignored,
                          QSizePolicy::Preferred);  // a long hint must not widen the window
    addWidget(information_);
    addWidget(period_);
    addWidget(error_, 1);

    clearTimer_.setSingleShot(true);
    On(&clearTimer_, &QTimer::timeout, [this] {
        information_->clear();
        error_->clear();
    });
}

void StatusBar::ShowStatusMsg(StatusKind kind, const QString& text) {
    const QString line = WithLineFeeds(text).replace('\n', ' ');
    if (kind == StatusKind::Period) {
        period_->setText(line);
        return;
    }
    // Restarting the shared timer prolongs the other panel too: information at 0 ms and an error
    // at 4000 ms both vanish at 10000 ms.
    clearTimer_.start(kClearAfterMs);
    if (kind == StatusKind::Information) {
        information_->setText(line);
        return;
    }
    error_->setText(line);
    error_->setToolTip(text);
    // An empty text wipes the hint without a sound.
    if (!text.isEmpty()) {
        QApplication::beep();
    }
}

}  // namespace widgets
