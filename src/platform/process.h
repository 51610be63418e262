#pragma once

#include <QStringList>
#include <QUrl>
#include <functional>

namespace platform {

/// The arguments after the program's name, as every program reads them.
QStringList ProgramArguments(int argc, char** argv);

/// Runs a program in its own folder and waits for it. Meanwhile this program's windows repaint but take no
/// input. False when the program is missing or cannot be started; its exit code is ignored.
bool RunProgramAndWait(const QString& program, const QStringList& arguments);

/// Starts a program in its own folder, to outlive this one.
bool StartDetached(const QString& program, const QStringList& arguments = {});

/// Opens an http(s) or mailto address or a local file with the user's default program. False for any other
/// kind of address, and when nothing could be started. That the desktop has no such program may come out only
/// seconds later; the event loop then calls `onNoProgram`.
bool OpenExternally(const QUrl& url, std::function<void()> onNoProgram = {});

/// Replaces what OpenExternally starts, so that tests open no browser; empty goes back to the desktop's.
void SetExternalOpener(std::function<bool(const QUrl&)> opener);

}  // namespace platform
