#pragma once

#include <QString>

namespace widgets {

/// The folder browser.
struct TDirDialog {
    QString Title = "選擇目錄";
    QString Directory;  ///< The folder to start in; after Execute, the one chosen.

    /// False when the user cancels.
    bool Execute();
};

}  // namespace widgets
