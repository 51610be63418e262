#pragma once

#include <QPlainTextEdit>

#include "annex/store.h"
#include "annex/ui/row_table.h"
#include "annex/ui/screen_parts.h"

namespace annex {

/// Shows the rows of one index and lets the user attach files to each.
class TfrmQAVATH102 : public ModalScreen {
public:
    TfrmQAVATH102(const database::TBanRec& business, const Category& category);

    /// Takes the files that the user has browsed for; they wait for "存檔" on the current row.
    void ChooseFiles(const QStringList& paths);

    /// Every way of leaving. An index without any file is not kept.
    void reject() override;

private:
    void LayOut(const database::TBanRec& business);
    QString CurrentSeq() const;
    void ShowRows();
    void ShowCurrentRow();
    void ShowPaths(const QStringList& paths, int64_t size);
    void Browse();
    void Save();
    void Clear();

    Index index_;
    QStringList chosen_;
    RowTable* rows_;
    RowTable* files_;
    QPlainTextEdit* paths_ = widgets::Named<QPlainTextEdit>("memFiles");
    QPushButton* browse_ = NewButton("瀏覽", "btnBrowse", [this] { Browse(); });
    QPushButton* save_ = NewButton("存檔", "btnSave", [this] { Save(); });
    QPushButton* clear_ = NewButton("清除附件檔案", "btnClear", [this] { Clear(); });
    QLabel* rowCount_ = new QLabel;
    QLabel* rowSize_ = new QLabel;
    QLabel* totalSize_ = new QLabel;
};

/// The folder in which browsing for attachments starts.
inline QString gLastPdfPath;

}  // namespace annex
