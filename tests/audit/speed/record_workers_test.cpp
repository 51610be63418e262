#include "audit/invoices/speed/record_workers.h"

#include <system_error>

#include <gtest/gtest.h>

#include "support/thread_limit.h"

namespace audit {
namespace {

/// A run whose second worker cannot be started: the first one, which fills the blocks ahead and then waits,
/// must be stopped before the failure goes on.
TEST(RecordWorkersDeathTest, AWorkerThatCannotStartLeavesNoneWaiting) {
    support::ExpectWithThreadLimit(1, [] {
        try {
            const RecordWorkers workers(
                1000, {.threads = 2, .recordsPerBlock = 1}, nullptr,
                [](const std::shared_ptr<rules::TrackTable>&, int, int, AuditedBlock&) {});
        } catch (const std::system_error&) {
            return true;
        }
        return false;
    });
}

}  // namespace
}  // namespace audit
