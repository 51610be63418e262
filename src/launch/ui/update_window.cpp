/*
 * Shows an update while it runs and decides what follows it. The constructor connects the
 * updater's callbacks to the labels, the log table and the progress bar; Execute starts the run by
 * itself and returns the last outcome once the window has closed. After a run the window closes
 * for a hand-over to the second stage, starts the calling program, or stays open for another try.
 * Updater and window share one thread, so the window stays responsive during a run only where
 * events are processed.
 */
#include "launch/ui/update_window.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTimer>

#include "platform/prompter.h"
#include "upload/sites.h"
#include "widgets/guard.h"
#include "widgets/look.h"

namespace launch {
namespace {

constexpr QSize kWindowSize(640, 520);
constexpr int kProgressHeight = 12;
constexpr int kProgressSteps = 100;
/// How long the last lines of the log stay in view before the window gives way to the caller.
constexpr std::chrono::seconds kReadingTime{2};

QString Title(const UpdateCommandLine& commandLine) {
    const bool isTest = upload::GetSiteKind() == upload::SiteKind::Test;
    return QString("Update Program V1.01(%1 %2)%3")
        .arg(QCoreApplication::applicationFilePath(), commandLine.stage, isTest ? "(測試版)" : "");
}

}  // namespace

// The base class is initialised first, so Title reads the parameter before it is moved from. The
// updater reads the member instead, and so needs commandLine_ to be initialised before it.
TfrmUpdateMain::TfrmUpdateMain(UpdateCommandLine commandLine)
    : Dialog(Title(commandLine)),
      commandLine_(std::move(commandLine)),
      updater_(commandLine_.IsSecondStage()) {
    AddVersionGroup();
    AddLogGroup();
    btnReload_ = AddButton("開始更新", "btnReload", [this] { Run(); });
    btnCancel_ = AddButton("取消下載", "btnCancel", [this] { updater_.downloader.Cancel(); });
    btnEnd_ = AddRejectButton("結束", "btnEnd");
    // Needs all three buttons to exist, since it enables or disables each of them.
    SetRunning(false);
    setFixedSize(kWindowSize);
}

UpdateOutcome TfrmUpdateMain::Execute() {
    // Fires once ShowModal's event loop is running, so the update starts with the window already
    // open and takes the same path as a click by the user.
    QTimer::singleShot(0, btnReload_, &QPushButton::click);
    ShowModal();
    // Runs however the window was closed, so a cancelled or failed update is logged too.
    updater_.log.SaveUpdateLog();
    return outcome_;
}

void TfrmUpdateMain::reject() {
    // Without this, a download in progress would go on after the window is closed.
    updater_.downloader.Cancel();
    Dialog::reject();
}

void TfrmUpdateMain::AddVersionGroup() {
    auto* group = new QGroupBox("主程式");
    auto* rows = new QFormLayout(group);
    const auto addRow = [rows](const QString& caption) {
        QLabel* value = widgets::PlainLabel("xxxx xxxxxxxx", widgets::kNavy);
        rows->addRow(caption, value);
        // Hands back a setter for the new label. The pointer is captured by value because it is a
        // local variable, while the label itself lives on in the group.
        return [value](const QString& text) { value->setText(text); };
    };
    updater_.onNowVersion = addRow("目前版本：");
    updater_.onNewVersion = addRow("最新版本：");
    Body().addWidget(group);
}

void TfrmUpdateMain::AddLogGroup() {
    vleLog_->setHorizontalHeaderLabels({"時間", "訊息"});
    vleLog_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Lets Tab leave the table for the buttons instead of walking through its cells.
    vleLog_->setTabKeyNavigation(false);
    vleLog_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    vleLog_->horizontalHeader()->setStretchLastSection(true);
    // A failure's reason may need several lines.
    vleLog_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    vleLog_->verticalHeader()->hide();
    pbDownloadStatus_->setTextVisible(false);
    pbDownloadStatus_->setFixedHeight(kProgressHeight);
    auto* group = new QGroupBox("下載訊息");
    auto* column = new QVBoxLayout(group);
    column->addWidget(vleLog_);
    column->addWidget(pbDownloadStatus_);
    Body().addWidget(group, 1);
    updater_.log.onRow = std::bind_front(&TfrmUpdateMain::AddLogRow, this);
    updater_.downloader.onProgress = std::bind_front(&TfrmUpdateMain::ShowProgress, this);
}

// Each run starts with an empty table. The buttons are switched over before and after the
// updater's call, which returns when the run has ended.
void TfrmUpdateMain::Run() {
    vleLog_->setRowCount(0);
    SetRunning(true);
    outcome_ = updater_.Run();
    SetRunning(false);
    // A hand-over closes the window at once, and the caller of Execute then starts the second
    // stage. Otherwise the calling program is started only if the window is still open: a user who
    // closed it during the run does not want to go on.
    if (outcome_ == UpdateOutcome::HandOver) {
        accept();
    } else if (isVisible() && outcome_ != UpdateOutcome::NotBegun && commandLine_.StartsCaller()) {
        RunCallerAfterUpdate();
    }
}

// Also runs after a failed update, so the user gets back to the calling program, but is warned
// first.
void TfrmUpdateMain::RunCallerAfterUpdate() {
    if (outcome_ == UpdateOutcome::Failed) {
        platform::MsgWarning("更新未完成，原因請見下載訊息。");
    }
    // Keeps a second update from starting during the two seconds before the caller is launched.
    btnReload_->setEnabled(false);
    updater_.log.WriteLog("更新程式將關閉，並開啟報稅程式");
    // With the window as context object, the timer lapses if the window is closed and destroyed
    // first, and the caller is not started.
    QTimer::singleShot(kReadingTime, this, [this] {
        btnReload_->setEnabled(true);
        // When the caller cannot be started, the window stays open with the update button enabled
        // again.
        if (widgets::RunGuarded([this] { StartCaller(commandLine_); })) {
            accept();
        }
    });
}

void TfrmUpdateMain::SetRunning(bool running) {
    btnReload_->setEnabled(!running);
    btnCancel_->setEnabled(running);
    // The second stage cannot be ended with this button while it runs; the first stage can.
    btnEnd_->setEnabled(!running || !commandLine_.IsSecondStage());
    setCursor(running ? Qt::BusyCursor : Qt::ArrowCursor);
    // A total of 0 puts the bar back to empty, both before and after a run.
    ShowProgress(0, 0);
}

void TfrmUpdateMain::AddLogRow(const QString& time, const QString& message) {
    const int row = vleLog_->rowCount();
    vleLog_->insertRow(row);
    vleLog_->setItem(row, 0, new QTableWidgetItem(time));
    vleLog_->setItem(row, 1, new QTableWidgetItem(message));
    vleLog_->scrollToBottom();
    // Draws the new row at once and lets clicks on the cancel and end buttons through while the
    // updater is working.
    QCoreApplication::processEvents();
}

void TfrmUpdateMain::ShowProgress(qint64 total, qint64 read) {
    // Multiplies before dividing, as integer division would otherwise give 0 until the end: 512 of
    // 2048 bytes gives 51200 / 2048 = 25. An unknown or zero total shows 0 rather than dividing by
    // it.
    pbDownloadStatus_->setValue(total > 0 ? static_cast<int>(read * kProgressSteps / total) : 0);
    pbDownloadStatus_->setToolTip(QString("%1/%2").arg(read).arg(total));
}

}  // namespace launch
