#include "converters/ui/tab_dump_window.h"
#include "widgets/application.h"

int main(int argc, char** argv) {
    const widgets::Application application(argc, argv, "TabDump");
    converters::TForm1().exec();
}
