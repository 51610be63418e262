/*
 * Lets the user name one business, or leave the box blank for all, choose a folder, and run the
 * export. The number is checked shortly after the focus leaves its box and again when the run
 * button is pressed; both ways lead through AcceptBan, where acceptedBan_ and checkingBan_ keep
 * repeated and nested checks quiet. Run then needs an existing folder and, for invoices and lists,
 * at least one ticked item. A finished export closes the dialog, and any other outcome leaves it
 * open.
 */
#include "transfer/ui/export_dialog.h"

#include <QScopedValueRollback>
#include <QTimer>

#include "common/identity.h"
#include "common/settings_files.h"
#include "common/work_period.h"
#include "database/applicants.h"
#include "database/codes.h"
#include "platform/prompter.h"
#include "transfer/export/media_export.h"
#include "transfer/media_files.h"
#include "widgets/guard.h"
#include "widgets/look.h"

namespace transfer {
namespace {

using widgets::Named;

void ShowStatus(const QString& text) {
    widgets::ShowStatusMsg(widgets::StatusKind::Error, text);
}

}  // namespace

ExportDialog::ExportDialog(Files files, int pathIndex, const QString& ban)
    : FolderDialog(files == Files::Declarations ? "(QAVWS142)申報書資料轉檔作業"
                                                : "(QAVWS141)進銷項 / 零稅率/固定資產退稅資料轉檔作業",
                   pathIndex),
      files_(files),
      lbmsg_(widgets::PlainLabel({}, widgets::kNavy)) {
    if (files == Files::Declarations) {
        Body().addWidget(widgets::HeadingLabel("申報書轉檔"));
        Body().addWidget(
            widgets::PlainLabel("請將當期申報所有檔案存放在同一資料夾，以利後續審核。", widgets::kNavy));
    } else {
        // Only this mode creates the three check boxes. For declarations their pointers stay null,
        // so files_ must be tested before they are used.
        AddFileChoice();
    }
    AddBanRow();
    Body().addWidget(folder_);
    Body().addWidget(lbmsg_);
    lbmsg_->setObjectName("lbmsg");
    lbmsg_->setWordWrap(true);
    folder_->SetFallbackFolder(common::gDefaultPath);
    folder_->browseTitle = "請選擇轉出之媒體檔預定存放路徑!";
    folder_->afterOwnFolder = AddButton("轉出", "BtnRUN", [this] { Run(); });
    btnCancel_ = AddRejectButton("取消");
    TabInLayoutOrder();

    // An empty argument must not overwrite what the box already shows.
    if (!ban.isEmpty()) {
        EdtBAN_->setText(ban);
        EdtBAN_->selectAll();
    }
    EdtBAN_->setFocus();
    EdtBAN_->installEventFilter(this);
}

void ExportDialog::AddFileChoice() {
    chboxBuySale_ = Named<QCheckBox>("chboxBuySale", "進銷項資料轉檔");
    chboxZtx_ = Named<QCheckBox>("chboxZtx", "零稅率銷售額轉檔");
    chboxFixedAssets_ = Named<QCheckBox>("chboxFixedAssets", "固定資產退稅資料轉檔");
    chboxBuySale_->setChecked(true);
    auto* box = new QGroupBox("轉檔項目");
    auto* row = new QHBoxLayout(box);
    for (QCheckBox* choice : {chboxBuySale_, chboxZtx_, chboxFixedAssets_}) {
        row->addWidget(choice);
    }
    Body().addWidget(box);
}

void ExportDialog::AddBanRow() {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("統一編號"));
    row->addWidget(EdtBAN_);
    row->addWidget(widgets::PlainLabel("空白表示轉出全部已建檔之資料", widgets::kHintGrey), 1);
    Body().addLayout(row);
}

// Sees the events of EdtBAN_ alone, shows a hint while it has the focus, and queues OnBanLeft for
// when the focus change is over. The timer is bound to this dialog, so the queued call is dropped
// if the dialog is destroyed first.
bool ExportDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        ShowStatus("請輸入欲轉出之營業人統一編號，空白表示轉出全部已建檔之資料‧");
    } else if (event->type() == QEvent::FocusOut) {
        // Not while the focus is changing: a message box would swallow the click that moves it.
        QTimer::singleShot(0, this, [this] { widgets::RunGuarded([this] { OnBanLeft(); }); });
    }
    return FolderDialog::eventFilter(watched, event);
}

