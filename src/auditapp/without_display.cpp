#include "auditapp/without_display.h"

#include <exception>

#include "auditapp/console_audit.h"
#include "auditapp/step_lines.h"
#include "common/without_display.h"
#include "common/work_period.h"
#include "platform/error.h"
#include "platform/system_info.h"

namespace auditapp {
namespace {

/// What the program of the windows would say first for `arguments`, said where it could not be shown.
QString WhyNotWithoutDisplay(const QStringList& arguments) {
    if (arguments.isEmpty()) {
        return common::NeedsDisplayText("審核程式的主畫面");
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
    return common::NeedsDisplayText(QString("步驟 %1 ").arg(code.toUpper()));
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
