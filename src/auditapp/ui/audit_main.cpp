#include "auditapp/ui/audit_main.h"

#include "appbase/main_window_parts.h"
#include "appbase/start_up.h"
#include "auditapp/console_audit.h"
#include "auditapp/ui/main_window.h"
#include "auditapp/ui/step_runner.h"
#include "common/program_names.h"
#include "common/program_registry.h"
#include "common/settings_files.h"
#include "common/version_file.h"
#include "database/upgrade.h"
#include "platform/instance_lock.h"
#include "upload/work_files.h"
#include "widgets/application.h"
#include "widgets/period_dialog.h"

namespace auditapp {
namespace {

void RunInteractively() {
    if (!appbase::ConfirmFilingPeriodNotice()) {
        return;
    }
    common::ClearBanSets();
    const std::optional<QString> period = widgets::AskPeriod();
    if (!period) {
        return;
    }
    database::SetUpPeriod(*period);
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
    if (IsConsoleAuditRun(arguments)) {
        return RunConsoleAudit(arguments);
    }
    platform::InstanceLock instance(common::kAuditInstanceName);
    if (!instance.IsHeld()) {
        instance.ActivateHolder();
        return arguments.isEmpty() ? EXIT_SUCCESS : EXIT_FAILURE;  // a step that was asked for did not run
    }
    instance.OnActivation(appbase::ActivateOwnWindows);
    // Its own main window makes it a program that the user works in, as QavDesk is; a step that QavDesk
    // started leaves what it prepared to QavDesk.
    using upload::WorkFileClaim;
    const WorkFileClaim workFiles(arguments.isEmpty() ? WorkFileClaim::AtEnd::Sweep
                                                      : WorkFileClaim::AtEnd::Keep);
    common::LoadProgramVersion();
    EnsureSslIpSetting();
    if (arguments.isEmpty()) {
        RunInteractively();
        return EXIT_SUCCESS;
    }
    database::SetUpPeriod(arguments.value(1));
    const appbase::OpenDatabases databases;
    return RunCommandLineStep(arguments) ? EXIT_SUCCESS : EXIT_FAILURE;
}

int QavAuditMain(int argc, char** argv) {
    const QStringList arguments = ProgramArguments(argc, argv);
    if (IsConsoleAuditRun(arguments)) {
        return ConsoleAuditMain(argc, argv, arguments);
    }
    const widgets::Application application(argc, argv, "審核程式");
    return appbase::RunProgram([&] { return RunWithArguments(arguments); });
}

}  // namespace auditapp
