/*
 * Lets the user choose two database folders, the kind of data and how to treat duplicates and
 * backups, then runs the conversion. Entered() gathers the state of the widgets into a
 * MoveParameters, which the path checks, the run and the saving on close all use. The run reports
 * through the callbacks of OutputToWindow(), which fill the log and the progress bar while Start()
 * is still waiting for DoTrans().
 */
#include "converters/ui/db_move_window.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QStandardPaths>

#include "converters/ui/browse_row.h"
#include "platform/prompter.h"
#include "widgets/dir_dialog.h"
#include "widgets/look.h"
#include "widgets/web_links.h"

namespace converters {
namespace {

constexpr QSize kSize(720, 600);

}  // namespace

TfrmQavDbMove::TfrmQavDbMove()
    : Dialog("營業稅Lumivane系統-舊系統資料轉換工具"),
      mode_(new widgets::RadioGroup("資料重複處理模式",
                                    {"若有重複資料則更新", "若有重複資料則不更新", "清空資料庫重新寫入"})),
      backup_(new widgets::RadioGroup("執行轉換前備份新系統資料庫", {"執行備份", "不執行備份"})) {
    // The items stand in the order of MoveKind's values, because the index is cast to that type
    // and back.
    kind_->addItems({TableOf(MoveKind::Applicants).caption, TableOf(MoveKind::Agents).caption});
    progress_->setValue(0);
    messages_->setReadOnly(true);

    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    form->addRow("舊資料庫所在目錄", BrowseRow(source_, "btnBrwSource", [this] {
                     Browse(*source_, "選擇舊資料庫所在目錄", &MoveParameters::SourceProblem);
                 }));
    form->addRow("新資料庫所在目錄", BrowseRow(target_, "btnBrwTarger", [this] {
                     Browse(*target_, "選擇新資料庫所在目錄", &MoveParameters::TargetProblem);
                 }));
    form->addRow("轉換資料種類", kind_);
    auto* choices = new QHBoxLayout;
    choices->addWidget(mode_);
    choices->addWidget(backup_);
    Body().addWidget(widgets::HeadingLabel("營業稅Lumivane系統-舊系統基本資料轉換工具"));
    Body().addLayout(form);
    Body().addLayout(choices);
    Body().addWidget(progress_);
    Body().addWidget(messages_, 1);
    AddButton("操作說明", "lbLink", [] { widgets::OpenLink("DbMoveManual"); });
    SplitButtonRow();
    AddButton("開始轉換", "btnDoTrans", [this] { Start(); })->setDefault(true);
    AddRejectButton("離開");
    resize(kSize);

    // The last values are put in after the selection box has its items; an index set on an empty
    // box would be lost.
    const MoveParameters last = MoveParameters::Load();
    source_->setText(last.SourcePath);
    target_->setText(last.TargetPath);
    kind_->setCurrentIndex(static_cast<int>(last.Kind));
    // OnlyIntoEmpty has no button of its own, so it falls back to the first choice. The other
    // modes use their number as the button's index.
    mode_->SetIndex(last.ModeType == MoveMode::OnlyIntoEmpty ? 0 : static_cast<int>(last.ModeType));
    backup_->SetIndex(static_cast<int>(last.BackupType));
}

MoveParameters TfrmQavDbMove::Entered() const {
    return {source_->text(), target_->text(), static_cast<MoveKind>(kind_->currentIndex()),
            static_cast<MoveMode>(mode_->Index()), static_cast<MoveBackup>(backup_->Index())};
}

TdmTrans::Output TfrmQavDbMove::OutputToWindow() {
    return {.message = [this](const QString& text) { messages_->appendPlainText(text); },
            .error =
                [this](const QString& text) {
                    // The log gets the text with line feeds, while the message box takes it
                    // unchanged.
                    messages_->appendPlainText(widgets::WithLineFeeds(text));
                    platform::MsgError(text);
                },
            .progress =
                [this](int done, int total) {
                    progress_->setMaximum(total);
                    progress_->setValue(done);
                    // The run blocks the event loop, so the window repaints only here. User input
                    // is held back, or a second click on the start button could begin another run
                    // inside this one.
                    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                },
            .confirm = [](const QString& question) { return platform::MsgYesNoDestructive(question); }};
}

void TfrmQavDbMove::Browse(QLineEdit& path, const QString& title,
                           QString (MoveParameters::*problemOf)() const) {
    const QString current = ExistingFolder(path.text());
    widgets::TDirDialog dialog{
        title,
        current.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) : current};
    if (!dialog.Execute()) {
        return;
    }
    path.setText(dialog.Directory);
    // The new path is already in the field, so the check sees it together with the other entries.
    // A problem is reported, but the path stays for the user to correct.
    if (const QString problem = (Entered().*problemOf)(); !problem.isEmpty()) {
        OutputToWindow().error(problem);
    }
}

void TfrmQavDbMove::Start() {
    messages_->clear();
    progress_->setValue(0);
    // Each step runs only if the one before it succeeded, so the question about leaving appears
    // only after a complete conversion.
    if (run_.CheckPaths(Entered()) && run_.DoTrans(Entered()) &&
        platform::MsgYesNo("資料庫轉換作業完成！\r請問您要離開本程式嗎？")) {
        accept();
    }
}

// In a QDialog both accepting and rejecting end in done(), so saving here keeps the entries
// however the window is closed.
void TfrmQavDbMove::done(int result) {
    widgets::RunGuarded([this] { Entered().Save(); });
    Dialog::done(result);
}

}  // namespace converters
