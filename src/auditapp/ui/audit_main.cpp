#include "auditapp/ui/audit_main.h"

#include "appbase/main_window_parts.h"
#include "appbase/start_up.h"
#include "auditapp/ui/main_window.h"
#include "auditapp/ui/step_runner.h"
#include "auditapp/without_display.h"
#include "common/program_names.h"
#include "common/program_registry.h"
#include "common/settings_files.h"
#include "database/upgrade.h"
#include "platform/process.h"
#include "widgets/application.h"
#include "widgets/period_dialog.h"

namespace auditapp {
namespace {

using startup::PeriodChoice;

PeriodChoice AskForPeriod() {
    if (!appbase::ConfirmFilingPeriodNotice()) {
        return PeriodChoice::EndWith(EXIT_SUCCESS);
    }
    common::ClearBanSets();
    const std::optional<QString> period = widgets::AskPeriod();
    return period ? PeriodChoice::Chosen(*period) : PeriodChoice::EndWith(EXIT_SUCCESS);
}

int RunMainWindow() {
    if (!appbase::CheckVersionWhenOnline(appbase::OfflineNote::NotLogged)) {
        return EXIT_SUCCESS;
    }
    database::ApplyPeriodCorrections();
    common::SetCurrBan({});

    TQAVMainFormU8 window;
    window.show();
    return QApplication::exec();  // 1 where a wait for the settings store was cancelled
}

}  // namespace

int RunWithArguments(const QStringList& arguments) {
    const bool interactive = arguments.isEmpty();
    startup::ProgramStart program{
        .lockName = common::kAuditInstanceName,
        .whenRunning =
            [interactive](const platform::InstanceLock& holder) {
                holder.ActivateHolder();
                return interactive ? EXIT_SUCCESS : EXIT_FAILURE;  // a step that was asked for did not run
            },
        .onActivation = appbase::ActivateOwnWindows,
        .auditRuns = interactive ? common::AuditRuns::Own : common::AuditRuns::Joined,
        // Its own main window makes it a program that the user works in, as QavDesk is; a step that QavDesk
        // started leaves what it prepared to QavDesk.
        .workFilesAtEnd =
            interactive ? upload::WorkFileClaim::AtEnd::Sweep : upload::WorkFileClaim::AtEnd::Keep,
        .keepsFilingHostKnown = true,
        .openDatabases = appbase::OpenDatabases::Open,
    };
    if (interactive) {
        program.choosePeriod = AskForPeriod;
        program.run = RunMainWindow;
    } else {
        program.choosePeriod = [&] { return PeriodChoice::Chosen(arguments.value(1)); };
        program.run = [&] { return RunCommandLineStep(arguments) ? EXIT_SUCCESS : EXIT_FAILURE; };
    }
    return startup::Start(program);
}

int QavAuditMain(int argc, char** argv) {
    const QStringList arguments = platform::ProgramArguments(argc, argv);
    if (ToldThatNoDisplayCanShowIt(arguments)) {
        return EXIT_FAILURE;  // Qt would abort for want of a display
    }
    const widgets::Application application(argc, argv, "審核程式");
    return appbase::RunProgram([&] { return RunWithArguments(arguments); });
}

}  // namespace auditapp
