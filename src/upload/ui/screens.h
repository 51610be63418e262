#pragma once

#include "upload/last_upload.h"
#include "upload/steps/steps.h"

// What the two programs' main windows call.
namespace upload {

/// Asks the filing server for its version and notices and shows the result.
/// True when the user has started the updater: the program must then end.
[[nodiscard]] bool ShowVersionCheck();

/// Explains the step in `explanation`, whose wording each main window has of its own, and unless the user
/// cancels there, records how the businesses pay their tax.
void ShowPaymentMethodForm(const QString& explanation);

// Before the two uploads a main window asks `database::FnChkOSandIfOverDay20180820AM08`; after them and the
// re-issue, `HasReissuableUpload`.

/// Step QAV250: uploads the filings of the businesses that the user picks.
void RunQav250(StartedFrom startedFrom = StartedFrom::AuditProgram);

/// Step QAV280: uploads the filings of an agent's clients as one batch.
void RunQav280();

/// Step WS004: asks for a business and fetches its lost receipt.
void ShowReissueForm();

/// The last step of a filing: asks which receipts, tax notices and payment slips, then previews, prints or
/// saves them.
void PrintUploadReceipts();

}  // namespace upload
