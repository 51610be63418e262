#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "platform/prompter.h"

namespace widgets {

/// The window of long work on the main thread. While it shows, the program's other windows repaint but take
/// no input, so that the work cannot be started twice or lose its screen.
class TfrmWait : public QDialog {
public:
    TfrmWait();

    /// Shows the state, handles pending events and, when cancel was pressed, calls the state's handler.
    void Update(const platform::WaitState& state);

    /// Escape and the frame's close button count as the cancel button.
    void reject() override;

private:
    QProgressBar* bar_ = new QProgressBar;
    QLabel* text_ = new QLabel;
    QLabel* timerLine_ = new QLabel;
    QPushButton* cancel_ = new QPushButton("取消");
    QElapsedTimer sinceStart_;
    bool cancelPressed_ = false;
};

/// Says whether the user wants the timer line (a switch in QAVPath.ini). Asked once for each wait window.
void SetShowWaitTimer(std::function<bool()> isWanted);

/// Elapsed, estimated and remaining time, and the expected moment of completion.
QString WaitTimerText(int64_t elapsedSeconds, int64_t position, int64_t maximum);

}  // namespace widgets
