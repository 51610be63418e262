#pragma once

#include <QPointer>

#include "appbase/mdi_window.h"
#include "deskapp/actions.h"
#include "deskapp/flow_guide.h"

namespace deskapp {

/// The database folder of the work period, and the period line of the status bar.
QString DatabaseFolderText();
QString PeriodStatusText();

/// QavDesk's main window: the menu, the status bar, and a tab for the flow guide and each open screen.
class TQAVMainFormU8 : public appbase::MdiWindow {
public:
    TQAVMainFormU8();
    ~TQAVMainFormU8() override;

    /// Runs the action, guarded, and then looks again at which actions are available.
    void Run(Action action);
    /// Brings up the flow guide in the size "800", "1024" or "1920".
    void ShowGuide(const QString& size);
    void ChangePeriod();

    void MainMenu1Switch(bool enabled) override;

private:
    void closeEvent(QCloseEvent* event) override;
    void BuildMenu();
    void OpenGuide();
    void ShowPeriod();
    bool IsAvailable(Action action) const;
    void RefreshAvailability();

    QPointer<TfrmFlow> guide_;
    ActionTable actions_;
    std::vector<std::pair<QAction*, Action>> menuActions_;
    std::vector<QAction*> menuOpeners_;
    bool menuEnabled_ = true;
};

}  // namespace deskapp
