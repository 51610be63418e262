#pragma once

#include <QElapsedTimer>
#include <algorithm>
#include <ctime>
#include <limits>

namespace bench {

/// Processor time, with the database engine's and the painting, so that other programs on the machine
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

template <class Work>
Milliseconds Measure(const Work& work) {
    QElapsedTimer timer;
    timer.start();
    const std::clock_t start = std::clock();
    work();
    return {.processor = 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC,
            .wall = static_cast<double>(timer.nsecsElapsed()) / 1e6};
}

}  // namespace bench
