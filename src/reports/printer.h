#pragma once

#include "reports/document.h"

class QWidget;

namespace reports {

/// Throws platform::SetupMissing, which tells the user to install one, when the system has no printer.
void RequirePrinter();

/// Prints every page without a question. Throws platform::Error when there is no printer or it refuses.
void PrintOnDefaultPrinter(const Document& document);

/// Lets the user choose printer, pages and copies, then prints. Throws platform::Error when that fails.
void PrintWithDialog(const Document& document, QWidget* parent);

}  // namespace reports
