#include "widgets/wait_window.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDeadlineTimer>
#include <QTimer>

#include "components/time_estimate.h"
#include "widgets/guard.h"
#include "widgets/look.h"

namespace widgets {
namespace {

constexpr int kBarSteps = 1000;
constexpr int kWidth = 440;
constexpr int kMappingWaitMs = 2000;
constexpr int kMappingPollMs = 10;

std::function<bool()> timerIsWanted;

}  // namespace

QWidget* WorkingWindow() {
    for (QWidget* candidate : {QApplication::activeModalWidget(), QApplication::activeWindow()}) {
        if (candidate && !dynamic_cast<TfrmWait*>(candidate)) {
            return candidate;
        }
    }
    return nullptr;
}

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
    Apply(state);
    if (!IsOnTop()) {
        QWidget* owner = WorkingWindow();
        ShowAbove(owner ? owner->windowHandle() : nullptr);
    }
    QApplication::processEvents();
    if (std::exchange(cancelPressed_, false) && state.onCancel) {
        state.onCancel();
    }
}

void TfrmWait::Apply(const platform::WaitState& state) {
    state_ = state;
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
}

// Shown while a window that the work opened covers it, as when work starts in a preview over a step, it
// would show nothing and take no key: the later modal window blocks the earlier one.
bool TfrmWait::IsOnTop() const {
    return isVisible() && QApplication::activeModalWidget() == this;
}

// Without a window to stay above, a window manager may map it beneath the window in use, where nobody sees
// its progress or can reach its cancel button. Shown again, it is also the modal window in use.
void TfrmWait::ShowAbove(QWindow* owner) {
    hide();
    winId();  // makes the native window, which takes the owner before it is mapped
    if (owner && owner != windowHandle()) {
        windowHandle()->setTransientParent(owner);
    }
    show();
    raise();
    activateWindow();
    PaintNow();
}

// A window manager maps a window in its own time, and one that is not mapped yet takes no paint: work that
// goes on at once, as the delete of a replace after its question, would leave a see-through frame for as
// long as it runs. Keys wait meanwhile, for the window that the user will see.
void TfrmWait::PaintNow() {
    const QDeadlineTimer giveUp(kMappingWaitMs);  // as for a window manager that never maps it
    QTimer waker;  // so that the loop looks at the deadline while nothing else happens
    waker.start(kMappingPollMs);
    while (!windowHandle()->isExposed() && !giveUp.hasExpired()) {
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    }
    repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);  // sends the picture to the display
}

WaitWindowState TfrmWait::Save() {
    return {.shown = isVisible(),
            .covered = isVisible() && !IsOnTop(),
            .state = state_,
            .position = pos(),
            .modality = windowModality(),
            .owner = windowHandle() ? windowHandle()->transientParent() : nullptr,
            .sinceStart = sinceStart_,
            .cancelPressed = std::exchange(cancelPressed_, false)};
}

// A window that was covered comes back at the next update of its work, once the window over it has closed:
// shown again now, it would block that window.
void TfrmWait::Restore(const WaitWindowState& saved) {
    cancelPressed_ = saved.cancelPressed;
    sinceStart_ = saved.sinceStart;
    Apply(saved.state);
    if (!saved.shown || saved.covered || windowModality() != saved.modality) {
        hide();  // modality changes only while hidden
        setWindowModality(saved.modality);
    }
    if (saved.shown && !saved.covered) {
        move(saved.position);
        if (!IsOnTop()) {
            ShowAbove(saved.owner);
        }
    }
}

void TfrmWait::reject() {
    cancelPressed_ = cancel_->isVisible();
}

}  // namespace widgets
