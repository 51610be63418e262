#include "support/thread_limit.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <cerrno>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

namespace support {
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

/// Makes this process a user of its own, whose limit of threads allows `more` beside those it runs. False
/// when the system refuses.
bool LimitThreads(int more) {
    // The system's limit of threads binds an ordinary user only. Only a container that knows no other user
    // refuses the change.
    if ((::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) && errno != EINVAL) {
        return false;
    }
    const rlim_t allowed = static_cast<rlim_t>(ThreadsOfThisUser()) + static_cast<rlim_t>(more);
    const rlimit limit = {allowed, allowed};
    return ::setrlimit(RLIMIT_NPROC, &limit) == 0;
}

/// The death test's child: true when `check` is, or when no limit binds.
bool HoldsWithThreadLimit(int more, const std::function<bool()>& check) {
    if (!LimitThreads(more)) {
        return false;
    }
    if (::geteuid() == 0) {
        return true;  // no limit binds this user: nothing to see
    }
    ::alarm(20);  // a thread left waiting holds the process for ever
    return check();
}

}  // namespace

// The death test's macro alone nests deeper than the house allows.
// NOLINTNEXTLINE(readability-function-size)
void ExpectWithThreadLimit(int more, const std::function<bool()>& check) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs to run as a user of its own, which only the administrator can switch to";
    }
    // Two such tests at once, in test programs run side by side, would count each other's threads. The
    // child runs the test again from its start, under the lock that its parent holds.
    const bool isChild = !GTEST_FLAG_GET(internal_run_death_test).empty();
    const int lock =
        isChild ? -1
                : ::open(QFile::encodeName(QDir::temp().filePath("qav-thread-limit.lock")).constData(),
                         O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    const auto unlock = qScopeGuard([lock] {
        if (lock >= 0) {
            ::close(lock);
        }
    });
    ASSERT_TRUE(isChild || (lock >= 0 && ::flock(lock, LOCK_EX) == 0));
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(::_exit(HoldsWithThreadLimit(more, check) ? EXIT_SUCCESS : EXIT_FAILURE),
                testing::ExitedWithCode(EXIT_SUCCESS), "");
}

}  // namespace support
