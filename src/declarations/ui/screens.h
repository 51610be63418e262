#pragma once

#include <QString>
#include <functional>

#include "rules/declaration/adjustment.h"
#include "rules/declaration/boxes.h"

// The screens for keying the returns, their schedules and the annual adjustment, as QavDesk opens them.
// The print dialogs are in printouts/screens.h.
namespace declarations {

/// Opens the sales entry of a business, or brings it to the front. Form 403 sends the user there when the
/// annual adjustment shows exempt sales that the return lacks.
using SalesEntryOpener = std::function<void(const QString& ban)>;

/// Asks which return to key, and opens it.
void ChooseDeclarationForm(const SalesEntryOpener& openSalesEntry);

/// One return in a child window of the shell, with the business last worked on. One that is open comes to
/// the front.
void OpenDeclarationForm(rules::FormKind kind, const SalesEntryOpener& openSalesEntry);

/// Ask for a business and its non-deductible ratio, and open schedule 1 or 2 in a further child window.
void OpenApportionmentSchedule();
void OpenForeignServicesSchedule();

/// Asks for a business that uses this method, and shows its adjustment sheet modally.
void ShowAnnualAdjustment(rules::AdjustmentMethod method);

}  // namespace declarations
