/*
 * Runs the updater with the command-line arguments, dropping the program name that Qt lists first.
 */
#include "appbase/start_up.h"
#include "launch/ui/programs.h"
#include "widgets/application.h"

int main(int argc, char** argv) {
    const widgets::Application application(argc, argv, "Update");
    return appbase::RunProgram([] { return launch::RunUpdate(QCoreApplication::arguments().mid(1)); });
}
