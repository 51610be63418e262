#pragma once

#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>

#include "deskapp/actions.h"
#include "deskapp/flow_guide.h"
#include "widgets/shell.h"
#include "widgets/status_bar.h"

namespace deskapp {

/// QavDesk's main window: the menu, the status bar, and a tab for the flow guide and each open screen.
class TQAVMainFormU8 : public QMainWindow, public widgets::Shell {
public:
    TQAVMainFormU8();
    ~TQAVMainFormU8() override;

    /// Runs the action, guarded, and then looks again at which actions are available.
    void Run(Action action);
    /// Brings up the flow guide in the size "800", "1024" or "1920".
    void ShowGuide(const QString& size);
    void ChangePeriod();
    QMdiArea& Area() { return *area_; }

    void ShowStatusMsg(widgets::StatusKind kind, const QString& text) override;
    void MainMenu1Switch(bool enabled) override;
    void OpenMdiChild(std::unique_ptr<QWidget> window) override;
    QList<QWidget*> MdiChildren() const override;
    void ActivateMdiChild(QWidget& window) override;
    QWidget* Window() override { return this; }

private:
    void closeEvent(QCloseEvent* event) override;
    /// Each screen may hold unsaved input, and asks for itself. False when one stays open.
    bool CloseScreens();
    void BuildMenu();
    void OpenGuide();
    void ShowPeriod();
    bool IsAvailable(Action action) const;
    void RefreshAvailability();

    QMdiArea* area_ = new QMdiArea;
    widgets::StatusBar* status_ = new widgets::StatusBar;
    QPointer<TfrmFlow> guide_;
    ActionTable actions_;
    std::vector<std::pair<QAction*, Action>> menuActions_;
    bool menuEnabled_ = true;
    widgets::ShellScope shellScope_{*this};
};

}  // namespace deskapp
