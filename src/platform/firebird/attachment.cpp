#include "platform/firebird/attachment.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QScopeGuard>
#include <QThread>
#include <array>
#include <string_view>

#include "platform/firebird/repair.h"
#include "platform/firebird/served_databases.h"
#include "platform/firebird/status.h"
#include "platform/sql_error.h"

namespace platform::firebird {
namespace {

constexpr size_t kMostIdleStatements = 200;
constexpr char kLockWaitSeconds = 10;

constexpr char kReading[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version};
constexpr char kWriting[] = {isc_tpb_version3,
                             isc_tpb_write,
                             isc_tpb_read_committed,
                             isc_tpb_rec_version,
                             isc_tpb_wait,
                             isc_tpb_lock_timeout,
                             1,
                             kLockWaitSeconds};

void AddNumber(QByteArray& options, char tag, uint32_t value) {
    options.append(tag).append(char{4});
    for (int shift = 0; shift < 32; shift += 8) {
        options.append(static_cast<char>((value >> shift) & 0xFF));
    }
}

/// `sweepOff` also turns the engine's automatic sweep off: after a server that died in the middle of a
/// write, nothing may sweep a database before it is repaired.
QByteArray ConnectionOptions(const ServerLink& link, Attachment::Mode mode, bool sweepOff) {
    QByteArray options(1, isc_dpb_version1);
    const auto add = [&options](char tag, std::string_view value) {
        options.append(tag).append(static_cast<char>(value.size())).append(value.data(), std::ssize(value));
    };
    add(isc_dpb_user_name, kServerUser);
    add(isc_dpb_password, std::string_view(link.password.constData(), link.password.size()));
    add(isc_dpb_lc_ctype, "UTF8");
    add(isc_dpb_utf8_filename, "");
    if (mode == Attachment::Mode::Create) {
        add(isc_dpb_set_db_charset, "UTF8");
        add(isc_dpb_sql_dialect, "\x03");
    }
    if (sweepOff) {
        AddNumber(options, isc_dpb_sweep_interval, 0);
    }
    return options;
}

/// How many transactions apart the engine sweeps the database by itself; 0 when it never does.
int64_t SweepInterval(isc_db_handle* database) {
    const char asked[] = {isc_info_sweep_interval};
    char answer[16] = {};
    Status status;
    isc_database_info(status, database, sizeof asked, asked, sizeof answer, answer);
    if (status[1] != 0 || answer[0] != isc_info_sweep_interval) {
        return 0;
    }
    const auto length = static_cast<short>(isc_vax_integer(answer + 1, 2));
    return isc_vax_integer(answer + 3, length);
}

template <size_t Size>
void StartTransaction(isc_db_handle* database, isc_tr_handle* transaction, const char (&options)[Size]) {
    Status status;
    isc_start_transaction(status, transaction, 1, database, static_cast<int>(Size), options);
    status.Check();
}

/// The engine gives a parameter the width of the column beside it and refuses a longer text even in a search.
/// With the parameter widened, such a search finds nothing; storing the text is still refused.
QString WidenParameter(QString sql, size_t index) {
    bool quoted = false;
    for (qsizetype at = 0; at < sql.size(); ++at) {
        quoted ^= sql[at] == u'\'';
        if (!quoted && sql[at] == u'?' && index-- == 0) {
            return sql.replace(at, 1, QString("CAST(? AS VARCHAR(%1))").arg(Message::kLongestText));
        }
    }
    throw SqlError("The text is too long for a database column.");
}

}  // namespace

/// A statement that reads in the reading transaction, which is not ended under it.
class Attachment::Reading {
public:
    explicit Reading(Attachment& attachment) : attachment_(attachment) { ++attachment_.readingStatements_; }
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;
    ~Reading() { --attachment_.readingStatements_; }

private:
    Attachment& attachment_;
};

namespace {

/// Of the main thread, where the programs use their databases.
std::vector<Attachment*>& OpenAttachments() {
    static std::vector<Attachment*> open;
    return open;
}

void EndIdleReading() {
    for (Attachment* attachment : OpenAttachments()) {
        attachment->EndReadingIfIdle();
    }
}

/// Once the thread has an event loop; a program without one never waits on a window.
void EndReadingWhenTheEventLoopWaits() {
    static QPointer<QAbstractEventDispatcher> watched;
    QAbstractEventDispatcher* const dispatcher = QAbstractEventDispatcher::instance();
    if (dispatcher != nullptr && dispatcher != watched) {
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, EndIdleReading);
        watched = dispatcher;
    }
}

}  // namespace

