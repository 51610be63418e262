#pragma once

#include <QCheckBox>
#include <QLabel>

#include "transfer/ui/folder_dialog.h"
#include "widgets/ban_edit.h"

namespace transfer {

/// Exports the media files of one business, or of all, into a folder.
class ExportDialog : public FolderDialog {
public:
    enum class Files { InvoicesAndLists, Declarations };

    /// An empty `ban` stands for the business last worked on.
    ExportDialog(Files files, int pathIndex, const QString& ban);

private:
    bool eventFilter(QObject* watched, QEvent* event) override;

    void AddFileChoice();
    void AddBanRow();
    void OnBanLeft();
    bool AcceptBan();
    void Run();
    /// Adds a line to `moves` for each file that was moved aside.
    bool Export(const QString& folder, QStringList& moves);
    /// A result that names an earlier backup too takes a second line, for which the dialog grows rather
    /// than squeeze the rest.
    void ShowResult(const QString& text);

    Files files_;
    QCheckBox* chboxBuySale_ = nullptr;
    QCheckBox* chboxZtx_ = nullptr;
    QCheckBox* chboxFixedAssets_ = nullptr;
    widgets::BanEdit* EdtBAN_ = widgets::Named<widgets::BanEdit>("EdtBAN");
    QLabel* lbmsg_;
    QPushButton* btnCancel_ = nullptr;
    QString acceptedBan_;
    bool checkingBan_ = false;
};

}  // namespace transfer
