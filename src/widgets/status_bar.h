#pragma once

#include <QLabel>
#include <QStatusBar>
#include <QTimer>

#include "widgets/shell.h"

namespace widgets {

/// A status bar of three panels: information, the period, and errors or hints.
class StatusBar : public QStatusBar {
public:
    StatusBar();

    void ShowStatusMsg(StatusKind kind, const QString& text);

private:
    QLabel* information_;
    QLabel* period_;
    QLabel* error_;
    QTimer clearTimer_;
};

}  // namespace widgets
