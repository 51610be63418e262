#pragma once

#include <QStringList>

// QavAudit's command line: <step code> <period> [<folder> <BAN>].
namespace auditapp {

/// "QAV210", a period, an existing folder and a BAN: the invoice audit of one business, without windows.
bool IsConsoleAuditRun(const QStringList& arguments);

/// Runs the step that the first argument names, in whatever case. False for an unknown code and for a
/// console run that could not audit its business.
bool RunCommandLineStep(const QStringList& arguments);

}  // namespace auditapp
