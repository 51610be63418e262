#pragma once

#include <QByteArray>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

#include "platform/files.h"

namespace audit {

/// Writes a file's pieces in one thread of its own, started with the first piece, while the caller gathers
/// the next one. What fails there is thrown to the caller by the next call.
class PieceWriter {
public:
    explicit PieceWriter(platform::AtomicFile& file) : file_(file) {}
    /// Stops the thread once the piece at hand is written.
    ~PieceWriter() = default;
    PieceWriter(const PieceWriter&) = delete;
    PieceWriter& operator=(const PieceWriter&) = delete;

    /// Waits for the piece before, then takes `piece` to be written and leaves in its place the room of the
    /// one before, emptied, so that the two pieces' memory is used again and again.
    void HandOn(QByteArray& piece);
    /// Waits until every piece handed on is written.
    void Finish();

private:
    void Run(const std::stop_token& stop);
    /// With the lock held: waits until no piece is being written, and throws what failed.
    void WaitForPiece(std::unique_lock<std::mutex>& lock);

    platform::AtomicFile& file_;
    std::mutex mutex_;
    std::condition_variable_any changed_;
    QByteArray piece_;
    bool pending_ = false;  ///< `piece_` is still to be written.
    std::exception_ptr failure_;
    std::jthread thread_;  ///< Last, so that it has stopped before the rest goes.
};

}  // namespace audit
