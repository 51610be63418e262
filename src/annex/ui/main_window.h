#pragma once

#include <QPointer>

#include "appbase/mdi_window.h"

namespace annex {

/// QavAnnex's main window: the menu, the status bar, and a tab for the flow page and the open screen.
class TQAVMainForm : public appbase::MdiWindow {
public:
    TQAVMainForm();
    ~TQAVMainForm() override;

    void MainMenu1Switch(bool enabled) override;

private:
    void closeEvent(QCloseEvent* event) override;
    void BuildMenu();
    void AddItem(QMenu* menu, const QString& caption, std::function<void()> run,
                 const QString& shortcut = {});
    void ShowFlowPage();
    void ShowPeriod();
    void ChangePeriod();
    void EndUnless(bool goesOn);

    QPointer<QWidget> flowPage_;
    QList<QAction*> items_;
};

}  // namespace annex
