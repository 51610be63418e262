#include "widgets/wait_window.h"

#include <QApplication>
#include <QBoxLayout>

#include "components/time_estimate.h"
#include "widgets/guard.h"
#include "widgets/look.h"

namespace widgets {
namespace {

constexpr int kBarSteps = 1000;
constexpr int kWidth = 440;

std::function<bool()> timerIsWanted;

}  // namespace

void SetShowWaitTimer(std::function<bool()> isWanted) {
    timerIsWanted = std::move(isWanted);
}

QString WaitTimerText(int64_t elapsedSeconds, int64_t position, int64_t maximum) {
    return components::TimeEstimateText(position, maximum, elapsedSeconds, "預時");
}

TfrmWait::TfrmWait() : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setWindowTitle("Wait...");
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_QuitOnClose, false);
    setMinimumWidth(kWidth);
    text_->setTextFormat(Qt::PlainText);
    text_->setWordWrap(true);
    text_->setAlignment(Qt::AlignCenter);
    text_->setMinimumHeight(3 * fontMetrics().height());
    timerLine_->setAlignment(Qt::AlignCenter);
    timerLine_->setEnabled(timerIsWanted && timerIsWanted());
    cancel_->setObjectName("btnCancel");
    cancel_->setAutoDefault(false);
    OnClick(cancel_, [this] { reject(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bar_);
    layout->addWidget(text_, 1);
    layout->addWidget(timerLine_);
    layout->addWidget(cancel_, 0, Qt::AlignHCenter);
    sinceStart_.start();
}

void TfrmWait::Update(const platform::WaitState& state) {
    const bool measured = state.maximum > 0;
    if (!measured) {
        sinceStart_.restart();
    }
    bar_->setMaximum(measured ? kBarSteps : 0);
    bar_->setValue(
        measured ? static_cast<int>(std::min(state.position, state.maximum) * kBarSteps / state.maximum) : 0);
    text_->setText(WithLineFeeds(state.text));
    timerLine_->setVisible(measured && state.showTimer && timerLine_->isEnabled());
    timerLine_->setText(WaitTimerText(sinceStart_.elapsed() / 1000, state.position, state.maximum));
    cancel_->setVisible(static_cast<bool>(state.onCancel));
    show();
    QApplication::processEvents();
    if (std::exchange(cancelPressed_, false) && state.onCancel) {
        state.onCancel();
    }
}

void TfrmWait::reject() {
    cancelPressed_ = cancel_->isVisible();
}

}  // namespace widgets
