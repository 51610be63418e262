/*
 * Checks the arguments of a command line and runs the step that it names. `RunCommandLineStep`
 * looks the code up in the table of `Steps`, but sends a console run to the audit without dialogs
 * instead of the step's own function.
 */
#include "auditapp/step_runner.h"

#include <QFileInfo>

#include "audit/invoice_audit.h"
#include "audit/invoices/business_audit.h"
#include "auditapp/steps.h"
#include "common/identity.h"
#include "common/layouts/invoice.h"
#include "common/log.h"
#include "common/text.h"
#include "platform/error.h"
#include "platform/prompter.h"

namespace auditapp {
namespace {

enum Argument { kCode, kPeriod, kFolder, kBan };

}  // namespace

bool IsConsoleAuditRun(const QStringList& arguments) {
    // The code is compared as typed: "qav210" with a folder is no console run, though the lookup
    // below, which uses capitals, still finds its step.
    return arguments.value(kCode) == "QAV210" && arguments.size() > kFolder;
}

void CheckConsoleAuditArguments(const QStringList& arguments) {
    const QString folder = arguments.value(kFolder).trimmed();
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        throw platform::Error(QString("媒體檔資料夾「%1」不存在，未執行審核。").arg(folder));
    }
    if (common::IsBlank(arguments.value(kBan))) {
        throw platform::Error("未指定統一編號，未執行審核。");
    }
}

QString ConsoleInvoiceFile(const QStringList& arguments) {
    const QString ban = arguments.value(kBan).trimmed();
    return common::IsEightDigits(ban) ? audit::BusinessAudit::MediaFilePath(
                                            arguments.value(kFolder).trimmed(), ban, common::kInvoiceLayout)
                                      : QString();
}

bool RunCommandLineStep(const QStringList& arguments) {
    const QString code = arguments.value(kCode).toUpper();
    common::WriteLog("QavAudit_Open_0");
    common::WriteLog("<" + code + ">");
    const auto step =
        std::find_if(Steps().begin(), Steps().end(), [&](const Step& s) { return s.code == code; });
    // The empty code is ruled out separately because steps that have only a button carry an empty
    // code in the table; the search would find the first of them.
    if (code.isEmpty() || step == Steps().end()) {
        platform::ShowMessage(arguments.value(kCode) + ": 程式尚未建立 ");
        return false;
    }
    common::WriteLog("QavAudit_Open_" + code + "_Begin");
    // A step from the table returns nothing, so it counts as completed once it returns. Only the
    // console audit can turn this to false.
    bool completed = true;
    if (IsConsoleAuditRun(arguments)) {
        common::WriteLog("QAV210 run in console");
        completed = audit::RunQav210InConsole(arguments[kFolder].trimmed(), arguments.value(kBan).trimmed())
                        .completed;
    } else {
        step->run();
    }
    common::WriteLog("QavAudit_Open_" + code + "_End");
    return completed;
}

}  // namespace auditapp
