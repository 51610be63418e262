/*
 * Runs the PrepAid steps in a widgets application.
 */
#include "appbase/start_up.h"
#include "common/without_display.h"
#include "launch/ui/programs.h"
#include "widgets/application.h"

int main(int argc, char** argv) {
    // Comes before the application object, since Qt ends the process when it finds no display.
    if (common::ToldThatNoDisplayCanShow(argv[0])) {
        return EXIT_FAILURE;
    }
    const widgets::Application application(argc, argv, "Lumivane系統 Plusins 安裝程式");
    return appbase::RunProgram(launch::RunPrepAid);
}
