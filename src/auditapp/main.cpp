#include "auditapp/audit_main.h"

int main(int argc, char** argv) {
    return auditapp::QavAuditMain(argc, argv);
}
