#include "auditapp/without_display.h"

#include <exception>

#include "auditapp/console_audit.h"
#include "auditapp/step_lines.h"
#include "common/work_period.h"
#include "platform/error.h"
#include "platform/system_info.h"

namespace auditapp {
namespace {

/// What the program of the windows would say first for `arguments`, said where it could not be shown.
QString WhyNotWithoutDisplay(const QStringList& arguments) {
    const QString needsWindows =
        "需開啟視窗，本機找不到可用的顯示器（DISPLAY 或 WAYLAND_DISPLAY 未設定，或所指的顯示器無法連線），"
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

}  // namespace

void TellOnTerminal(const QString& text) {
    try {
        WriteConsoleLine(text);
    } catch (const std::exception&) {
        // The terminal has it.
    }
}

bool ToldThatNoDisplayCanShowIt(const QStringList& arguments) {
    if (platform::HasDisplay()) {
        return false;
    }
    TellOnTerminal(WhyNotWithoutDisplay(arguments));
    return true;
}

}  // namespace auditapp
