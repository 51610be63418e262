#include "auditapp/console_audit.h"
#include "auditapp/hand_over.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/process.h"

// The console audit starts here, without a window library; every other run goes on in the windows' program.
int main(int argc, char** argv) {
    // What it writes holds tax data, and so may the log of a hand-over that fails.
    platform::KeepNewFilesPrivate();
    const QStringList arguments = platform::ProgramArguments(argc, argv);
    if (!auditapp::IsConsoleAuditRun(arguments)) {
        return auditapp::HandToWindowProgram(argv, arguments);
    }
    platform::ReadTimeZoneOnce();
    return auditapp::ConsoleAuditMain(argc, argv, arguments);
}
