#pragma once

#include <QCheckBox>

#include "declarations/tax_return.h"
#include "declarations/ui/ruled_grid.h"

namespace declarations {

/// The top of a return: the business, its marks and its declarant. Only the BAN and the number of invoices
/// are typed.
class ReturnHeader : public RuledGrid {
public:
    explicit ReturnHeader(QWidget* parent);

    widgets::TRDXEdit& BanBox() const { return *ban_; }
    AmountBox& InvoiceCopiesBox() const { return *copies_; }

    /// Blank while no business is loaded.
    void Show(const TaxReturn& form);
    /// The business alone, while its return is still being loaded.
    void ShowApplicant(const platform::SqlRow& applicant);

private:
    void AddFact(const Cell& cell, const QString& caption, const QString& name);
    void SetFact(const QString& name, const QString& text);
    void AddMarks(const Cell& cell);

    widgets::TRDXEdit* ban_ = nullptr;
    AmountBox* copies_ = nullptr;
    QCheckBox* monthly_ = nullptr;
    QCheckBox* consolidated_ = nullptr;
    QCheckBox* separate_ = nullptr;
};

/// The notes on the two statements that may have to go with a return, with the links to their forms.
QWidget* MakeStatementNotes(QWidget* parent);

}  // namespace declarations
