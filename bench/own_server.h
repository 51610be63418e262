#pragma once

#include <QByteArray>
#include <QTemporaryDir>
#include <optional>

namespace bench {

/// A database server of the bench's own, in a folder of its own, so that no other program of the user's
/// shares its engine, and the engine's time is the bench's alone. It ends `idleSeconds` after its last
/// program, or as a user's server does; the folder outlives it, and the one that was chosen before comes
/// back.
class OwnServer {
public:
    explicit OwnServer(std::optional<int> idleSeconds = std::nullopt);
    ~OwnServer();
    OwnServer(const OwnServer&) = delete;
    OwnServer& operator=(const OwnServer&) = delete;

    /// Of the server's run; 0 while none runs.
    static int64_t Epoch();

    /// False when the server still runs after a minute.
    static bool WaitForItsEnd();

private:
    std::optional<QByteArray> formerFolder_;
    std::optional<QByteArray> formerIdleSeconds_;
    QTemporaryDir folder_;
};

}  // namespace bench
