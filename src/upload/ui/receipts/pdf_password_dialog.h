#pragma once

#include <optional>

#include "widgets/dialog.h"

class QCheckBox;
class QLineEdit;

namespace upload {

/// Asks whether the PDF files get a password, and which.
class TfmAskPdfPasswd : public widgets::Dialog {
public:
    /// The password, which is empty when none is wanted; nothing when the user cancelled.
    static std::optional<QString> Ask();

private:
    TfmAskPdfPasswd();

    void LayOut();
    void OnPasswordWanted();
    void OnShowPassword();
    void EnableConfirm();
    QString Objection() const;
    void Confirm();

    QCheckBox* chkSetupPW_;
    QLineEdit* edtPasswd_;
    QCheckBox* showPassword_;
    QLineEdit* edtPasswd2_;
    QPushButton* confirm_;
    QPushButton* cancel_;
    QList<QWidget*> confirmationRow_;
};

}  // namespace upload
