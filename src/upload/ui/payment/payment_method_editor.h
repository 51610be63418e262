#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "upload/payment/payment_methods.h"
#include "upload/ui/payment/controls.h"
#include "widgets/form/text_controls.h"
#include "widgets/radio_group.h"

namespace upload {

/// The choice of a way to pay, with the fields or the explanation that go with it.
class PaymentMethodEditor : public QWidget {
public:
    PaymentMethodEditor();

    void Load(const PaymentMethod& method);
    /// Nothing, after a message, when a field is wrong.
    std::optional<PaymentMethod> CheckedMethod();

    /// The controls that Enter walks through; all but the first are disabled unless the way needs them.
    QList<QWidget*> EnterChain() const;
    void FocusWays();

private:
    PayWay Way() const;
    bool IsConvenienceStore() const { return ChosenCode(*kind_) == kConvenienceStore; }

    QWidget* MakeBankPage();
    void ApplyWay();
    void ApplyKind();
    void SetBank(const BankCodes& bank);
    void PickBank();
    /// Checks the date, head office or branch, and tells the user what is wrong with it.
    bool CheckField(QLineEdit* field);
    void CheckOnLeaving(QWidget* left, QWidget* entered);

    widgets::RadioGroup* ways_;
    widgets::TRDXMaskEdit* date_;
    QPushButton* pick_;
    widgets::TRDXCodeComboBox* kind_;
    widgets::TRDXCodeComboBox* county_;
    widgets::TRDXEdit* headBank_;
    widgets::TRDXEdit* branch_;
    QWidget* bankPage_ = nullptr;
    QGroupBox* explanationBox_ = new QGroupBox;
    QLabel* explanation_ = new QLabel;
    /// Applications for instalments have closed; one that was recorded stays with its business.
    bool instalments_ = false;
    /// The return to a wrong field does not count as leaving another.
    bool complaining_ = false;
};

}  // namespace upload
