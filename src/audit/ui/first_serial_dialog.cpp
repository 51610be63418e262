/*
 * Lets the user type the first serial number and hands it back as an integer. The validator limits
 * the field to seven digits, and Confirm closes the dialog only for a number above 0, so Ask can
 * convert the text without checking it again.
 */
#include "audit/ui/first_serial_dialog.h"

#include <QFormLayout>
#include <QRegularExpressionValidator>

#include "platform/prompter.h"

namespace audit {

TBUYSALE_SERIAL::TBUYSALE_SERIAL()
    : Dialog("進銷項流水號轉換作業"), cedtSERIAL_(widgets::Named<QLineEdit>("cedtSERIAL")) {
    cedtSERIAL_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,7}"), this));
    cedtSERIAL_->setAlignment(Qt::AlignRight);
    auto* form = new QFormLayout;
    form->addRow("流水號起始號", cedtSERIAL_);
    Body().addLayout(form);
    AddButton("確定", "BitBtn1", [this] { Confirm(); });
    AddRejectButton("取消", "BitBtn2");
    cedtSERIAL_->setFocus();
}

std::optional<int> TBUYSALE_SERIAL::Ask() {
    return ShowModal() ? std::optional(cedtSERIAL_->text().toInt()) : std::nullopt;
}

void TBUYSALE_SERIAL::Confirm() {
    // An empty field converts to 0, as does "0000000", so one test refuses both; "0000012" is
    // taken as 12.
    if (cedtSERIAL_->text().toInt() > 0) {
        accept();
        return;
    }
    platform::ShowMessage("流水起始號不可為空值或0!");
    cedtSERIAL_->setFocus();
    cedtSERIAL_->selectAll();
}

}  // namespace audit
