#pragma once

#include "upload/payment/payment_methods.h"
#include "upload/ui/payment/controls.h"
#include "widgets/dialog.h"

namespace upload {

/// Finds the codes of a collecting institution by narrowing the list of all branches.
class TfrmQAVBanKID : public widgets::Dialog {
public:
    TfrmQAVBanKID();

    /// The branch picked; with none listed, the kind alone. Nothing when the user leaves.
    std::optional<BankCodes> Ask();

private:
    void keyPressEvent(QKeyEvent* event) override;

    void ChangeKind();
    void FillBranches();

    widgets::TRDXCodeComboBox* kind_;
    widgets::TRDXCodeComboBox* county_;
    widgets::TRDXCodeComboBox* headBank_;
    QTableWidget* grid_;
    QPushButton* confirm_ = nullptr;
    std::optional<BankCodes> listed_;
    std::vector<BankBranch> branches_;
};

}  // namespace upload
