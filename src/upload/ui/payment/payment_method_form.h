/*
 * Declares the dialog in which grid rows are marked and given a way of paying. The mode decides
 * whether one row or several can be marked, and so whether the number box or the two marking
 * buttons are enabled. The marks live in the grid and the method being entered lives in the editor
 * until Update brings them together.
 */
#pragma once

#include <QCheckBox>
#include <QPlainTextEdit>

#include "upload/ui/payment/payment_method_editor.h"
#include "widgets/dialog.h"

namespace upload {

/// Lists how each business pays the period's tax, and records a method for those that the user marks.
class TfrmQAVWS310 : public widgets::Dialog {
public:
    TfrmQAVWS310();

private:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    QLayout* MakeHeading() const;
    QLayout* MakeSelectionRow();
    QLayout* MakeFolderRow();
    QLayout* MakeEditorRow();
    QList<QWidget*> EnterChain() const;

    bool IsSingle() const { return mode_->Index() == 0; }
    void ApplyMode();
    void Browse();
    void Fill();

    bool IsMarked(int row) const;
    void Mark(int row, bool marked);
    void MarkAll(bool marked);
    void Toggle(int row);
    void SelectTypedBan();
    void Update();

    widgets::RadioGroup* mode_;
    widgets::TRDXEdit* ban_;
    QLabel* hint_ = new QLabel;
    QPushButton* markAll_ = widgets::Named<QPushButton>("btnMarkAll", "全選");
    QPushButton* markNone_ = widgets::Named<QPushButton>("btnMarkNone", "取消全選");
    widgets::RadioGroup* sorting_;
    QCheckBox* folderOnly_ = widgets::Named<QCheckBox>("cbFolderOnly", "顯示工作目錄之營利事業單位");
    QLineEdit* folder_ = widgets::Named<QLineEdit>("edFolder");
    QTableWidget* sgShowDetail_;
    PaymentMethodEditor* editor_ = new PaymentMethodEditor;
    QPlainTextEdit* mmLog_ = widgets::Named<QPlainTextEdit>("mmLog");
    // Null until the constructor adds the button row.
    QPushButton* update_ = nullptr;
    // Element i belongs to grid row i, after sorting and the folder filter. Fill is the place that
    // replaces both.
    std::vector<ListedPayment> businesses_;
};

}  // namespace upload
