#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

#include "audit/invoices/record_audit.h"
#include "rules/track_table.h"

namespace audit {

/// What the audit of one record leaves for the error list and the log.
struct AuditedRecord {
    RecordFindings findings;
    QStringList log;  ///< The lines that the rules logged on the way.
    bool blocking = false;
    bool abolishedOffice = false;
    bool callsForDeductionCodeNotice = false;
    qsizetype lineEnd = 0;  ///< Where its line in the error list ends in the block's `lines`.
};

/// The records from `first` on that were audited, in order. When one of them threw, the audit of the block
/// ended there: `failure` holds what it threw, and `failureLog` what it logged before.
struct AuditedBlock {
    int first = 0;
    std::vector<AuditedRecord> records;
    /// The records' lines in the error list, one after the other in UTF-8 with their CR LF, so that a block
    /// of them costs few allocations and a run of them is copied at once; a record that is not listed has an
    /// empty one.
    QByteArray lines;
    std::exception_ptr failure;
    QStringList failureLog;

    /// Takes the next record, whose line was appended to `lines` just before.
    void Add(AuditedRecord record) {
        record.lineEnd = lines.size();
        records.push_back(std::move(record));
    }
    QByteArrayView LineOf(size_t index) const { return LinesOf(index, index + 1); }
    /// Those of the records [first, end), which must not be empty.
    QByteArrayView LinesOf(size_t first, size_t end) const {
        const qsizetype start = first == 0 ? 0 : records[first - 1].lineEnd;
        return QByteArrayView(lines).sliced(start, records[end - 1].lineEnd - start);
    }
};

/// How the records are shared out: so many threads, each taking the next block of so many sorted positions.
struct WorkSplit {
    int threads = 1;
    int recordsPerBlock = 1;

    /// A thread for each core, but never fewer records per thread than pay for starting it.
    static WorkSplit For(int records);
};

/// Runs `work(part, first, end)` for `parts` ranges of [0, `count`) in order, one after the other without
/// gaps, the first on the calling thread and each other on a thread of its own, and returns when all are
/// done. `work` must throw nothing.
void RunInParts(int count, int parts, const std::function<void(size_t part, int first, int end)>& work);

/// Another split for all audits from now on, as tests use to audit a small file in many threads; nothing
/// gives back `WorkSplit::For`.
void SetWorkSplitForTesting(std::optional<WorkSplit> split);

/// Audits the records of a file in worker threads, block after block, and hands the blocks to the calling
/// thread in position order, so that what it makes of them never depends on timing. A few blocks are done
/// ahead at most, which bounds the memory. The workers reach no database and no widget: each has a track
/// table of its own, which asks what it does not know of `tracks` on the calling thread while that waits in
/// `Next`. With one thread, the calling thread audits each block itself when it is asked for.
class RecordWorkers {
public:
    /// Audits the positions [first, end) into `block`, with `tracks` for the rules' track table.
    using AuditBlock = std::function<void(const std::shared_ptr<rules::TrackTable>& tracks, int first,
                                          int end, AuditedBlock& block)>;
    /// Called every so often while the calling thread waits; false ends the waiting.
    using WhileWaiting = std::function<bool()>;

    RecordWorkers(int records, WorkSplit split, std::shared_ptr<rules::TrackTable> tracks, AuditBlock audit);
    /// Stops the workers, which leave their blocks undone, and waits for them.
    ~RecordWorkers();
    RecordWorkers(const RecordWorkers&) = delete;
    RecordWorkers& operator=(const RecordWorkers&) = delete;

    /// The next block in position order, once it is audited; nothing after the last one, or when
    /// `whileWaiting` said so. The block lives until the next call.
    const AuditedBlock* Next(const WhileWaiting& whileWaiting);

private:
    struct Slot {
        AuditedBlock block;
        bool ready = false;
    };
    struct Call {
        const rules::RelayedTrackTable::Question& question;
        bool answer = false;
        std::exception_ptr failure;
        bool done = false;
    };

    int BlockCount() const;
    void Work();
    void AuditInto(const std::shared_ptr<rules::TrackTable>& tracks, int block, AuditedBlock& into) const;
    /// On a worker: has the calling thread answer `question`.
    bool Relay(const rules::RelayedTrackTable::Question& question);
    /// On the calling thread, with the lock held: answers the workers' questions.
    void AnswerCalls(std::unique_lock<std::mutex>& lock);
    void Stop();

    const int records_;
    const WorkSplit split_;
    const std::shared_ptr<rules::TrackTable> tracks_;
    const AuditBlock audit_;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Slot> slots_;  ///< Block b goes to slot b % size.
    int nextToClaim_ = 0;
    int nextToTake_ = 0;
    bool taking_ = false;  ///< The calling thread holds block `nextToTake_`.
    bool stopping_ = false;
    std::deque<Call*> calls_;
    AuditedBlock inline_;  ///< The block that the calling thread audits itself, without workers.
    std::vector<std::jthread> workers_;
};

}  // namespace audit
