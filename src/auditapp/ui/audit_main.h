#pragma once

#include <QStringList>

// QavAuditWindow, the audit program with its windows, which QavDesk and the menu start.
namespace auditapp {

/// Its main window without arguments, otherwise the one step that they name. Gives the exit code.
int QavAuditMain(int argc, char** argv);

/// The program once it has its application object. `arguments` are those after the program's name.
int RunWithArguments(const QStringList& arguments);

}  // namespace auditapp
