/*
 * Chooses between a console run and the window by whether there are arguments, and turns the
 * outcome into the exit code.
 */
#include "common/without_display.h"
#include "converters/ui/db_move_window.h"
#include "platform/files.h"
#include "platform/process.h"
#include "widgets/application.h"
#include "widgets/guard.h"

int main(int argc, char** argv) {
    platform::KeepNewFilesPrivate();  // what it writes holds tax data
    using namespace converters;
    bool succeeded = false;
    if (argc > 1) {
        const QCoreApplication application(argc, argv);
        // The result is set inside the guarded call, so an exception leaves it false and the exit
        // code reports failure.
        widgets::RunGuarded(
            [&] { succeeded = RunDbMoveInConsole(platform::ProgramArguments(argc, argv), PrintLine); });
    } else {
        if (common::ToldThatNoDisplayCanShow(argv[0])) {
            return EXIT_FAILURE;
        }
        const widgets::Application application(argc, argv, "QavDbMove");
        succeeded = widgets::RunGuarded([] { TfrmQavDbMove().exec(); });
    }
    return succeeded ? EXIT_SUCCESS : EXIT_FAILURE;
}
