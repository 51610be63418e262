#pragma once

#include <QString>
#include <functional>

// The entry screens for invoices and vouchers, as the main window opens them.
namespace invoices {

/// Lets the user choose existing purchase and sales media files, and imports them.
using MediaImport = std::function<void()>;

/// Asks for the business, then opens its sales entry as a child window, or its invoice books.
void ShowSalesLauncher(MediaImport importMediaFiles);

/// Opens the sales entry of a business, or brings it to the front.
void OpenSalesEntry(const QString& ban);

/// Asks for the business, then opens one of its purchase entries as a child window.
void ShowPurchaseLauncher(MediaImport importMediaFiles);

}  // namespace invoices
