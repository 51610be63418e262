/*
 * Command-line entry of the installer: it fills the program folder, adds the menu entries unless
 * the installation is staged, and turns a std::exception into a message and a failing exit code.
 */
#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>

#include "installer/menu_entries.h"
#include "installer/program_folder.h"

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    // The program's own name is the first argument, hence three for two folders.
    if (arguments.size() != 3) {
        std::fputs("Usage: qav_install DATA_FOLDER PROGRAM_FOLDER\n", stderr);
        return EXIT_FAILURE;
    }
    try {
        installer::InstallProgramFolder(arguments[1], arguments[2]);
        // A staged installation (DESTDIR) is moved elsewhere later, and belongs to no user's menu.
        if (qEnvironmentVariableIsEmpty("DESTDIR")) {
            installer::WriteMenuEntries(QFileInfo(arguments[2]).absoluteFilePath());
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "qav_install: %s\n", error.what());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
