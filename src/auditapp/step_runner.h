#pragma once

#include <QStringList>

// QavAudit's command line: <step code> <period> [<folder> <BAN>].
namespace auditapp {

/// "QAV210" followed by more than the period: the invoice audit of one business, which opens no window
/// whatever its arguments hold. Two arguments, or "qav210" in small letters, run the step with its dialogs.
bool IsConsoleAuditRun(const QStringList& arguments);

/// For a console run: throws an error that says which argument will not do when the folder is missing or
/// the BAN is blank. The period is checked where it is set up.
void CheckConsoleAuditArguments(const QStringList& arguments);

/// For a console run whose arguments are checked: the invoice file that it audits; empty when its BAN,
/// which becomes part of the file's name, is not eight digits.
QString ConsoleInvoiceFile(const QStringList& arguments);

/// Runs the step that the first argument names, in whatever case. False for an unknown code and for a
/// console run that could not audit its business.
bool RunCommandLineStep(const QStringList& arguments);

}  // namespace auditapp
