#include <QTemporaryDir>
#include <array>

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/sql.h"

namespace platform {
namespace {

constexpr uid_t kNobody = 65534;

/// One of two processes that take turns at the same database.
struct Player {
    int socket = -1;
    SqlConnection db;

    bool AwaitTurn() const {
        char token = 0;
        return ::read(socket, &token, 1) == 1;
    }

    /// Adds a row and hands over, provided that it sees the `rows` added so far.
    bool Play(int rows) {
        return db.Scalar("SELECT COUNT(*) FROM T").Int() == rows &&
               db.Execute("INSERT INTO T VALUES (1)") == 1 && ::write(socket, "x", 1) == 1;
    }
};

bool PlayFirst(int socket, const QString& path) {
    Player player{socket};
    SqlConnection::CreateDatabase(path);
    player.db.Open(path);
    player.db.Execute("CREATE TABLE T (NUM INTEGER)");
    return player.Play(0) && player.AwaitTurn() && player.Play(2) && player.AwaitTurn();
}

bool PlaySecond(int socket, const QString& path) {
    Player player{socket};
    if (!player.AwaitTurn()) {
        return false;
    }
    player.db.Open(path);
    return player.Play(1) && player.AwaitTurn() && player.Play(3);
}

bool TakeTurnsAsAnOrdinaryUser() {
    // Root may write the engine's own folders, which would hide a missing set-up. Only a container that
    // knows no other user refuses the change.
    if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) && errno != EINVAL) {
        return false;
    }
    const QTemporaryDir folder("/tmp/qav-sharing-XXXXXX");  // TMPDIR may be root's.
    const QString path = folder.filePath("SHARED.FDB");
    std::array<int, 2> sockets{};
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, sockets.data()) != 0) {
        return false;
    }
    const pid_t second = ::fork();
    if (second == 0) {
        ::close(sockets[0]);
        ::_exit(PlaySecond(sockets[1], path) ? EXIT_SUCCESS : EXIT_FAILURE);
    }
    ::close(sockets[1]);
    const bool played = PlayFirst(sockets[0], path);
    ::close(sockets[0]);
    int status = -1;
    ::waitpid(second, &status, 0);
    return played && status == 0;
}

TEST(SqlSharingDeathTest, TwoProcessesOfAnOrdinaryUserSeeEachOthersCommits) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // A new process, in which the engine has not run yet.
    EXPECT_EXIT(::_exit(TakeTurnsAsAnOrdinaryUser() ? EXIT_SUCCESS : EXIT_FAILURE),
                testing::ExitedWithCode(EXIT_SUCCESS), "");
}

}  // namespace
}  // namespace platform
