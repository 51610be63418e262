#include "auditapp/audit_main.h"
#include "platform/files.h"

int main(int argc, char** argv) {
    platform::KeepNewFilesPrivate();  // what it writes holds tax data
    return auditapp::QavAuditMain(argc, argv);
}
