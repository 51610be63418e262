/*
 * Declares the entry form for zero-rate sales, whose handlers show, hide and empty fields
 * according to format, clearance and ground, and whose totals move in two steps: a pending copy
 * while a change runs, the real one once it has succeeded.
 */
#pragma once

#include "invoices/lists/zero_tax_list.h"
#include "invoices/ui/invoice_fields.h"
#include "invoices/ui/lists/list_form.h"

namespace invoices {

/// The entry of the list of sales at the zero tax rate. Opening it renumbers the list.
class TQAVWS181_f : public ListForm {
public:
    explicit TQAVWS181_f(rules::RuleContext context);

private:
    Verdict CheckEntry(bool isNew) override;
    void Stamp(platform::SqlRow& row, bool isNew) override;
    void ShowFields() override;

    void AddInvoiceFields(widgets::FieldGrid& grid);
    void AddSaleFields(widgets::FieldGrid& grid);
    void AddEvidenceFields(widgets::FieldGrid& grid);
    void AddAmountFields(widgets::FieldGrid& grid);
    void KeepTotals(const CustomsTotals& opening);

    void ShowInvoiceFields();
    void ResetTrackList();
    void SelectInvoiceType();
    void ShowEvidenceFields();
    // Empties evidence fields, unlike ShowEvidenceFields, and so is kept for a real change of
    // clearance_.
    void ClearanceChanged();
    void GroundChanged();
    widgets::CheckResult CheckExportDate(const QString& date) const;
    void ShowCustomsTotals();

    ItemNumbers itemNumbers_{kZeroTaxTable};
    // Totals on display; replaced from pendingTotals_ and not summed again.
    CustomsTotals totals_;
    CustomsTotals pendingTotals_;  ///< The totals once the running save or delete has been committed.
    // Null until KeepTotals creates the two labels, so ShowCustomsTotals cannot run before that.
    QLabel* throughCustoms_ = nullptr;
    QLabel* withoutCustoms_ = nullptr;
    FormatBox* format_ = nullptr;
    widgets::TRDXMaskEdit* month_ = nullptr;
    TrackBox* track_ = nullptr;
    widgets::TRDXEdit* number_ = nullptr;
    widgets::TRDXCodeComboBox* ground_ = nullptr;
    widgets::TRDXCodeComboBox* clearance_ = nullptr;
    widgets::TRDXEdit* documentName_ = nullptr;
    widgets::TRDXEdit* documentNo_ = nullptr;
    widgets::TRDXEdit* declarationType_ = nullptr;
    widgets::TRDXMaskEdit* declarationNo_ = nullptr;
};

}  // namespace invoices