Attachment::Attachment(const QString& path)
    : path_(QFileInfo(path).absoluteFilePath()), folderClaim_(QFileInfo(path).absolutePath()) {}

// Delegating makes the destructor run when a later step fails.
Attachment::Attachment(const QString& path, Mode mode) : Attachment(path) {
    const ServerLink link = ReachServer();
    PrepareClient();
    epoch_ = link.epoch;
    if (mode == Mode::Open) {
        RepairIfItsServerDied(link);
    }
    claim_ = std::make_unique<DatabaseClaim>(path_, DatabaseClaim::Kind::Shared);
    Attach(link, mode, mode == Mode::Create);
    if (mode == Mode::Open && SweepInterval(&database_) != 0) {
        TurnSweepingOff(link);
    }
    if (const QCoreApplication* application = QCoreApplication::instance();
        application != nullptr && QThread::currentThread() == application->thread()) {
        EndReadingWhenTheEventLoopWaits();
        OpenAttachments().push_back(this);
    }
}

void Attachment::RepairIfItsServerDied(const ServerLink& link) {
    if (!WroteThroughDeadServer(path_, epoch_)) {
        return;
    }
    DatabaseClaim alone(path_, DatabaseClaim::Kind::Alone);
    if (!alone.Held()) {
        throw SqlError(
            "資料庫伺服器曾在寫入資料時中斷，資料庫須先修復；請結束其他使用此資料庫的程式後，"
            "再重新啟動本程式。\n" +
            path_);
    }
    if (WroteThroughDeadServer(path_, epoch_)) {  // unless another program repaired it meanwhile
        RepairDatabase(link, path_);
        alone.ClearSlots();
        repaired_ = true;
    }
}

void Attachment::Attach(const ServerLink& link, Mode mode, bool sweepOff) {
    const SignalKeeper signalKeeper;
    const QByteArray name = link.DatabaseName(path_);
    const QByteArray options = ConnectionOptions(link, mode, sweepOff);
    const auto optionsLength = static_cast<short>(options.size());
    Status status;
    if (mode == Mode::Create) {
        isc_create_database(status, 0, name.constData(), &database_, optionsLength, options.constData(), 0);
    } else {
        isc_attach_database(status, 0, name.constData(), &database_, optionsLength, options.constData());
    }
    status.Check();
}

/// Databases of earlier versions were swept by the engine now and then.
void Attachment::TurnSweepingOff(const ServerLink& link) {
    Status ignored;
    isc_detach_database(ignored, &database_);
    database_ = 0;
    Attach(link, Mode::Open, true);
}

template <typename Call>
auto Attachment::Guarded(Call&& call) {
    try {
        return call();
    } catch (const ConnectionLost&) {
        claim_.reset();  // so that the next program can repair the database, which this one holds no more
        throw;
    }
}

Attachment::~Attachment() {
    std::erase(OpenAttachments(), this);
    idleStatements_.clear();
    Status ignored;
    if (writing_ != 0 && RollBackWriting()) {
        EndWriting();
    }
    if (reading_ != 0) {
        isc_commit_transaction(ignored, &reading_);
    }
    if (database_ != 0) {
        isc_detach_database(ignored, &database_);
    }
}

isc_tr_handle* Attachment::CurrentTransaction() {
    if (depth_ > 0) {
        return &writing_;
    }
    if (reading_ == 0) {
        StartTransaction(&database_, &reading_, kReading);
    }
    return &reading_;
}

void Attachment::EndReadingIfIdle() noexcept {
    if (readingStatements_ == 0 && reading_ != 0) {
        Status ignored;  // It changed nothing, so its end cannot lose anything.
        isc_commit_transaction(ignored, &reading_);
        reading_ = 0;
    }
}

int64_t Attachment::Run(const QString& sql, const std::vector<SqlValue>& params, const RowSink& sink) {
    return Guarded([&] { return RunUnguarded(sql, params, sink); });
}

