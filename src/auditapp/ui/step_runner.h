#pragma once

#include <QStringList>

// QavAudit's command line with its windows; the console audit is `console_audit.h`.
namespace auditapp {

/// Runs the step that the first argument names, in whatever case, with its dialogs. False for an unknown
/// code.
bool RunCommandLineStep(const QStringList& arguments);

}  // namespace auditapp
