/*
 * Restricts new files first, then gives up if no display can show the program, and only then
 * builds the Application and runs QavAnnexMain.
 */
#include "annex/ui/annex_main.h"
#include "appbase/start_up.h"
#include "common/without_display.h"
#include "platform/files.h"
#include "widgets/application.h"

int main(int argc, char** argv) {
    platform::KeepNewFilesPrivate();  // what it writes holds tax data
    if (common::ToldThatNoDisplayCanShow(argv[0])) {
        return EXIT_FAILURE;
    }
    const widgets::Application application(argc, argv, "附件上傳程式");
    return appbase::RunProgram(annex::QavAnnexMain);
}
