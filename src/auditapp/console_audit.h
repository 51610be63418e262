#pragma once

#include <QStringList>

// QavAudit's console audit: "QAV210 <period> <folder> <BAN>", the invoice audit of one business, which opens
// no window. QavAudit loads no window library, so that it starts quickly; any other run it hands over
// (`hand_over.h`).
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

/// A console run once the application object and the prompter are there: audits the business unless
/// another QavAudit runs. Gives the exit code.
int RunConsoleAudit(const QStringList& arguments);

/// A whole console run of `arguments`, those of `argv` after the program's name: what would be shown goes to
/// the terminal and the program log. Gives the exit code.
int ConsoleAuditMain(int argc, char** argv, const QStringList& arguments);

/// A line for the terminal and the program log; a run that ends before the period set-up, which starts
/// that log, still leaves it there.
void WriteConsoleLine(const QString& text);

}  // namespace auditapp
