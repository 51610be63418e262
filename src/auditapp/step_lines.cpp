/*
 * Keeps the step codes and writes the log lines that frame a step. `LogStepAsked` comes before
 * `RunBetweenStepLines`; both write the code exactly as given, so the caller passes it in
 * capitals.
 */
#include "auditapp/step_lines.h"

#include "common/log.h"

namespace auditapp {

const QStringList& StepCodes() {
    static const QStringList codes{"QAV210", "QAV212R", "QAV220", "QAV230", "QAV250",
                                   "QAV270", "QAV280",  "QAV290", "WS004"};
    return codes;
}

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
