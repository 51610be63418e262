#pragma once

#include <QStringList>

// Step QAV210: audits the invoice, used-vehicle and auction files of businesses, and leaves their error
// lists, statistics and audit marks, and a run log.
namespace audit {

struct InvoiceAuditRequest {
    QString folder;
    QStringList bans;
    bool preview = false;  ///< Show each invoice error list that has entries.
};

struct InvoiceAuditOutcome {
    bool completed = false;  ///< Some business was audited, and the user did not stop the run.
    bool passed = false;     ///< Completed, and no file had any finding.
    /// The businesses that use the registration number of an abolished tax office.
    QStringList abolishedOffices;
};

/// The run that a user watches. It ends with its summary; the notices that follow are the caller's.
InvoiceAuditOutcome AuditInvoiceFiles(const InvoiceAuditRequest& request);

/// The console form: shows nothing, and writes every message to the program log.
InvoiceAuditOutcome RunQav210InConsole(const QString& folder, const QString& ban);

/// The first lines of the step in the program log.
void LogInvoiceAuditStart();

}  // namespace audit
