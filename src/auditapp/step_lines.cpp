#include "auditapp/step_lines.h"

#include "common/log.h"

namespace auditapp {

void LogStepAsked(const QString& code) {
    common::WriteLog("QavAudit_Open_0");
    common::WriteLog("<" + code + ">");
}

void RunBetweenStepLines(const QString& code, const std::function<void()>& step) {
    common::WriteLog("QavAudit_Open_" + code + "_Begin");
    step();
    common::WriteLog("QavAudit_Open_" + code + "_End");
}

}  // namespace auditapp
