/*
 * Starts the data-entry program: it makes new files private, checks for a display before creating
 * the application object, then hands over to QavDeskMain.
 */
#include "appbase/start_up.h"
#include "common/without_display.h"
#include "deskapp/desk_main.h"
#include "platform/files.h"
#include "widgets/application.h"

int main(int argc, char** argv) {
    platform::KeepNewFilesPrivate();  // what it writes holds tax data
    if (common::ToldThatNoDisplayCanShow(argv[0])) {
        return EXIT_FAILURE;
    }
    const widgets::Application application(argc, argv, "建檔程式");
    return appbase::RunProgram(deskapp::QavDeskMain);
}
