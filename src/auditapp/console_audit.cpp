/*
 * Runs the invoice audit of one business from the command line, with messages going to the
 * terminal and the log instead of windows. `ConsoleAuditMain` sets up the application object and
 * the prompter, then `RunConsoleAudit` gives the start-up its steps: check the arguments, begin
 * reading the invoice file, choose the period and run the audit. The result comes back as an exit
 * code. `IsConsoleAuditRun` has to hold first, because the audit step indexes the folder argument
 * directly.
 */
#include "auditapp/console_audit.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>
#include <optional>

#include "audit/invoice_audit.h"
#include "audit/invoices/business_audit.h"
#include "audit/invoices/speed/invoice_file_preload.h"
#include "auditapp/step_lines.h"
#include "common/identity.h"
#include "common/layouts/invoice.h"
#include "common/log.h"
#include "common/program_names.h"
#include "common/text.h"
#include "common/work_period.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/log_prompter.h"
#include "platform/paths.h"
#include "platform/prompter.h"
#include "startup/escaping_error.h"
#include "startup/program_start.h"

namespace auditapp {
namespace {

// Positions after the program's name: the code is 0 and the BAN 3.
enum Argument { kCode, kPeriod, kFolder, kBan };

constexpr char kCode210[] = "QAV210";

bool RunAuditStep(const QStringList& arguments) {
    LogStepAsked(kCode210);
    bool completed = false;
    // The end line is written whenever the audit returns, even if it did not complete; only
    // `completed` tells the two apart.
    RunBetweenStepLines(kCode210, [&] {
        common::WriteLog("QAV210 run in console");
        completed = audit::RunQav210InConsole(arguments[kFolder].trimmed(), arguments.value(kBan).trimmed())
                        .completed;
    });
    return completed;
}

}  // namespace

bool IsConsoleAuditRun(const QStringList& arguments) {
    // Three arguments are enough, so a run without a BAN also counts as a console run and is
    // refused by the check below, not by a dialog. `value` gives an empty text for an argument
    // that is absent.
    return arguments.value(kCode) == kCode210 && arguments.size() > kFolder;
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
    // An empty result only means that nothing is read ahead; the caller does not treat it as an
    // error.
    return common::IsEightDigits(ban) ? audit::BusinessAudit::MediaFilePath(
                                            arguments.value(kFolder).trimmed(), ban, common::kInvoiceLayout)
                                      : QString();
}

int RunConsoleAudit(const QStringList& arguments) {
    // Declared outside the start-up call, so that the preload begun in `prepare` lives on while
    // `run` audits and ends only when this function returns.
    std::optional<audit::InvoiceFilePreload> preload;
    return startup::Start({
        .lockName = common::kAuditInstanceName,
        .whenRunning =
            [](const platform::InstanceLock& holder) {
                holder.ActivateHolder();
                platform::ShowMessage("審核程式已在執行中，未執行審核。");
                return EXIT_FAILURE;
            },
        .prepare = [&]() -> startup::Ending {
            // The check comes first: it throws for a missing folder or a blank BAN before a file
            // name is made of them.
            CheckConsoleAuditArguments(arguments);
            // The invoice file is read and sorted meanwhile: the start-up that follows does not need it.
            if (const QString file = ConsoleInvoiceFile(arguments); !file.isEmpty()) {
                preload.emplace(file);
            }
            return std::nullopt;
        },
        .keepsFilingHostKnown = true,
        .choosePeriod = [&] { return startup::PeriodChoice::Chosen(arguments.value(kPeriod)); },
        .run = [&] { return RunAuditStep(arguments) ? EXIT_SUCCESS : EXIT_FAILURE; },
    });
}

int ConsoleAuditMain(int argc, char** argv, const QStringList& arguments) {
    // No window, and so no display, is needed, whatever the arguments hold: a window would wait for a
    // user whom nobody has told. What it would show goes to the terminal and the log.
    const QCoreApplication application(argc, argv);
    platform::LogPrompter log(WriteConsoleLine);
    // The scope refers to `log`, so it is declared after it and is destroyed before it.
    const platform::PrompterScope scope(log);
    return startup::RunReported([&] { return RunConsoleAudit(arguments); },
                                [](const std::exception& error, const std::exception& further) {
                                    // Nobody is left to tell but the terminal.
                                    std::fprintf(stderr, "%s\n%s\n", error.what(), further.what());
                                });
}

void WriteConsoleLine(const QString& text) {
    // The terminal comes first, so that the line is shown there even if writing the log fails.
    std::fprintf(stderr, "%s\n", qUtf8Printable(text));
    if (common::gLogFileName.isEmpty()) {
        common::RedirectProgramLog(platform::ProgramFile("qav.log"));
    }
    // The log is created only where it does not exist yet; otherwise the line goes to the file
    // that is there.
    if (!platform::FileExists(common::gLogFileName)) {
        common::CreateLogFile(common::gLogFileName);
    }
    common::WriteLog(text);
}

}  // namespace auditapp
