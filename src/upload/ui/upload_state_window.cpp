/*
 * Shows the progress of an upload in a grid with one row for each business. During the run the
 * window stands in the top right corner without a close button, and SetUploadStateField writes new
 * states and lets the screen repaint. At the end ShowUploadStateModal brings it back in the centre
 * with the button, so that the user can read the result.
 */
#include "upload/ui/upload_state_window.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QScreen>

#include "widgets/look.h"

namespace upload {
namespace {

// Also the mark for the colour: SetCell paints this text red and any other text blue.
constexpr char kPending[] = "尚未完成";
constexpr QSize kWindowSize(424, 350);
constexpr int kEdgeGap = 4;

}  // namespace

// bans_ and the rows share one order, so a BAN's index is its row.
TWSUploadState::TWSUploadState(const QStringList& bans) : Dialog("申報上傳-執行進度"), bans_(bans) {
    const QStringList captions{"統一編號", "繳稅狀態", "申報狀態"};
    DBGrid1_->setColumnCount(static_cast<int>(captions.size()));
    DBGrid1_->setHorizontalHeaderLabels(captions);
    DBGrid1_->setRowCount(static_cast<int>(bans.size()));
    DBGrid1_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    DBGrid1_->horizontalHeader()->setSectionResizeMode(static_cast<int>(Field::PAY), QHeaderView::Stretch);
    DBGrid1_->verticalHeader()->hide();
    DBGrid1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1_->setTabKeyNavigation(false);
    // A selection's colours would hide those of the states, so only the BAN's cell shows the current row.
    DBGrid1_->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int row = 0; row < bans.size(); ++row) {
        SetCell(row, 0, bans[row]);
        SetCell(row, static_cast<int>(Field::PAY), kPending);
        SetCell(row, static_cast<int>(Field::FINAL), kPending);
    }
    Body().addWidget(DBGrid1_);
    btnClose_ = AddAcceptButton("關閉視窗", "btnClose");
    // Qt::CustomizeWindowHint with only a title leaves out the title bar's close button, so the
    // window is not closed there while the upload runs.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    resize(kWindowSize);
}

void TWSUploadState::ShowUploadState() {
    const QRect area = screen()->availableGeometry();
    btnClose_->hide();
    // On a 1920 wide area that starts at 0, right() is 1919, and a 424 wide window begins at 1919
    // - 4 - 424 = 1491.
    move(area.right() - kEdgeGap - width(), area.top());
    show();
}

void TWSUploadState::LocateUploadStateBan(const QString& ban) {
    if (const qsizetype row = bans_.indexOf(ban); row >= 0) {
        DBGrid1_->setCurrentCell(static_cast<int>(row), 0);
    }
}

void TWSUploadState::SetUploadStateField(const QString& ban, Field field, const QString& text) {
    // A BAN that is not in the list changes no cell.
    if (const qsizetype row = bans_.indexOf(ban); row >= 0) {
        SetCell(static_cast<int>(row), static_cast<int>(field), text);
        LocateUploadStateBan(ban);
    }
    show();
    // Lets the window repaint while the upload keeps this thread busy. User input is held back, so
    // no click can start something in the middle of a step.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TWSUploadState::ShowUploadStateModal() {
    hide();
    destroy();  // Only a new system window is sure to be given the keyboard.
    btnClose_->show();
    btnClose_->setFocus();
    // Removes the highlight of the last business handled.
    DBGrid1_->clearSelection();
    move(screen()->availableGeometry().center() - rect().center());
    ShowModal();
}

void TWSUploadState::SetCell(int row, int column, const QString& text) {
    // A fresh item each time; setItem deletes the one it replaces.
    auto* cell = new QTableWidgetItem(text);
    cell->setForeground(text == kPending ? widgets::kAlertRed : QColor(Qt::blue));
    DBGrid1_->setItem(row, column, cell);
}

}  // namespace upload
