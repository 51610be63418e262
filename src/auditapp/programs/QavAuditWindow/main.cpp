#include "auditapp/ui/audit_main.h"
#include "platform/clock.h"
#include "platform/files.h"

int main(int argc, char** argv) {
    platform::KeepNewFilesPrivate();  // what it writes holds tax data
    platform::ReadTimeZoneOnce();
    return auditapp::QavAuditMain(argc, argv);
}
