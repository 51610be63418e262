#include "widgets/dir_dialog.h"

#include <QApplication>
#include <QFileDialog>

namespace widgets {

bool TDirDialog::Execute() {
    const QString chosen = QFileDialog::getExistingDirectory(QApplication::activeWindow(), Title, Directory);
    if (!chosen.isEmpty()) {
        Directory = chosen;
    }
    return !chosen.isEmpty();
}

}  // namespace widgets
