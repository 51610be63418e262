#pragma once

#include <optional>
#include <span>

#include "database/invoice_search.h"
#include "invoices/verdict.h"
#include "platform/sql_row.h"
#include "rules/invoice_rules.h"

// What the save checks of purchases and of sales have in common.
namespace invoices {

inline constexpr char kVoucherTable[] = "QAVDB1_BUYSALE";

/// An invoice number as it is stored: eight digits.
QString InvoiceNumber(int64_t number);

/// A row of the voucher table as it is about to be saved. A column that is left out counts as empty.
struct Voucher {
    platform::SqlRow row;
    /// The serial number of the stored row that it replaces; nothing for a new one.
    std::optional<int64_t> ownSerial;

    QString Text(QAnyStringView column) const { return row.Has(column) ? row.Text(column) : QString(); }
    bool Holds(QAnyStringView column, std::initializer_list<QStringView> values) const;
    bool IsBlank(QAnyStringView column) const;
    database::InvoiceRange Range() const;
};

/// The codes that the audit would find in the voucher.
rules::TRtn FindCheckCodes(const Voucher& voucher, const rules::RuleContext& context);

inline constexpr char kWrongInput[] = "輸入資料有誤";
inline constexpr char kForceQuestion[] = "輸入資料有誤,是否強迫存檔?";

/// How a form names one check code. A code that is not listed has no caption and no field.
struct CheckCaption {
    int code = 0;
    const char* caption = "";
    const char* column = "";

    Verdict Refuse() const { return invoices::Refuse(QString(caption) + kWrongInput, column); }
    Verdict Ask() const { return AskToForce(QString(caption) + kForceQuestion, column); }
};

using CheckCodeReporter = Verdict (*)(const CheckCaption& finding, const Voucher& voucher);

/// Has `report` speak about each code once, in order, until the first refusal.
Verdict ReportCheckCodes(const rules::TRtn& codes, const Voucher& voucher,
                         std::span<const CheckCaption> captions, CheckCodeReporter report);

}  // namespace invoices
