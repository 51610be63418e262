/*
 * Shows the TabDump window; the display test comes before the application object, because Qt ends
 * the program when it finds no display.
 */
#include "common/without_display.h"
#include "converters/ui/tab_dump_window.h"
#include "platform/files.h"
#include "widgets/application.h"

int main(int argc, char** argv) {
    platform::KeepNewFilesPrivate();  // what it writes holds tax data
    if (common::ToldThatNoDisplayCanShow(argv[0])) {
        return EXIT_FAILURE;
    }
    const widgets::Application application(argc, argv, "TabDump");
    converters::TForm1().exec();
}
