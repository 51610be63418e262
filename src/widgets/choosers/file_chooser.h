#pragma once

#include <optional>

#include "common/settings_files.h"
#include "widgets/choosers/ban_selection.h"

namespace widgets {

struct FileChooserOptions {
    QStringList patterns;  ///< Such as "*.TXT".
    QString caption;
    int pathIndex = common::kUpLoadPathIndex;
    /// Shows the box "預覽錯誤清單". Its state is kept in QAVPath.ini: ask WantsErrorListPreview.
    bool offerErrorListPreview = false;
    bool showInstalmentNotice = false;
    /// Follows the advice to keep all files in one folder.
    QString furtherAdvice;
};

/// Lets the user pick a folder and, of the businesses that have a matching media file there, some or all.
/// Nothing when the user cancels.
std::optional<BanSelection> SelectFiles(const FileChooserOptions& options);

/// The plainer chooser of the zero-rate and fixed-asset lists. `extension` is such as ".T02".
std::optional<BanSelection> SelectListFiles(const QString& extension, const QString& caption);

bool WantsErrorListPreview();

}  // namespace widgets
