#include "auditapp/hand_over.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <exception>

#include <unistd.h>

#include "auditapp/console_audit.h"
#include "common/program_names.h"
#include "platform/paths.h"

namespace auditapp {
namespace {

/// What a shell gives for a program that it cannot start.
constexpr int kCannotStart = 127;

}  // namespace

int HandToWindowProgram(char** argv) {
    const QString program = platform::ProgramFile(common::kAuditWindowProgram);
    execv(QFile::encodeName(program).constData(), argv);
    const QString text =
        QString("無法啟動「%1」：%2").arg(program, QString::fromLocal8Bit(std::strerror(errno)));
    try {
        WriteConsoleLine(text);
    } catch (const std::exception&) {
        // The terminal has it.
    }
    return kCannotStart;
}

}  // namespace auditapp
