#pragma once

#include <QProgressBar>
#include <QTableWidget>

#include "launch/update/updater.h"
#include "widgets/dialog.h"

namespace launch {

/// The updater's window. It runs the update as soon as it is shown, and again at the user's request.
/// It closes by itself when a new updater, or the program named on the command line, takes over.
class TfrmUpdateMain : public widgets::Dialog {
public:
    explicit TfrmUpdateMain(UpdateCommandLine commandLine);

    /// Shows the window until it closes, saves the log and gives the outcome of the last run.
    UpdateOutcome Execute();

    /// Closing the window cancels a running download.
    void reject() override;

private:
    void AddVersionGroup();
    void AddLogGroup();
    void Run();
    void RunCallerAfterUpdate();
    void SetRunning(bool running);
    void AddLogRow(const QString& time, const QString& message);
    void ShowProgress(qint64 total, qint64 read);

    const UpdateCommandLine commandLine_;
    Updater updater_;
    UpdateOutcome outcome_ = UpdateOutcome::NotBegun;
    QTableWidget* vleLog_ = widgets::Named<QTableWidget>("vleLog", 0, 2);
    QProgressBar* pbDownloadStatus_ = widgets::Named<QProgressBar>("pbDownloadStatus");
    QPushButton* btnReload_ = nullptr;
    QPushButton* btnCancel_ = nullptr;
    QPushButton* btnEnd_ = nullptr;
};

}  // namespace launch
