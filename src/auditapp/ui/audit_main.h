#pragma once

#include <QStringList>

namespace auditapp {

/// QavAuditWindow: its main window without arguments, otherwise the one step that they name; a console
/// audit runs as in QavAudit. Gives the exit code.
int QavAuditMain(int argc, char** argv);

/// The program once it has its application object. `arguments` are those after the program's name.
int RunWithArguments(const QStringList& arguments);

}  // namespace auditapp
