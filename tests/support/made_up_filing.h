#pragma once

#include <map>

#include "components/record_layout.h"
#include "rules/declaration/boxes.h"
#include "support/database_sandbox.h"

namespace support {

/// One invoice between the business and another business; its tax follows from the amount.
struct MadeUpInvoice {
    QString format;
    int64_t amount = 0;
    QString levy = "1";
    QString deduction;    ///< Of a purchase.
    QString specialRate;  ///< Of the formats 37 and 38.
    QString customs;      ///< Of a zero-rate sale.
    QString unit;         ///< The BAN of the branch that it belongs to; empty for the business itself.
};

/// A made-up filing that passes every audit: basic data, invoices, and the return that follows from them.
///
///     MadeUpFiling filing(sandbox, rules::FormKind::Form401);
///     filing.WriteAudited();  // Ready for the declaration audit, the cross-check and the upload.
///
/// With the invoices it starts with, the tax payable is 3,000 (401), 8,500 (403) or 5,000 (404).
class MadeUpFiling {
public:
    /// Adds the business; `changes` replaces columns of its basic data. With TOTAL_PAID_MK "1" it files two
    /// returns, and with DCRD_MK "Y" a direct-deduction schedule too.
    MadeUpFiling(DatabaseSandbox& sandbox, rules::FormKind kind, const QString& ban = kBan,
                 const database::SqlRow& changes = {});

    /// Writes the invoice file alone.
    void WriteInvoices() const;
    /// Writes the invoice file, leaves the statistics and the mark that its audit would, and writes the
    /// return.
    void WriteAudited() const;
    /// Writes the declaration file, and the schedule, that follow from the statistics in the database.
    void WriteReturn() const;
    /// Writes an annual adjustment of two months with a ratio of 29 % and a tax of `kAdjustmentTax`.
    void WriteAdjustment() const;
    static constexpr int64_t kAdjustmentTax = 18;

    /// Overwrites one field of a media file with `text`, or with an amount in the field's notation.
    void Change(const components::RecordLayout& layout, const QString& field, const QString& text,
                int line = 0) const;
    void Change(const components::RecordLayout& layout, const QString& field, int64_t amount,
                int line = 0) const;

    /// The media folder, ending in "/". All filings of a sandbox share it.
    const QString& Folder() const { return folder_; }
    QString Path(const QString& ending) const { return folder_ + ban_ + ending; }
    const QString& Ban() const { return ban_; }

    /// Change these before writing.
    std::vector<MadeUpInvoice> invoices;
    /// Boxes that no invoice feeds: 105, 108, 109.
    std::map<int, int64_t> enteredBoxes;

private:
    void StoreStatistics() const;
    rules::Columns ReturnColumns(const QString& TOTAL_PAID_MK) const;
    void WriteLines(const components::RecordLayout& layout, const QStringList& lines) const;
    QString UnitOf(const MadeUpInvoice& invoice) const {
        return invoice.unit.isEmpty() ? ban_ : invoice.unit;
    }

    DatabaseSandbox& sandbox_;
    rules::FormKind kind_;
    QString ban_;
    QString folder_;
};

}  // namespace support
