#pragma once

#include <QStringList>

// QavAudit's command line: <step code> <period> [<folder> <BAN>]. The console audit, its one run that opens
// no window, lives here, apart from the windows: QavAudit loads no window library, so that a console audit
// starts quickly, and hands any other run to `common::kAuditWindowProgram`.
namespace auditapp {

/// The arguments after the program's name, as the programs read them.
QStringList ProgramArguments(int argc, char** argv);

/// "QAV210" followed by more than the period: the invoice audit of one business, which opens no window
/// whatever its arguments hold. Two arguments, or "qav210" in small letters, run the step with its dialogs.
bool IsConsoleAuditRun(const QStringList& arguments);

/// For a console run: throws an error that says which argument will not do when the folder is missing or
/// the BAN is blank. The period is checked where it is set up.
void CheckConsoleAuditArguments(const QStringList& arguments);

/// For a console run whose arguments are checked: the invoice file that it audits; empty when its BAN,
/// which becomes part of the file's name, is not eight digits.
QString ConsoleInvoiceFile(const QStringList& arguments);

/// Writes the filing host into the registry when none that is known stands there, also after the host has
/// been changed in the settings, so that nothing is sent to the former one.
void EnsureSslIpSetting();

/// A console run once the application object and the prompter are there: audits the business unless
/// another QavAudit runs. Gives the exit code.
int RunConsoleAudit(const QStringList& arguments);

/// A whole console run of `arguments`, those of `argv` after the program's name: what would be shown goes to
/// the terminal and the program log. Gives the exit code.
int ConsoleAuditMain(int argc, char** argv, const QStringList& arguments);

/// Replaces this process by the program of the windows, with the same arguments. Returns only when that
/// cannot be, with the exit code of a program that could not be started, once it has said why.
int HandToWindowProgram(char** argv);

}  // namespace auditapp
