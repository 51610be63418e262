#pragma once

#include "widgets/choosers/chooser_dialog.h"
#include "widgets/shell.h"

namespace transfer {

/// Lists the businesses that have a zero-tax-rate or a fixed-asset file in a folder, and imports the ticked
/// ones. It stays open when the import throws.
class ListImportDialog : public widgets::ChooserDialog {
public:
    using Import = void (*)(const QString& folder, const QStringList& bans);

    ListImportDialog(const QString& caption, QString extension, Import import);

    void accept() override;

private:
    QStringList LinesFor(const QString& folder) override;

    QString extension_;
    Import import_;
    widgets::MenuLock menuLock_;
};

}  // namespace transfer
