#pragma once

#include <optional>

#include "widgets/choosers/folder_choice.h"
#include "widgets/dialog.h"
#include "widgets/shell.h"

namespace transfer {

/// A dialog that works on a folder of the user's choice, and remembers that choice when it closes.
class FolderDialog : public widgets::Dialog {
public:
    void done(int result) override;

protected:
    /// The subclass places `folder_` in its body.
    FolderDialog(const QString& caption, int pathIndex);

    /// The chosen folder; nothing, after a message, when it does not exist.
    std::optional<QString> ExistingFolder() const;

    widgets::FolderChoice* folder_;

private:
    widgets::MenuLock menuLock_;
};

}  // namespace transfer
