#pragma once

#include <QString>
#include <functional>

// The export of a filing's media files. A failure is thrown and ends the run; the former files stay.
namespace transfer {

/// Where the files go, and where each one's result is shown.
struct ExportSite {
    QString folder;
    std::function<void(const QString&)> showResult = [](const QString&) {};
    /// Repeats the result of the main files in the status bar.
    std::function<void(const QString&)> showStatus = [](const QString&) {};
    /// Hears of each file that was moved aside, a line with its old and new name, so that the end of the
    /// run can name them all.
    std::function<void(const QString&)> noteMove = [](const QString&) {};
};

struct InvoiceExportChoice {
    bool invoices = true;      ///< .TXT, with .T03_U and .T09_U where there are such vouchers
    bool zeroTax = false;      ///< .T02
    bool fixedAssets = false;  ///< .T08_U
};

/// Exports one business or, when `ban` has not eight characters, all that have such rows.
/// A .T02 that cannot be written does not end the run: it is reported, and the result is false.
bool ExportInvoicesAndLists(const ExportSite& site, const QString& ban, const InvoiceExportChoice& choice);

/// The same for .TET_U, .T01 and .T07.
void ExportDeclarations(const ExportSite& site, const QString& ban);

}  // namespace transfer
