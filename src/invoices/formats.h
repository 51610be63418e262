#pragma once

#include <QStringList>
#include <vector>

// The voucher formats (格式代號) that the entry forms offer, and the invoice tracks (字軌) that go with them.
namespace invoices {

/// One entry of a format list. Two kinds of invoice may share a code; their invoice type tells them apart.
struct VoucherFormat {
    QString code;
    QString invoiceType;  ///< As in the track table; empty for a format that has no invoices of its own.
    QString name;
    int bindingCount = 0;  ///< The numbers in one book or roll.
};

using VoucherFormats = std::vector<VoucherFormat>;

/// Formats 21 to 29.
VoucherFormats PurchaseFormats();
/// Formats 31 to 38, as far as they are in use in the work period.
VoucherFormats SalesFormats();
/// Those sales formats whose invoices are bought in books.
VoucherFormats BookFormats();

/// Whether invoices of this format are bought in books.
bool IsBookFormat(QStringView code);

/// The tracks of the filing period that holds `month` (empty: the work period).
QStringList PurchaseTracks(const QString& formatCode, const QString& month);
QStringList SalesTracks(const VoucherFormat& format, const QString& month);
/// The tracks on sale in the work period.
QStringList BookTracks(const VoucherFormat& format);

/// The invoice type that a track has in the filing period of `month`; empty when it has none.
/// With `mode` "2" (a monthly filer, or a book carried over) the period before counts too.
QString InvoiceTypeOfTrack(const QString& formatCode, const QString& track, const QString& month,
                           const QString& mode);

/// Whether the track was, in any period, assigned to this very kind of invoice.
bool IsTrackOfSelectedType(const VoucherFormat& format, const QString& track);

}  // namespace invoices
