#include "auditapp/console_audit.h"
#include "platform/clock.h"
#include "platform/files.h"

// The console audit starts here, without a window library; every other run goes on in the windows' program.
int main(int argc, char** argv) {
    platform::KeepNewFilesPrivate();  // what it writes holds tax data, and so may the log of a failed
                                      // hand-over
    if (!auditapp::IsConsoleAuditRun(auditapp::ProgramArguments(argc, argv))) {
        return auditapp::HandToWindowProgram(argv);
    }
    platform::ReadTimeZoneOnce();
    return auditapp::ConsoleAuditMain(argc, argv);
}
