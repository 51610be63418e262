/*
 * Lets the user pick a folder, starting in Directory, which keeps its value when the user cancels.
 */
#include "widgets/dir_dialog.h"

#include <QFileDialog>

#include "widgets/wait_window.h"

namespace widgets {

bool TDirDialog::Execute() {
    const QString chosen = QFileDialog::getExistingDirectory(WorkingWindow(), Title, Directory);
    if (!chosen.isEmpty()) {
        Directory = chosen;
    }
    return !chosen.isEmpty();
}

}  // namespace widgets
