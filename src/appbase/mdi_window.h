#pragma once

#include <QMainWindow>
#include <QMdiArea>

#include "widgets/shell.h"
#include "widgets/status_bar.h"

namespace appbase {

/// A main window with a status bar and a tab for each open screen. It is the current shell while it lives.
class MdiWindow : public QMainWindow, public widgets::Shell {
public:
    /// The program's version is added to the title.
    explicit MdiWindow(const QString& title);

    QMdiArea& Area() { return *area_; }

    void ShowStatusMsg(widgets::StatusKind kind, const QString& text) override;
    void OpenMdiChild(std::unique_ptr<QWidget> window) override;
    QList<QWidget*> MdiChildren() const override;
    void ActivateMdiChild(QWidget& window) override;
    QWidget* Window() override { return this; }

protected:
    /// Opens the one screen that stays: its tab has no close button.
    void OpenPermanentChild(std::unique_ptr<QWidget> window);
    /// Each screen may hold unsaved input, and asks for itself. False when one stays open.
    bool CloseScreens();
    /// For the derived window's destructor: the screens release their menu locks through it.
    void DeleteChildren();

private:
    QMdiArea* area_ = new QMdiArea;
    widgets::StatusBar* status_ = new widgets::StatusBar;
    const QWidget* permanent_ = nullptr;
    widgets::ShellScope shellScope_{*this};
};

}  // namespace appbase
