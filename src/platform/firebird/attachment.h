#pragma once

#include <memory>
#include <unordered_map>

#include <ibase.h>

#include "platform/firebird/environment.h"
#include "platform/firebird/server.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/writer_slots.h"

namespace platform::firebird {

/// An open database: its transactions and its prepared statements.
///
/// A reading in a transaction that began before rows were deleted or changed can neither collect their old
/// versions nor pass them cheaply, so a connection that kept one reading transaction for its whole life
/// walked past every row that it had ever deleted. So the reading transaction, which costs too much to
/// start for each statement, ends after each commit, and whenever the thread's event loop is about to wait,
/// so that none stays open while a window waits for the user or for a child program. A writing transaction
/// open meanwhile is left alone: it holds back every program's collecting, but it is all or nothing.
class Attachment {
public:
    /// `Open` first repairs a database that a writer left while its server died under it
    /// (`WroteThroughDeadServer`), or refuses to open it while another program has it open.
    enum class Mode { Open, Create };

    Attachment(const QString& path, Mode mode);
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;
    ~Attachment();

    const QString& Path() const { return path_; }
    /// It was made again as it was opened, since its server had died in the middle of a write.
    bool WasRepaired() const { return repaired_; }

    /// Runs `sql` in the open transaction, or else in one of its own. Returns the number of rows changed.
    int64_t Run(const QString& sql, const std::vector<SqlValue>& params, const RowSink& sink);

    /// Opens a transaction, or a savepoint within the open one.
    void Begin();
    /// When this throws, the transaction is still open.
    void Commit();
    void Rollback() noexcept;

    /// Ends the reading transaction unless a statement runs in it.
    void EndReadingIfIdle() noexcept;

private:
    explicit Attachment(const QString& path);

    void RepairIfItsServerDied(const ServerLink& link);
    void Attach(const ServerLink& link, Mode mode, bool sweepOff);
    void TurnSweepingOff(const ServerLink& link);
    /// Runs `call`; where the server is gone, lets the database go for a repair and says so.
    template <typename Call>
    auto Guarded(Call&& call);

    /// Outside a writing transaction, the reading one, started when a statement needs it.
    isc_tr_handle* CurrentTransaction();
    class Reading;
    int64_t RunUnguarded(const QString& sql, const std::vector<SqlValue>& params, const RowSink& sink);
    int64_t RunPrepared(Statement& statement, const std::vector<SqlValue>& params, const RowSink& sink);
    void RunOnSavepoint(const char* command, int level);
    void StartWriting();
    void EndWriting() noexcept;
    /// Rolls the writing transaction back; false where the server may not have done it.
    bool RollBackWriting() noexcept;

    QString path_;
    FolderClaim folderClaim_;
    std::unique_ptr<DatabaseClaim> claim_;
    int64_t epoch_ = 0;  ///< of the server's run that this goes through
    bool repaired_ = false;
    isc_db_handle database_ = 0;
    isc_tr_handle reading_ = 0;  ///< Read-only; it sees each commit.
    int readingStatements_ = 0;
    isc_tr_handle writing_ = 0;
    std::unique_ptr<WriterSlot> writerSlot_;  ///< Taken at the first write.
    int depth_ = 0;
    bool mustRollBack_ = false;  ///< An inner scope could not be undone, so nothing may be committed.
    std::unordered_map<QString, std::unique_ptr<Statement>> idleStatements_;
};

}  // namespace platform::firebird
