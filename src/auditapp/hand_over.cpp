/*
 * Replaces the running process by the program of the windows, after checking that a display can
 * show it.
 */
#include "auditapp/hand_over.h"

#include <QFile>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

#include "auditapp/without_display.h"
#include "common/program_names.h"
#include "platform/paths.h"

namespace auditapp {
namespace {

/// What a shell gives for a program that it cannot start.
constexpr int kCannotStart = 127;

}  // namespace

int HandToWindowProgram(char** argv, const QStringList& arguments) {
    if (ToldThatNoDisplayCanShowIt(arguments)) {
        return EXIT_FAILURE;
    }
    const QString program = platform::ProgramFile(common::kAuditWindowProgram);
    // On success `execv` does not return, so the lines below run only on failure. The original
    // `argv` is passed on, so the arguments arrive unchanged, without conversion through
    // `QStringList`.
    execv(QFile::encodeName(program).constData(), argv);
    const QString text =
        QString("無法啟動「%1」：%2").arg(program, QString::fromLocal8Bit(std::strerror(errno)));
    TellOnTerminal(text);
    return kCannotStart;
}

}  // namespace auditapp
