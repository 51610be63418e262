/*
 * Asks one modal question with two radio buttons; Ask carries the choice from one dialog over to
 * the next.
 */
#include "widgets/head_office_dialog.h"

#include <QApplication>
#include <QGroupBox>

namespace widgets {

TfmAskTotHead::TfmAskTotHead(bool consolidated) : Dialog(QApplication::applicationName()) {
    auto* separate = new QRadioButton("各單位分別報繳");
    auto* group = Named<QGroupBox>("rgTotal", "總機構之");
    auto* choices = new QVBoxLayout(group);
    choices->addWidget(consolidated_);
    choices->addWidget(separate);
    Body().addWidget(group);
    AddAcceptButton("確認", "BitBtn1");
    group->setMinimumWidth(group->sizeHint().width() * 3 / 2);

    QRadioButton* offered = consolidated ? consolidated_ : separate;
    offered->setChecked(true);
    offered->setFocus();
}

bool TfmAskTotHead::Ask() {
    static bool lastChoice = true;
    TfmAskTotHead dialog(lastChoice);
    const bool confirmed = dialog.ShowModal();
    // Stored even when the dialog was closed without confirming, so a switch to 各單位分別報繳 that was
    // then abandoned is still what the next dialog offers.
    lastChoice = dialog.consolidated_->isChecked();
    return confirmed && lastChoice;
}

}  // namespace widgets
