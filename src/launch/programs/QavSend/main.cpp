#include "appbase/start_up.h"
#include "common/without_display.h"
#include "launch/send/send_command.h"
#include "launch/ui/programs.h"
#include "platform/files.h"
#include "platform/process.h"
#include "widgets/application.h"

int main(int argc, char** argv) {
    platform::KeepNewFilesPrivate();  // what it writes holds tax data
    const QStringList arguments = platform::ProgramArguments(argc, argv);
    const auto run = [&arguments] { return launch::RunQavSend(arguments); };
    if (launch::IsRegistration(arguments)) {
        // An installation script has to be able to do this without a display.
        const QCoreApplication application(argc, argv);
        return appbase::RunProgram(run);
    }
    if (common::ToldThatNoDisplayCanShow(argv[0])) {
        return EXIT_FAILURE;
    }
    const widgets::Application application(argc, argv, "上傳");
    return appbase::RunProgram(run);
}
