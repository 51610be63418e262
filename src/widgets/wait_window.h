#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QWindow>

#include "platform/prompter.h"

namespace widgets {

/// How the wait window stands: what work that starts inside other work saves, and leaves again when it ends.
struct WaitWindowState {
    bool shown = false;
    bool covered = false;  ///< Shown beneath a window that the work opened.
    platform::WaitState state;
    QPoint position;
    Qt::WindowModality modality = Qt::ApplicationModal;
    QPointer<QWindow> owner;     ///< The window that it stays above.
    QElapsedTimer sinceStart;    ///< For the timer line.
    bool cancelPressed = false;  ///< Pressed, and not yet seen by the work.
};

/// The window of long work on the main thread. While it shows, the program's other windows repaint but take
/// no input, so that the work cannot be started twice or lose its screen.
class TfrmWait : public QDialog {
public:
    TfrmWait();

    /// Shows the state, handles pending events and, when cancel was pressed, calls the state's handler.
    void Update(const platform::WaitState& state);

    /// Escape and the frame's close button count as the cancel button.
    void reject() override;

    /// How it stands now; the cancel button counts as not pressed from here on.
    WaitWindowState Save();
    /// Stands again as it stood when saved. Handles no events but those that put it on the screen.
    void Restore(const WaitWindowState& saved);

private:
    void Apply(const platform::WaitState& state);
    /// Shown, and the modal window in use.
    bool IsOnTop() const;
    /// Shows it above the window that the work belongs to, with the keyboard.
    void ShowAbove(QWindow* owner);
    /// Returns once it is on the screen and painted, or after a while in which the screen never showed it.
    void PaintNow();

    QProgressBar* bar_ = new QProgressBar;
    QLabel* text_ = new QLabel;
    QLabel* timerLine_ = new QLabel;
    QPushButton* cancel_ = new QPushButton("取消");
    QElapsedTimer sinceStart_;
    platform::WaitState state_;
    bool cancelPressed_ = false;
};

/// The window in use, the modal one first: the one that work belongs to, and that a window which the work
/// opens belongs to. Never a wait window, which goes when its work ends or fails.
QWidget* WorkingWindow();

/// Says whether the user wants the timer line (a switch in QAVPath.ini). Asked once for each wait window.
void SetShowWaitTimer(std::function<bool()> isWanted);

/// Elapsed, estimated and remaining time, and the expected moment of completion.
QString WaitTimerText(int64_t elapsedSeconds, int64_t position, int64_t maximum);

}  // namespace widgets
