/*
 * Passes the pieces of a file to a writing thread through one slot, `piece_`, which `pending_`
 * marks as taken. A failed write is kept until the next HandOn or Finish throws it, so Finish must
 * follow the last piece for its failure to be noticed.
 */
#include "audit/piece_writer.h"

namespace audit {

void PieceWriter::HandOn(QByteArray& piece) {
    if (!thread_.joinable()) {
        thread_ = std::jthread([this](const std::stop_token& stop) { Run(stop); });
    }
    std::unique_lock lock(mutex_);
    WaitForPiece(lock);
    std::swap(piece, piece_);
    piece.resize(0);
    pending_ = true;
    changed_.notify_all();
}

void PieceWriter::Finish() {
    std::unique_lock lock(mutex_);
    WaitForPiece(lock);
}

void PieceWriter::WaitForPiece(std::unique_lock<std::mutex>& lock) {
    changed_.wait(lock, [this] { return !pending_; });
    if (failure_) {
        std::rethrow_exception(std::exchange(failure_, nullptr));
    }
}

void PieceWriter::Run(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    while (changed_.wait(lock, stop, [this] { return pending_; })) {
        // Writing without the lock is possible because the caller leaves `piece_` alone while
        // `pending_` is set.
        lock.unlock();
        std::exception_ptr failure;
        try {
            file_.Write(piece_);
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        failure_ = failure;
        pending_ = false;
        changed_.notify_all();
    }
}

}  // namespace audit
