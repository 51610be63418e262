#pragma once

#include "database/applicants.h"

namespace invoices {

/// Asks, in a modal dialog, whose list is to be keyed in. Nothing when the user leaves the dialog.
std::optional<database::TBanRec> AskForListBusiness(const QString& caption);

}  // namespace invoices
