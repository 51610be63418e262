#include "audit/invoices/speed/record_workers.h"

namespace audit {

namespace {

/// Below this, a thread costs more to start than it saves.
constexpr int kRecordsPerThread = 16384;
/// Large enough that handing a block over costs nothing against its audit, small enough that the blocks
/// done ahead take little memory even when every record is listed.
constexpr int kRecordsPerBlock = 4096;
/// Blocks that the workers may have done ahead of the calling thread, beside one for each.
constexpr int kSpareBlocks = 2;
/// How often the calling thread looks up from waiting, to keep its window alive.
constexpr std::chrono::milliseconds kWaitSlice(20);

std::optional<WorkSplit> splitForTesting;

/// What a question gets when the calling thread will answer no more.
struct Stopped : std::exception {
    const char* what() const noexcept override { return "the audit was stopped"; }
};

}  // namespace

WorkSplit WorkSplit::For(int records) {
    if (splitForTesting) {
        return *splitForTesting;
    }
    const int cores = static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
    return {.threads = std::clamp(records / kRecordsPerThread, 1, cores),
            .recordsPerBlock = kRecordsPerBlock};
}

void RunInParts(int count, int parts, const std::function<void(size_t part, int first, int end)>& work) {
    const auto run = [&](size_t part) {
        const auto boundary = [&](size_t at) {
            return static_cast<int>(int64_t{count} * static_cast<int64_t>(at) / parts);
        };
        work(part, boundary(part), boundary(part + 1));
    };
    std::vector<std::jthread> threads;
    for (size_t part = 1; part < static_cast<size_t>(parts); ++part) {
        threads.emplace_back(run, part);
    }
    if (parts > 0) {
        run(0);
    }
}

void SetWorkSplitForTesting(std::optional<WorkSplit> split) {
    splitForTesting = split;
}

RecordWorkers::RecordWorkers(int records, WorkSplit split, std::shared_ptr<rules::TrackTable> tracks,
                             AuditBlock audit)
    : records_(records), split_(split), tracks_(std::move(tracks)), audit_(std::move(audit)) {
    if (split_.threads <= 1) {
        return;
    }
    slots_.resize(static_cast<size_t>(split_.threads) + kSpareBlocks);
    try {
        for (int i = 0; i < split_.threads; ++i) {
            workers_.emplace_back([this] { Work(); });
        }
    } catch (...) {
        // No destructor runs for a half-made object: the workers already started would wait for ever.
        Stop();
        throw;
    }
}

RecordWorkers::~RecordWorkers() {
    Stop();
}

int RecordWorkers::BlockCount() const {
    return (records_ + split_.recordsPerBlock - 1) / split_.recordsPerBlock;
}

void RecordWorkers::AuditInto(const std::shared_ptr<rules::TrackTable>& tracks, int block,
                              AuditedBlock& into) const {
    const int first = block * split_.recordsPerBlock;
    // Cleared, not replaced, so that the slot keeps its memory for the next block.
    into.first = first;
    into.records.clear();
    into.lines.resize(0);
    into.failure = nullptr;
    into.failureLog.clear();
    try {
        audit_(tracks, first, std::min(first + split_.recordsPerBlock, records_), into);
    } catch (...) {
        into.failure = std::current_exception();
    }
}

const AuditedBlock* RecordWorkers::Next(const WhileWaiting& whileWaiting) {
    if (workers_.empty()) {
        if (nextToTake_ == BlockCount()) {
            return nullptr;
        }
        AuditInto(tracks_, nextToTake_++, inline_);
        return &inline_;
    }
    std::unique_lock lock(mutex_);
    if (std::exchange(taking_, false)) {
        slots_[nextToTake_ % slots_.size()].ready = false;
        ++nextToTake_;
        changed_.notify_all();
    }
    if (nextToTake_ == BlockCount()) {
        return nullptr;
    }
    Slot& slot = slots_[nextToTake_ % slots_.size()];
    AnswerCalls(lock);
    while (!slot.ready) {
        AnswerCalls(lock);
        if (changed_.wait_for(lock, kWaitSlice) == std::cv_status::timeout) {
            lock.unlock();
            const bool goOn = whileWaiting();
            lock.lock();
            if (!goOn) {
                return nullptr;
            }
        }
    }
    taking_ = true;
    return &slot.block;
}

void RecordWorkers::Work() {
    const auto tracks = std::make_shared<rules::RelayedTrackTable>(
        [this](const rules::RelayedTrackTable::Question& question) { return Relay(question); });
    std::unique_lock lock(mutex_);
    while (!stopping_ && nextToClaim_ < BlockCount()) {
        const int block = nextToClaim_++;
        const auto hasRoom = [&] { return stopping_ || block < nextToTake_ + std::ssize(slots_); };
        changed_.wait(lock, hasRoom);
        if (stopping_) {
            return;
        }
        // The slot is this worker's until it is ready: the calling thread took what it held.
        Slot& slot = slots_[block % slots_.size()];
        lock.unlock();
        AuditInto(tracks, block, slot.block);
        lock.lock();
        slot.ready = true;
        changed_.notify_all();
    }
}

bool RecordWorkers::Relay(const rules::RelayedTrackTable::Question& question) {
    Call call{.question = question};
    std::unique_lock lock(mutex_);
    if (stopping_) {
        throw Stopped();
    }
    calls_.push_back(&call);
    changed_.notify_all();
    changed_.wait(lock, [&] { return call.done || stopping_; });
    if (!call.done) {
        throw Stopped();
    }
    if (call.failure) {
        std::rethrow_exception(call.failure);
    }
    return call.answer;
}

void RecordWorkers::AnswerCalls(std::unique_lock<std::mutex>& lock) {
    while (!calls_.empty()) {
        Call& call = *calls_.front();
        calls_.pop_front();
        lock.unlock();
        try {
            call.answer = call.question(*tracks_);
        } catch (...) {
            call.failure = std::current_exception();
        }
        lock.lock();
        call.done = true;
        changed_.notify_all();
    }
}

void RecordWorkers::Stop() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        calls_.clear();
    }
    changed_.notify_all();
    workers_.clear();
}

}  // namespace audit
