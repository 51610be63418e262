#include "auditapp/hand_over.h"

#include <QFile>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>

#include <unistd.h>

#include "auditapp/console_audit.h"
#include "auditapp/step_lines.h"
#include "common/program_names.h"
#include "common/work_period.h"
#include "platform/error.h"
#include "platform/paths.h"
#include "platform/system_info.h"

namespace auditapp {
namespace {

/// What a shell gives for a program that it cannot start.
constexpr int kCannotStart = 127;

/// What the program of the windows would say first for `arguments`, said where it could not be shown.
QString WhyNotWithoutDisplay(const QStringList& arguments) {
    const QString needsWindows =
        "需開啟視窗，本機找不到可用的顯示器（未設定 DISPLAY 或 WAYLAND_DISPLAY），"
        "請在圖形桌面中執行；未執行任何作業。";
    if (arguments.isEmpty()) {
        return "審核程式的主畫面" + needsWindows;
    }
    try {
        common::RequireValidPeriod(arguments.value(1));
    } catch (const platform::Error& error) {
        return error.Message();
    }
    const QString code = arguments.value(0);
    if (!StepCodes().contains(code.toUpper())) {
        return code + ": 程式尚未建立 ";
    }
    return QString("步驟 %1 ").arg(code.toUpper()) + needsWindows;
}

/// On the terminal, and in the program log when that can be written.
void Tell(const QString& text) {
    try {
        WriteConsoleLine(text);
    } catch (const std::exception&) {
        // The terminal has it.
    }
}

}  // namespace

int HandToWindowProgram(char** argv, const QStringList& arguments) {
    if (!platform::HasDisplay()) {
        Tell(WhyNotWithoutDisplay(arguments));
        return EXIT_FAILURE;
    }
    const QString program = platform::ProgramFile(common::kAuditWindowProgram);
    execv(QFile::encodeName(program).constData(), argv);
    const QString text =
        QString("無法啟動「%1」：%2").arg(program, QString::fromLocal8Bit(std::strerror(errno)));
    Tell(text);
    return kCannotStart;
}

}  // namespace auditapp
