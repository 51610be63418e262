/*
 * Finds the businesses in a folder by the names of its files, lists those with basic data, and
 * imports the ticked ones.
 */
#include "transfer/ui/list_import_dialog.h"

#include "common/identity.h"
#include "common/settings_files.h"
#include "database/ban_list.h"
#include "platform/files.h"
#include "platform/prompter.h"

namespace transfer {

ListImportDialog::ListImportDialog(const QString& caption, QString extension, Import import)
    : ChooserDialog({.caption = caption,
                     .pathIndex = common::kUpLoadPathIndex,
                     .header = "  統一編號 |  稅籍編號  | 營利事業暨扣繳單位名稱"}),
      extension_(std::move(extension)),
      import_(import) {}

void ListImportDialog::accept() {
    const widgets::BanSelection selection = Selection();
    // Runs before the base class closes the dialog, so an exception skips the closing.
    import_(selection.folder, selection.bans);
    ChooserDialog::accept();
}

QStringList ListImportDialog::LinesFor(const QString& folder) {
    QStringList bans;
    for (const QString& name : platform::ListFiles(folder, "*" + extension_)) {
        // The part before the first dot must be all digits; other files with the extension are
        // passed over.
        if (common::IsDigits(name.section('.', 0, 0))) {
            bans << name.left(common::kBanLength);
        }
    }
    // Longer names that start with the same number are cut to the same BAN.
    bans.removeDuplicates();
    QStringList lines;
    for (const database::ListedBusiness& business : database::FindListedBusinesses(bans)) {
        lines << business.ban + " | " + business.losn + " | " + business.name;
    }
    // A folder without matching files gives an empty list and no message.
    if (lines.isEmpty() && !bans.isEmpty()) {
        platform::ShowMessage("無任何相關該統一編號之營業人基本資料，請先建立該資料");
    }
    return lines;
}

}  // namespace transfer
