#include "auditapp/console_audit.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include <unistd.h>

#include "audit/invoice_audit.h"
#include "audit/invoices/business_audit.h"
#include "audit/invoices/speed/invoice_file_preload.h"
#include "common/exceptions.h"
#include "common/identity.h"
#include "common/layouts/invoice.h"
#include "common/log.h"
#include "common/program_names.h"
#include "common/program_registry.h"
#include "common/text.h"
#include "common/version_file.h"
#include "common/work_period.h"
#include "database/data_module.h"
#include "database/upgrade.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/instance_lock.h"
#include "platform/log_prompter.h"
#include "platform/paths.h"
#include "platform/prompter.h"
#include "upload/sites.h"
#include "upload/work_files.h"

namespace auditapp {
namespace {

enum Argument { kCode, kPeriod, kFolder, kBan };

/// What a shell gives for a program that it cannot start.
constexpr int kCannotStart = 127;

/// A run that ends before the period set-up, which starts the program log, still leaves its reason there.
void WriteConsoleLine(const QString& text) {
    std::fprintf(stderr, "%s\n", qUtf8Printable(text));
    if (common::gLogFileName.isEmpty()) {
        common::RedirectProgramLog(platform::ProgramFile("qav.log"));
    }
    if (!platform::FileExists(common::gLogFileName)) {
        common::CreateLogFile(common::gLogFileName);
    }
    common::WriteLog(text);
}

/// The step, between the lines that the log holds for every step of the command line.
bool RunAuditStep(const QStringList& arguments) {
    for (const char* line :
         {"QavAudit_Open_0", "<QAV210>", "QavAudit_Open_QAV210_Begin", "QAV210 run in console"}) {
        common::WriteLog(line);
    }
    const bool completed =
        audit::RunQav210InConsole(arguments[kFolder].trimmed(), arguments.value(kBan).trimmed()).completed;
    common::WriteLog("QavAudit_Open_QAV210_End");
    return completed;
}

/// An exception that escapes the run is told and logged, and makes the exit code 1; a cancel ends it well.
int RunReporting(const std::function<int()>& run) {
    try {
        return run();
    } catch (const common::EQavCancel&) {
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        try {
            platform::CloseWait();
            platform::MsgError(platform::MessageOf(error));
            common::WriteLog(platform::ClassNameOf(error) + ":" + platform::MessageOf(error));
        } catch (const std::exception& further) {
            // Perhaps the log cannot be written. Nobody is left to tell but the terminal.
            std::fprintf(stderr, "%s\n%s\n", error.what(), further.what());
        }
        return EXIT_FAILURE;
    }
}

}  // namespace

QStringList ProgramArguments(int argc, char** argv) {
    QStringList arguments;
    for (int index = 1; index < argc; ++index) {
        arguments << QString::fromLocal8Bit(argv[index]);
    }
    return arguments;
}

bool IsConsoleAuditRun(const QStringList& arguments) {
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

void EnsureSslIpSetting() {
    if (upload::GetSiteKind() == upload::SiteKind::Unknown) {
        common::SaveSslHost();
    }
}

int RunConsoleAudit(const QStringList& arguments) {
    const platform::InstanceLock instance(common::kAuditInstanceName);
    if (!instance.IsHeld()) {
        instance.ActivateHolder();
        platform::ShowMessage("審核程式已在執行中，未執行審核。");
        return EXIT_FAILURE;
    }
    const upload::WorkFileClaim workFiles;
    CheckConsoleAuditArguments(arguments);
    // The invoice file is read and sorted meanwhile: the start-up below does not need it.
    std::optional<audit::InvoiceFilePreload> preload;
    if (const QString file = ConsoleInvoiceFile(arguments); !file.isEmpty()) {
        preload.emplace(file);
    }
    common::LoadProgramVersion();
    EnsureSslIpSetting();
    database::SetUpPeriod(arguments.value(kPeriod));
    const database::TdmQAV databases;
    database::UpgradeDatabases();
    return RunAuditStep(arguments) ? EXIT_SUCCESS : EXIT_FAILURE;
}

int ConsoleAuditMain(int argc, char** argv, const QStringList& arguments) {
    // No window, and so no display, is needed, whatever the arguments hold: a window would wait for a
    // user whom nobody has told. What it would show goes to the terminal and the log.
    const QCoreApplication application(argc, argv);
    platform::LogPrompter log(WriteConsoleLine);
    const platform::PrompterScope scope(log);
    return RunReporting([&] { return RunConsoleAudit(arguments); });
}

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
