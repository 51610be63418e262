/*
 * Declares the entry screen for invoice books, whose private methods share the business and the
 * pointers to the input boxes.
 */
#pragma once

#include "database/applicants.h"
#include "invoices/invoice_books.h"
#include "invoices/ui/invoice_fields.h"
#include "widgets/form/entry_form.h"

namespace invoices {

/// The invoice books that one business has bought.
class TFrmQAVWS123 : public widgets::EntryForm {
public:
    explicit TFrmQAVWS123(database::TBanRec business);

private:
    void AddFields();
    void ConnectFields();
    void ConnectPanel();
    void ShowFormatOfRow();
    InvoiceBook EnteredBook() const;
    bool MaySave();

    database::TBanRec business_;
    // The boxes are null until AddFields has run; the other methods use them without testing, so
    // it must come first.
    FormatBox* format_ = nullptr;
    TrackBox* track_ = nullptr;
    widgets::TRDXEdit* beginNo_ = nullptr;
    widgets::TRDXEdit* endNo_ = nullptr;
    widgets::TRDXCodeComboBox* overMonth_ = nullptr;
    widgets::TRDXEdit* bindingCount_ = nullptr;
};

}  // namespace invoices
