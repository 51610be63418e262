#pragma once

// QavAudit's every run but the console audit goes on in the program of its windows,
// `common::kAuditWindowProgram` beside it.
namespace auditapp {

/// Replaces this process by the program of the windows, with the same arguments. Returns only when that
/// cannot be, with the exit code of a program that could not be started, once it has said why.
int HandToWindowProgram(char** argv);

}  // namespace auditapp