int64_t Attachment::RunUnguarded(const QString& sql, const std::vector<SqlValue>& params,
                                 const RowSink& sink) {
    // A running statement is out of the store, so that `sink` can run the same text again.
    std::unique_ptr<Statement> statement;
    if (const auto idle = idleStatements_.find(sql); idle != idleStatements_.end()) {
        statement = std::move(idle->second);
    }
    if (!statement) {
        statement = std::make_unique<Statement>(&database_, CurrentTransaction(), sql);
    }
    if (statement->ChangesSchema()) {
        idleStatements_.clear();  // They keep their tables in use, and would go on seeing the old columns.
        return RunPrepared(*statement, params, sink);
    }
    const auto keep = qScopeGuard([&] {
        if (idleStatements_.size() >= kMostIdleStatements) {
            idleStatements_.clear();
        }
        idleStatements_[sql] = std::move(statement);
    });
    if (const auto overlong = statement->Parameters().FindOverlong(params)) {
        return RunUnguarded(WidenParameter(sql, *overlong), params, sink);
    }
    return RunPrepared(*statement, params, sink);
}

int64_t Attachment::RunPrepared(Statement& statement, const std::vector<SqlValue>& params,
                                const RowSink& sink) {
    if (depth_ > 0) {
        return statement.Run(&writing_, params, sink);
    }
    if (statement.OnlyReads()) {
        const Reading reading(*this);
        return statement.Run(CurrentTransaction(), params, sink);
    }
    Begin();
    auto undo = qScopeGuard([this] { Rollback(); });
    const int64_t changed = statement.Run(&writing_, params, sink);
    Commit();
    undo.dismiss();
    return changed;
}

void Attachment::Begin() {
    if (depth_ == 0) {
        Guarded([this] { StartWriting(); });
        mustRollBack_ = false;
    } else {
        RunOnSavepoint("SAVEPOINT", depth_);
    }
    ++depth_;
}

void Attachment::Commit() {
    if (mustRollBack_) {
        throw SqlError("The transaction cannot be committed: a part of it could not be undone.");
    }
    if (depth_ == 1) {
        Guarded([this] {
            Status status;
            isc_commit_transaction(status, &writing_);
            status.Check();
        });
        EndWriting();
        EndReadingIfIdle();  // begun before the commit, it would hold back what the commit left to collect
    } else {
        RunOnSavepoint("RELEASE SAVEPOINT", depth_ - 1);
    }
    --depth_;
}

void Attachment::Rollback() noexcept {
    if (--depth_ == 0) {
        // Whatever happens, the work is not committed. Where the server could not say that it rolled back,
        // it may have died in the middle of the write: the slot then stays, and the database is repaired
        // before it is opened again.
        if (RollBackWriting()) {
            EndWriting();
        } else {
            claim_.reset();
        }
        return;
    }
    try {
        RunOnSavepoint("ROLLBACK TO SAVEPOINT", depth_);
    } catch (const std::exception&) {
        mustRollBack_ = true;
    }
}

// Named before anything is written, so that a writer whose server died under it is told from one that
// ended its transaction, or only read.
void Attachment::StartWriting() {
    if (!writerSlot_) {
        NoteServedDatabase(epoch_, path_);
        writerSlot_ = std::make_unique<WriterSlot>(path_);
    }
    StartTransaction(&database_, &writing_, kWriting);
    writerSlot_->Note(epoch_);
}

// The client library reports the rollback of a transaction whose connection is lost as done, since a living
// server rolls it back as the connection ends; a server that died has rolled back nothing, so the server is
// asked whether it is still there. Not by the library's ping, which closes a connection that fails it, so
// that later calls no longer tell that the connection was lost.
bool Attachment::RollBackWriting() noexcept {
    Status rollback;
    isc_rollback_transaction(rollback, &writing_);
    writing_ = 0;
    const char item = isc_info_attachment_id;
    std::array<char, 16> answer{};
    Status asked;
    isc_database_info(asked, &database_, 1, &item, static_cast<short>(answer.size()), answer.data());
    return rollback[1] == 0 && asked[1] == 0;
}

void Attachment::EndWriting() noexcept {
    if (writerSlot_) {
        writerSlot_->Clear();
    }
}

void Attachment::RunOnSavepoint(const char* command, int level) {
    const QByteArray sql = command + (" LEVEL_" + QByteArray::number(level));
    Status status;
    isc_dsql_execute_immediate(status, &database_, &writing_, 0, sql.constData(), SQL_DIALECT_V6, nullptr);
    status.Check();
}

}  // namespace platform::firebird
