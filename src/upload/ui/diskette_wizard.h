/*
 * Declares the modal window that steps through a diskette check owned by its caller, with the
 * check holding the progress and the window only displaying it.
 */
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "upload/certificates/diskette_check.h"
#include "widgets/dialog.h"

namespace upload {

/// The wizard over a `DisketteCheck`. It is accepted when the check has passed.
class TfrmGCACheckKey : public widgets::Dialog {
public:
    TfrmGCACheckKey(DisketteCheck& check, const QString& title);

    void reject() override;

private:
    void Next();
    void Refresh();

    // Held by reference, so it must outlive the window; its state remains with the caller after
    // closing.
    DisketteCheck& check_;
    QLabel* labMassage_ = widgets::Named<QLabel>("labMassage");
    QRadioButton* rdoDiskA_ = widgets::Named<QRadioButton>("rdoDiskA", "A 磁碟機");
    QRadioButton* rdoDiskB_ = widgets::Named<QRadioButton>("rdoDiskB", "B 磁碟機");
    QLineEdit* edPassword_ = widgets::Named<QLineEdit>("edPassword");
    QLabel* labFolder_ = widgets::Named<QLabel>("labFolder");
    // The buttons are created in the constructor, before its first Refresh.
    QPushButton* btnPrior_ = nullptr;
    QPushButton* btnNext_ = nullptr;
    QPushButton* btnClose_ = nullptr;
};

}  // namespace upload
