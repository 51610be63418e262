#pragma once

#include <QPointer>

#include "widgets/shell.h"

namespace widgets {

/// The shell of a program without status bar, menu or MDI area: screens open as windows of their own.
class PlainShell : public Shell {
public:
    ~PlainShell() override;

    void ShowStatusMsg(StatusKind, const QString&) override {}
    void MainMenu1Switch(bool) override {}
    void OpenMdiChild(std::unique_ptr<QWidget> window) override;
    QList<QWidget*> MdiChildren() const override;
    void ActivateMdiChild(QWidget& window) override;
    QWidget* Window() override;

protected:
    void DeleteChildren();

private:
    QList<QPointer<QWidget>> children_;
};

}  // namespace widgets
