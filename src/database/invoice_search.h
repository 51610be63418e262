#pragma once

#include <QString>
#include <optional>

#include "platform/sql_row.h"

// Whether an invoice that is being keyed in collides with what the period database holds.
// `ownSerial` is the `SERIAL_NO_N7` of the row being edited, which never collides with itself.
namespace database {

struct InvoiceRange {
    QString ban;
    QString track;
    QString beginNo;
    QString endNo;  ///< Empty for a single invoice.
};

/// The first stored range on the same side (purchases or sales) that overlaps, as "AB00000015~00000030";
/// empty when there is none. For a purchase format, `endNo` is a count that is added to `beginNo`.
/// Returns and allowances are not searched for, and formats 37 and 38 do not collide with each other.
QString FindOverlappingInvoiceRange(const InvoiceRange& range, const QString& formatCode,
                                    std::optional<int64_t> ownSerial = {});

/// The same over all formats, counting only the rows that can never share a number with one of `levyType`:
/// a void or unused invoice, for instance, may lie within a summed range but not on a single invoice.
QString FindOverlappingInvoiceRangeIn(const InvoiceRange& range, const QString& levyType,
                                      std::optional<int64_t> ownSerial = {});

/// The serial, track, numbers and month of every sales row that shares a number with the range, in the order
/// of their first numbers and then their months.
platform::SqlRows FindSalesInRange(const InvoiceRange& range);

/// `formatPattern` is a pattern for LIKE, such as "2%".
bool IsCsCollVatNoUsed(const QString& ban, const QString& csCollVatNo, const QString& formatPattern,
                       std::optional<int64_t> ownSerial = {});
bool IsOthVouchNoUsed(const QString& ban, const QString& vouchNo, const QString& formatPattern,
                      std::optional<int64_t> ownSerial = {});

/// Whether one invoice book that the business bought covers the whole range.
bool IsInvoiceInBuyInvo(const InvoiceRange& range, const QString& formatCode);

/// The business's rows in the invoice, used-vehicle, auction, fixed-asset and zero-rate tables together.
int64_t CountBanDetailRows(const QString& ban);

}  // namespace database
