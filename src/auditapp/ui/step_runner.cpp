#include "auditapp/ui/step_runner.h"

#include "auditapp/ui/steps.h"
#include "common/log.h"
#include "platform/prompter.h"

namespace auditapp {

bool RunCommandLineStep(const QStringList& arguments) {
    const QString code = arguments.value(0).toUpper();
    common::WriteLog("QavAudit_Open_0");
    common::WriteLog("<" + code + ">");
    const auto step =
        std::find_if(Steps().begin(), Steps().end(), [&](const Step& s) { return s.code == code; });
    if (code.isEmpty() || step == Steps().end()) {
        platform::ShowMessage(arguments.value(0) + ": 程式尚未建立 ");
        return false;
    }
    common::WriteLog("QavAudit_Open_" + code + "_Begin");
    step->run();
    common::WriteLog("QavAudit_Open_" + code + "_End");
    return true;
}

}  // namespace auditapp
