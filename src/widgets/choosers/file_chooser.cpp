/*
 * Offers the businesses whose media files lie in the chosen folder. At each refresh the folder is
 * searched for the patterns, the file names are turned into list lines, and the receipt choice
 * thins these out. SelectFiles adds advice, notices and the preview box to this, and stores the
 * state of that box; SelectListFiles uses the plain dialog.
 */
#include "widgets/choosers/file_chooser.h"

#include <QCheckBox>

#include "common/log.h"
#include "common/text.h"
#include "database/ban_list.h"
#include "platform/files.h"
#include "widgets/choosers/chooser_dialog.h"
#include "widgets/look.h"

namespace widgets {
namespace {

constexpr char kShowErrorKey[] = "ShowError";
constexpr int kLoggedStages = 9;

/// Lists the businesses that have a media file matching one of the patterns.
class MediaFileChooser : public ChooserDialog {
public:
    explicit MediaFileChooser(const FileChooserOptions& options)
        : ChooserDialog({.caption = options.caption,
                         .pathIndex = options.pathIndex,
                         .header = "  序號 | 統一編號 |  稅籍編號 |    營利事業暨扣繳單位名稱"}),
          patterns_(options.patterns) {
        // Appended to the body after the base class has added the list, so the hint stands below
        // it.
        Body().addWidget(
            PlainLabel("「營利事業暨扣繳單位名稱」空白者，請檢查營業人基本資料有無建立", kHintGrey));
    }

    using ChooserDialog::AddReceiptChoice;

private:
    QStringList LinesFor(const QString& folder) override {
        QStringList files;
        for (const QString& pattern : patterns_) {
            files << platform::ListFiles(folder, pattern);
        }
        // Media files carry a number before the first dot: "12345678.TXT" stays, "README.TXT"
        // goes. This must happen before the names are turned into lines.
        files.removeIf([](const QString& name) { return !common::IsDigits(name.section('.', 0, 0)); });
        QStringList lines;
        database::FillBanListBox(files, lines);
        ApplyReceiptChoice(lines);
        return lines;
    }

    QStringList patterns_;
};

/// The chooser of the steps that work on a whole filing.
class TfrmSelectFiles : public MediaFileChooser {
public:
    explicit TfrmSelectFiles(const FileChooserOptions& options) : MediaFileChooser(options) {
        QLabel* advice =
            PlainLabel("請將當期申報所有檔案存放在同一資料夾，以利後續審核。" + options.furtherAdvice, kNavy);
        advice->setWordWrap(true);
        // The rows appear in the order of these calls: advice, receipt choice, preview box, then
        // the notice and its deadline.
        AddAboveList(advice);
        AddReceiptChoice({"顯示目錄下所有檔案", "顯示尚未申報檔案", "顯示當期已申報檔案"});
        AddAboveList(preview_);
        // Set even when the box is hidden, because SelectFiles stores its state after each dialog.
        // A hidden box thus carries the remembered value through unchanged.
        preview_->setChecked(WantsErrorListPreview());
        preview_->setVisible(options.offerErrorListPreview);
        if (options.showInstalmentNotice) {
            AddInstalmentNotice();
        }
    }

    bool PreviewTicked() const { return preview_->isChecked(); }

private:
    void AddInstalmentNotice() {
        QLabel* notice = PlainLabel(
            "如因受嚴重特殊傳染性肺炎疫情影響，不能於規定期間內一次繳清稅捐，已選取「因嚴重特殊傳染性肺炎影響"
            "申請延期或分期繳納」，"
            "於申報資料上傳成功後，再點選連結至Orlet稅務入口網申請延期分期繳稅。",
            kAlertRed);
        notice->setWordWrap(true);
        QLabel* deadline = PlainLabel("(仍需於營業稅規定申報繳納期間內提出申請)");
        deadline->setStyleSheet("color: blue; font-weight: bold; text-decoration: underline");
        AddAboveList(notice);
        AddAboveList(deadline);
    }

    // Created before the constructor's body runs, which places it in the dialog.
    QCheckBox* preview_ = Named<QCheckBox>("cbPreviewErrorList", "預覽錯誤清單");
};

}  // namespace

std::optional<BanSelection> SelectFiles(const FileChooserOptions& options) {
    // The stages are logged together before the dialog is built, so they mark the call and not how
    // far the user got.
    for (int stage = 1; stage <= kLoggedStages; ++stage) {
        common::WriteLog("RunQav210_SelectFiles_" + QString::number(stage));
    }
    TfrmSelectFiles dialog(options);
    std::optional<BanSelection> selection = dialog.Choose();
    // Runs after a cancel as well, so the box is remembered however the dialog was closed.
    common::WriteOwnerPathKey(kShowErrorKey, dialog.PreviewTicked() ? "1" : "0");
    return selection;
}

std::optional<BanSelection> SelectListFiles(const QString& extension, const QString& caption) {
    // The extension brings its own dot: ".T02" becomes the pattern "*.T02". The folder is the
    // upload folder, the default of the options.
    MediaFileChooser dialog({.patterns = {"*" + extension}, .caption = caption});
    dialog.AddReceiptChoice({"顯示所有檔案", "顯示尚未申報檔案", "顯示已申報檔案"});
    return dialog.Choose();
}

// Reads the stored setting and not a dialog, so after SelectFiles it reflects the box as the user
// left it.
bool WantsErrorListPreview() {
    return common::ReadOwnerPathInt(kShowErrorKey, 1) == 1;
}

}  // namespace widgets
