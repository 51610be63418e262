#pragma once

#include <QStringList>

// QavAudit's every run but the console audit goes on in the program of its windows,
// `common::kAuditWindowProgram` beside it.
namespace auditapp {

/// Replaces this process by the program of the windows, with the same arguments. Returns only when that
/// cannot be, once it has said why on the terminal: with the exit code of a program that could not be
/// started, or with EXIT_FAILURE where no display could show its windows (after the period's error or an
/// unknown step's, which come first there too).
int HandToWindowProgram(char** argv, const QStringList& arguments);

}  // namespace auditapp
