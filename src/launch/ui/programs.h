#pragma once

#include <QStringList>

// The bodies of the three programs. Each gets the arguments after the program's name and gives the exit code,
// which is 0 only when what was asked for has been done. They may throw: see `appbase::RunProgram`.
namespace launch {

/// Registers the browser's file type, which needs no window, or runs one upload of the period last prepared.
int RunQavSend(const QStringList& arguments);

int RunUpdate(const QStringList& arguments);

int RunPrepAid();

}  // namespace launch
