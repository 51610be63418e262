#include "auditapp/audit_main.h"

#include <cstdio>

#include "appbase/main_window_parts.h"
#include "appbase/start_up.h"
#include "audit/invoices/invoice_file_preload.h"
#include "auditapp/main_window.h"
#include "auditapp/step_runner.h"
#include "common/log.h"
#include "common/program_registry.h"
#include "common/settings_files.h"
#include "common/version_file.h"
#include "common/work_period.h"
#include "database/upgrade.h"
#include "platform/files.h"
#include "platform/instance_lock.h"
#include "platform/log_prompter.h"
#include "platform/paths.h"
#include "upload/sites.h"
#include "upload/work_files.h"
#include "widgets/application.h"
#include "widgets/period_dialog.h"

namespace auditapp {
namespace {

/// Also after the host has been changed in the settings, so that nothing is sent to the former one.
void EnsureSslIpSetting() {
    if (upload::GetSiteKind() == upload::SiteKind::Unknown) {
        common::SaveSslHost();
    }
}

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

void RunInteractively() {
    if (!appbase::ConfirmFilingPeriodNotice()) {
        return;
    }
    common::ClearBanSets();
    const std::optional<QString> period = widgets::AskPeriod();
    if (!period) {
        return;
    }
    appbase::SetUpPeriod(*period);
    // As QavDesk does: its own main window makes it a program that the user works in.
    const upload::EndOfRunSweep sweep;
    const appbase::OpenDatabases databases;
    if (!appbase::CheckVersionWhenOnline(appbase::OfflineNote::NotLogged)) {
        return;
    }
    database::ApplyPeriodCorrections();
    common::SetCurrBan({});

    TQAVMainFormU8 window;
    window.show();
    QApplication::exec();
}

}  // namespace

int RunWithArguments(const QStringList& arguments) {
    const bool console = IsConsoleAuditRun(arguments);
    platform::InstanceLock instance(appbase::kAuditInstanceName);
    if (!instance.IsHeld()) {
        instance.ActivateHolder();
        if (console) {
            platform::ShowMessage("審核程式已在執行中，未執行審核。");
        }
        return arguments.isEmpty() ? EXIT_SUCCESS : EXIT_FAILURE;  // a step that was asked for did not run
    }
    // The invoice file is read and sorted meanwhile: the start-up below does not need it.
    std::optional<audit::InvoiceFilePreload> preload;
    if (console) {
        CheckConsoleAuditArguments(arguments);
        if (const QString file = ConsoleInvoiceFile(arguments); !file.isEmpty()) {
            preload.emplace(file);
        }
    } else {
        instance.OnActivation(appbase::ActivateOwnWindows);
    }
    common::LoadProgramVersion();
    EnsureSslIpSetting();
    if (arguments.isEmpty()) {
        RunInteractively();
        return EXIT_SUCCESS;
    }
    appbase::SetUpPeriod(arguments.value(1));
    const appbase::OpenDatabases databases;
    return RunCommandLineStep(arguments) ? EXIT_SUCCESS : EXIT_FAILURE;
}

int QavAuditMain(int argc, char** argv) {
    QStringList arguments;
    for (int index = 1; index < argc; ++index) {
        arguments << QString::fromLocal8Bit(argv[index]);
    }
    const auto run = [&] { return RunWithArguments(arguments); };
    if (!IsConsoleAuditRun(arguments)) {
        const widgets::Application application(argc, argv, "審核程式");
        return appbase::RunProgram(run);
    }
    // No window, and so no display, is needed, whatever the arguments hold: a window would wait for a
    // user whom nobody has told. What it would show goes to the terminal and the log.
    const QCoreApplication application(argc, argv);
    platform::LogPrompter log(WriteConsoleLine);
    const platform::PrompterScope scope(log);
    return appbase::RunProgram(run);
}

}  // namespace auditapp
