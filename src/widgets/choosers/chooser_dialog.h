#pragma once

#include <QButtonGroup>
#include <optional>

#include "widgets/choosers/ban_check_list.h"
#include "widgets/choosers/ban_selection.h"
#include "widgets/choosers/folder_choice.h"
#include "widgets/dialog.h"

namespace widgets {

/// The frame of the choosers: a folder, a list of businesses that depends on it, OK and Cancel.
class ChooserDialog : public Dialog {
public:
    /// Shows the dialog, and remembers its choices however it is closed. Nothing when it was cancelled.
    std::optional<BanSelection> Choose();

protected:
    struct Setup {
        QString caption;
        QString folderTitle;
        int pathIndex = 0;
        QString header;
        BanCheckList::Mode mode = BanCheckList::Mode::Many;
    };
    explicit ChooserDialog(const Setup& setup);

    /// The lines to list for a folder that exists.
    virtual QStringList LinesFor(const QString& folder) = 0;

    /// Adds a row between the folder and the list.
    void AddAboveList(QWidget* row);
    /// Adds the choice of all businesses, those without a receipt, or those with one.
    void AddReceiptChoice(const QStringList& captions);
    /// Drops the lines that this choice hides.
    void ApplyReceiptChoice(QStringList& lines, const std::optional<QString>& agent = {}) const;
    void RefreshList();
    /// The folder and the businesses that are ticked now.
    BanSelection Selection() const;

    FolderChoice* folder_;

private:
    BanCheckList* list_;
    QButtonGroup receiptChoice_;
};

}  // namespace widgets
