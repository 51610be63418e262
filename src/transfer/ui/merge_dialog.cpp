/*
 * Lets the user pick two source files and a new target, then leaves the joining and its messages
 * to MergeFiles. The paths can be filled only through the browse buttons, and the focus moves on
 * from the first source to the second and then to the merge button.
 */
#include "transfer/ui/merge_dialog.h"

#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>

#include "common/work_period.h"
#include "platform/files.h"
#include "platform/prompter.h"
#include "transfer/merge.h"
#include "widgets/guard.h"

namespace transfer {
namespace {

constexpr int kWidth = 640;

/// Empty when the user cancels.
QString ChooseTextFile(QWidget* parent, const QString& title, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, title, common::gUpLoadPath, "*.txt (*.txt *.TXT)");
    dialog.setAcceptMode(mode);
    // A name typed without an extension gets this one: "merged" becomes "merged.txt".
    dialog.setDefaultSuffix("txt");
    dialog.setOption(QFileDialog::DontConfirmOverwrite);  // An existing file is refused whatever the answer.
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

}  // namespace

TfrmMergeBuySale::TfrmMergeBuySale()
    : Dialog("進銷項媒體檔合併"), merge_(AddButton("確定", "BitBtn3", [this] { Merge(); })) {
    AddRejectButton("取消", "BitBtn4");
    Body().addLayout(grid_);
    AddSource(1, EdtPath1_, EdtPath2_);
    AddSource(2, EdtPath2_, merge_);
    setMinimumWidth(kWidth);
    TabInLayoutOrder();
    EdtPath1_->setFocus();
}

void TfrmMergeBuySale::AddSource(int number, QLineEdit* path, QWidget* next) {
    const QString digit = QString::number(number);
    auto* browse = widgets::Named<QPushButton>("BitBtn" + digit, "瀏覽");
    // Otherwise Qt could let the Enter key press this button as the dialog's default.
    browse->setAutoDefault(false);
    path->setReadOnly(true);
    path->setPlaceholderText("請按「瀏覽」選擇檔案");
    // Sources count from 1 and grid rows from 0, so source 2 stands in row 1.
    grid_->addWidget(new QLabel("檔案" + digit), number - 1, 0);
    grid_->addWidget(path, number - 1, 1);
    grid_->addWidget(browse, number - 1, 2);
    widgets::OnClick(browse, [this, digit, path, next] {
        const QString chosen = ChooseTextFile(this, "合併檔案" + digit, QFileDialog::AcceptOpen);
        if (!chosen.isEmpty()) {
            path->setText(chosen);
            next->setFocus();
        }
    });
}

// Takes Enter in a path box as a step to the next control, before QDialog can press its default
// button with it.
void TfrmMergeBuySale::keyPressEvent(QKeyEvent* event) {
    if (widgets::IsEnterKey(*event) && EdtPath1_->hasFocus()) {
        EdtPath2_->setFocus();
    } else if (widgets::IsEnterKey(*event) && EdtPath2_->hasFocus()) {
        merge_->setFocus();
    } else {
        Dialog::keyPressEvent(event);
    }
}

void TfrmMergeBuySale::Merge() {
    const QStringList sources{EdtPath1_->text(), EdtPath2_->text()};
    // In Qt a null string equals an empty one, so this finds a box that was never filled.
    if (sources.contains(QString())) {
        platform::ShowMessage("路徑不可為空值");
        return;
    }
    // A file chosen earlier may have been moved or deleted since.
    if (!std::all_of(sources.begin(), sources.end(), platform::FileExists)) {
        platform::ShowMessage("來源檔案不存在");
        return;
    }
    const QString target = ChooseTextFile(this, "另存新檔", QFileDialog::AcceptSave);
    if (target.isEmpty()) {
        platform::ShowMessage("取消合併");
        // Cancelling the target closes the whole dialog, whereas the two checks above leave it
        // open.
        reject();
        return;
    }
    MergeFiles(sources, target);
}

}  // namespace transfer
