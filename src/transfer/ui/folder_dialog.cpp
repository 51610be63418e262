/*
 * Gives its subclasses a folder chooser, a check that the folder exists, and a remembered choice.
 */
#include "transfer/ui/folder_dialog.h"

#include <QFileInfo>

#include "platform/prompter.h"
#include "transfer/media_files.h"
#include "widgets/guard.h"

namespace transfer {
namespace {

constexpr int kWidth = 640;

}  // namespace

FolderDialog::FolderDialog(const QString& caption, int pathIndex)
    : Dialog(caption), folder_(widgets::Named<widgets::FolderChoice>("RadioGroup1", "存放路徑", pathIndex)) {
    setMinimumWidth(kWidth);
}

// Qt leads accept, reject and the window's close button through here, so a cancelled dialog
// remembers its folder too.
void FolderDialog::done(int result) {
    widgets::RunGuarded([this] { folder_->Remember(); });
    Dialog::done(result);
}

std::optional<QString> FolderDialog::ExistingFolder() const {
    const QString folder = folder_->Folder();
    // A path that names a file is refused as well.
    if (!QFileInfo(folder).isDir()) {
        platform::MsgWarning("[存放路徑] 錯誤 !", kErrorCaption);
        return std::nullopt;
    }
    return folder;
}

}  // namespace transfer
