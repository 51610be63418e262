#include "audit/invoices/record_workers.h"

#include <QDir>
#include <QFile>
#include <system_error>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

namespace audit {
namespace {

constexpr uid_t kNobody = 65534;

/// The threads that the user of this process runs, in every process of theirs.
int ThreadsOfThisUser() {
    int threads = 0;
    const QString realUid = QString::number(::getuid());
    for (const QString& process : QDir("/proc").entryList({"[0-9]*"}, QDir::Dirs)) {
        QFile status("/proc/" + process + "/status");
        if (!status.open(QIODevice::ReadOnly)) {
            continue;
        }
        const QList<QByteArray> lines = status.readAll().split('\n');
        const auto field = [&lines](const char* name) {
            for (const QByteArray& line : lines) {
                if (line.startsWith(name)) {
                    return QString(line.mid(qstrlen(name))).simplified().section(' ', 0, 0);
                }
            }
            return QString();
        };
        if (field("Uid:") == realUid) {
            threads += field("Threads:").toInt();
        }
    }
    return threads;
}

/// A run whose second worker cannot be started: the first one, which fills the blocks ahead and then waits,
/// must be stopped before the failure goes on.
bool FailsToStartTheSecondWorkerWithoutHanging() {
    // The system's limit of threads binds an ordinary user only. Only a container that knows no other user
    // refuses the change.
    if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) && errno != EINVAL) {
        return false;
    }
    if (::geteuid() == 0) {
        return true;  // no limit binds this user: nothing to see
    }
    ::alarm(20);  // a worker left waiting holds the process for ever
    const auto oneMore = static_cast<rlim_t>(ThreadsOfThisUser() + 1);
    const rlimit limit = {oneMore, oneMore};
    if (::setrlimit(RLIMIT_NPROC, &limit) != 0) {
        return false;
    }
    try {
        const RecordWorkers workers(
            1000, {.threads = 2, .recordsPerBlock = 1}, nullptr,
            [](const std::shared_ptr<rules::TrackTable>&, int, int, AuditedBlock&) {});
    } catch (const std::system_error&) {
        return true;
    }
    return false;
}

TEST(RecordWorkersDeathTest, AWorkerThatCannotStartLeavesNoneWaiting) {
    if (::geteuid() != 0) {
        // An ordinary user's other processes start and end threads meanwhile, so a limit of one more thread
        // than they hold now would bind at random.
        GTEST_SKIP() << "needs to run as a user of its own, which only the administrator can switch to";
    }
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(::_exit(FailsToStartTheSecondWorkerWithoutHanging() ? EXIT_SUCCESS : EXIT_FAILURE),
                testing::ExitedWithCode(EXIT_SUCCESS), "");
}

}  // namespace
}  // namespace audit
