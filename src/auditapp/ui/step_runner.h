#pragma once

#include <QStringList>

// QavAuditWindow's command line: <step code> <period>, the one step that QavDesk starts with its dialogs.
namespace auditapp {

/// Runs the step that the first argument names, in whatever case, with its dialogs. False for an unknown
/// code.
bool RunCommandLineStep(const QStringList& arguments);

}  // namespace auditapp
