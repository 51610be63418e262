#pragma once

#include <optional>

#include "invoices/formats.h"
#include "invoices/verdict.h"

// The invoice books and cash-register rolls that a business has bought.
namespace invoices {

inline constexpr char kBookTable[] = "QAVDB1_BUY_INVO";

// The codes of OVER_MONTH.
inline constexpr char kBookUsedUp[] = "0";
inline constexpr char kBookNotUsedUp[] = "1";
inline constexpr char kBookCarriedOver[] = "2";

/// What names a stored book.
struct BookKey {
    QString track;
    QString beginNo;
};

/// One or more books with consecutive numbers, as they were keyed in.
struct InvoiceBook {
    QString ban;
    VoucherFormat format;  ///< Without a code when none of the list was chosen.
    QString track;
    QString beginNo;
    QString endNo;
    QString overMonth;
    QString bindingCount;
    /// The stored row that it replaces; nothing for a new one.
    std::optional<BookKey> replaces;
};

/// The business, this or any other, that has bought one of the book's numbers already.
std::optional<QString> FindBookOwner(const InvoiceBook& book);

/// Everything that is checked and asked before a book is saved.
Verdict CheckBook(const InvoiceBook& book);

/// The message for a book that the database has refused as a duplicate.
QString DuplicateBookText(const InvoiceBook& book);

}  // namespace invoices
