#pragma once

#include <QWidget>
#include <functional>

namespace annex {

/// Shows the two steps of the work as buttons, and the notes on uploading. It cannot be closed.
class TfrmFlow : public QWidget {
public:
    explicit TfrmFlow(const std::function<void()>& exitProgram);

private:
    void closeEvent(QCloseEvent* event) override;
};

}  // namespace annex
