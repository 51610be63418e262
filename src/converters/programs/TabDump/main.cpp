#include "converters/ui/tab_dump_window.h"
#include "platform/files.h"
#include "widgets/application.h"

int main(int argc, char** argv) {
    platform::KeepNewFilesPrivate();  // what it writes holds tax data
    const widgets::Application application(argc, argv, "TabDump");
    converters::TForm1().exec();
}