void ExportDialog::OnBanLeft() {
    // When the user switches to another window, this is still the BAN box, so that alone starts no
    // check.
    const QWidget* next = focusWidget();
    // The run button makes the same check by itself.
    const bool onButton = next == btnCancel_ || next == folder_->afterOwnFolder;
    // The queued call can arrive after the dialog was closed, or while a warning of AcceptBan is
    // open; both cases are skipped here.
    if (isVisible() && next != EdtBAN_ && !onButton && !checkingBan_) {
        AcceptBan();
    }
}

/// False when the box holds no valid BAN and is not empty either. One without basic data only earns a
/// warning.
bool ExportDialog::AcceptBan() {
    // Set back on every return, including the early ones. The warnings below run their own event
    // loop, in which a queued OnBanLeft could otherwise start a second check.
    const QScopedValueRollback checking(checkingBan_, true);
    const QString ban = EdtBAN_->Ban();
    if (ban.isEmpty() || ban == acceptedBan_) {
        return true;
    }
    if (!common::CheckBan(ban)) {
        platform::MsgWarning(database::GetErrorText("ERR2102"), kErrorCaption);
        EdtBAN_->setFocus();
        EdtBAN_->selectAll();
        return false;
    }
    // Stored before the lookup, so a valid number without basic data is warned about once, and
    // pressing the run button afterwards goes straight on.
    acceptedBan_ = ban;
    const bool known = database::FilterApplyerByBan(ban).has_value();
    if (!known) {
        platform::MsgWarning(database::GetErrorText("ERR2003"), kErrorCaption);
    }
    // For declarations a valid number becomes the current business even without basic data; for
    // invoices and lists an unknown one leaves the current business unchanged.
    if (known || files_ == Files::Declarations) {
        common::SetCurrBan(ban);
    }
    return true;
}

void ExportDialog::Run() {
    // A refused number skips the folder check, so the user gets one message at a time.
    const std::optional<QString> folder = AcceptBan() ? ExistingFolder() : std::nullopt;
    if (!folder) {
        return;
    }
    if (files_ == Files::InvoicesAndLists && !chboxBuySale_->isChecked() && !chboxZtx_->isChecked() &&
        !chboxFixedAssets_->isChecked()) {
        platform::MsgInfo("請選擇要轉檔的項目!");
        return;
    }
    // After a failure the dialog stays open, so that another folder can be tried. What the run set aside
    // before it stopped is told all the same.
    QStringList moves;
    // Stays false when Export throws, which leaves the dialog open.
    bool finished = false;
    widgets::RunGuarded([&] { finished = Export(*folder, moves); });
    const QString kept = moves.isEmpty() ? QString() : "下列檔案已更名保留：\r" + moves.join('\r');
    if (finished) {
        platform::ShowMessage(kept.isEmpty() ? "轉檔作業結束" : "轉檔作業結束\r\r" + kept);
        accept();
    } else if (!kept.isEmpty()) {
        platform::ShowMessage(kept);
    }
}

bool ExportDialog::Export(const QString& folder, QStringList& moves) {
    lbmsg_->clear();
    // The callbacks refer to this dialog and to the caller's list, so the site must not be used
    // after this call returns.
    const ExportSite site{.folder = folder,
                          .showResult = [this](const QString& text) { ShowResult(text); },
                          .showStatus = ShowStatus,
                          .noteMove = [&moves](const QString& move) { moves << move; }};
    if (files_ == Files::Declarations) {
        ExportDeclarations(site, EdtBAN_->Ban());
        return true;
    }
    return ExportInvoicesAndLists(site, EdtBAN_->Ban(),
                                  {.invoices = chboxBuySale_->isChecked(),
                                   .zeroTax = chboxZtx_->isChecked(),
                                   .fixedAssets = chboxFixedAssets_->isChecked()});
}

void ExportDialog::ShowResult(const QString& text) {
    lbmsg_->setText(text);
    // The layout has to take in the new text before heightForWidth can tell the height it needs.
    // The dialog never shrinks here: at a height of 300, a need of 340 makes it 340, and a need of
    // 280 leaves it at 300.
    layout()->activate();
    resize(width(), std::max(height(), heightForWidth(width())));
}

}  // namespace transfer
