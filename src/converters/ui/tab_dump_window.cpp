/*
 * Leads the user from a format to source files, then to a preview or a conversion. SetFiles()
 * keeps the file list, the two path fields and the preview in step, and a change of format empties
 * them all. HasFormat() and HasFiles() guard the actions and tell the user which choice is still
 * needed.
 */
#include "converters/ui/tab_dump_window.h"

#include <QFileDialog>
#include <QFormLayout>

#include "common/text.h"
#include "converters/ui/browse_row.h"
#include "platform/prompter.h"
#include "widgets/dir_dialog.h"
#include "widgets/look.h"

namespace converters {
namespace {

constexpr QSize kSize(860, 500);

}  // namespace

TForm1::TForm1() : Dialog("營業稅轉檔小工具 [TabDump]") {
    for (const TabDumpFormat& format : TabDumpFormats()) {
        formats_->addItem(format.caption);
    }
    // A filled box selects its first item by itself; -1 makes the user choose. The signal is
    // connected afterwards, so this does not trigger it.
    formats_->setCurrentIndex(-1);
    // The files were picked with the old format's mask, so they do not carry over to a new one.
    widgets::On(formats_, &QComboBox::currentIndexChanged, [this] { SetFiles({}); });
    preview_->setReadOnly(true);
    preview_->setFont(widgets::FixedFont());
    preview_->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto* form = new QFormLayout;
    form->addRow("選擇格式", formats_);
    form->addRow("檔案來源", BrowseRow(sources_, "Button3", [this] { BrowseFiles(); }));
    form->addRow("儲存位置", BrowseRow(target_, "Button4", [this] { BrowseTarget(); }));
    Body().addLayout(form);
    Body().addWidget(preview_);
    AddButton("預覽", "Button5", [this] {
        if (HasFiles()) {
            preview_->setPlainText(PreviewFiles(Format(), files_).join('\n'));
        }
    });
    AddButton("轉換", "Button1", [this] {
        if (HasFiles()) {
            ConvertFiles(Format(), files_, target_->text());
        }
    });
    AddRejectButton("結束", "Button2");
    setFixedSize(kSize);
}

bool TForm1::HasFormat() const {
    if (formats_->currentIndex() < 0) {
        platform::ShowMessage("請先選取格式");
    }
    return formats_->currentIndex() >= 0;
}

bool TForm1::HasFiles() const {
    // Without a format only HasFormat()'s message appears, so the user is not told two things at
    // once.
    if (HasFormat() && files_.isEmpty()) {
        platform::ShowMessage("請先選取檔案來源");
    }
    return !files_.isEmpty();
}

const TabDumpFormat& TForm1::Format() const {
    // Needs a selected format: at() throws for index -1.
    return TabDumpFormats().at(formats_->currentIndex());
}

void TForm1::SetFiles(const QStringList& files) {
    files_ = files;
    // value(0) gives an empty string for an empty list, which leaves both path fields blank. For
    // several files the field shows the folder with a mask such as "*.T03", for one its path.
    const QFileInfo first(files.value(0));
    const QString folder = files.isEmpty() ? QString() : common::AddBackslash(first.path());
    sources_->setText(files.size() > 1 ? folder + "*." + first.suffix() : first.filePath());
    target_->setText(folder);
    preview_->clear();
}

void TForm1::BrowseFiles() {
    if (!HasFormat()) {
        return;
    }
    const QString mask = Format().fileMask;
    const QStringList files =
        QFileDialog::getOpenFileNames(this, {}, target_->text(), mask + ' ' + mask.toLower());
    if (!files.isEmpty()) {
        SetFiles(files);
    }
}

void TForm1::BrowseTarget() {
    widgets::TDirDialog dialog{.Directory = target_->text()};
    if (HasFiles() && dialog.Execute()) {
        target_->setText(common::AddBackslash(dialog.Directory));
    }
}

}  // namespace converters
