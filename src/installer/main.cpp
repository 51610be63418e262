#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

#include "installer/program_folder.h"

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) {
        std::fputs("Usage: qav_install DATA_FOLDER PROGRAM_FOLDER\n", stderr);
        return EXIT_FAILURE;
    }
    try {
        installer::InstallProgramFolder(arguments[1], arguments[2]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "qav_install: %s\n", error.what());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
