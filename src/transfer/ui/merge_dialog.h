#pragma once

#include <QGridLayout>
#include <QLineEdit>

#include "widgets/dialog.h"
#include "widgets/shell.h"

namespace transfer {

/// Joins two invoice files into a new one.
class TfrmMergeBuySale : public widgets::Dialog {
public:
    TfrmMergeBuySale();

private:
    void keyPressEvent(QKeyEvent* event) override;

    /// Adds the row of source 1 or 2. Once a file is chosen the focus goes to `next`.
    void AddSource(int number, QLineEdit* path, QWidget* next);
    void Merge();

    QGridLayout* grid_ = new QGridLayout;
    QLineEdit* EdtPath1_ = widgets::Named<QLineEdit>("EdtPath1");
    QLineEdit* EdtPath2_ = widgets::Named<QLineEdit>("EdtPath2");
    QPushButton* merge_;
    widgets::MenuLock menuLock_;
};

}  // namespace transfer
