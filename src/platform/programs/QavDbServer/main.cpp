/*
 * Hands the whole process to the server supervisor and exits with its result.
 */
#include "platform/firebird/supervisor.h"

int main() {
    return platform::firebird::RunServerSupervisor();
}
