#pragma once

#include <QElapsedTimer>
#include <algorithm>
#include <ctime>
#include <limits>
#include <optional>

#include <time.h>

#include "platform/firebird/server_folder.h"

namespace bench {

/// Processor time, with the painting and the database server's, so that other programs on the machine
/// count less; and wall time, which is what a user waits for.
struct Milliseconds {
    double processor = std::numeric_limits<double>::max();
    double wall = std::numeric_limits<double>::max();

    /// Each the quicker of the two: other programs on the machine slow one measurement or another, and none
    /// then decides a ratio alone.
    void KeepQuicker(const Milliseconds& other) {
        processor = std::min(processor, other.processor);
        wall = std::min(wall, other.wall);
    }
};

/// The processor time that the database server's engine has used so far, and which engine it is: the
/// databases' work is done there, not in this program.
struct ServerTime {
    pid_t pid = 0;
    double milliseconds = 0;

    static ServerTime Now() {
        const std::optional<platform::firebird::ServerState> state = platform::firebird::ReadServerState();
        if (!state) {
            return {};
        }
        clockid_t clock{};
        timespec used{};
        if (::clock_getcpuclockid(state->pid, &clock) != 0 || ::clock_gettime(clock, &used) != 0) {
            return {};
        }
        return {.pid = state->pid,
                .milliseconds =
                    1000.0 * static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) / 1e6};
    }

    /// Since `earlier`; all of it when the work started the server.
    double Since(const ServerTime& earlier) const {
        return pid == earlier.pid ? milliseconds - earlier.milliseconds : milliseconds;
    }
};

template <class Work>
Milliseconds Measure(const Work& work) {
    const ServerTime serverStart = ServerTime::Now();
    QElapsedTimer timer;
    timer.start();
    const std::clock_t start = std::clock();
    work();
    const double own = 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    const auto wall = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    return {.processor = own + ServerTime::Now().Since(serverStart), .wall = wall};
}

}  // namespace bench
