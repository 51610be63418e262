/*
 * Finds a step by its upper-cased code and has RunBetweenStepLines call its `run`, never its
 * runFromButton.
 */
#include "auditapp/ui/step_runner.h"

#include "auditapp/step_lines.h"
#include "auditapp/ui/steps.h"
#include "platform/prompter.h"

namespace auditapp {

bool RunCommandLineStep(const QStringList& arguments) {
    const QString code = arguments.value(0).toUpper();
    LogStepAsked(code);
    const auto step =
        std::find_if(Steps().begin(), Steps().end(), [&](const Step& s) { return s.code == code; });
    // Steps without a code hold an empty one, so a blank argument would match the first of them.
    if (code.isEmpty() || step == Steps().end()) {
        platform::ShowMessage(arguments.value(0) + ": 程式尚未建立 ");
        return false;
    }
    RunBetweenStepLines(code, step->run);
    return true;
}

}  // namespace auditapp
