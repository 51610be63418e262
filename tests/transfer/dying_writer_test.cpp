// A program, or the database server itself, killed at a random moment of a large replace: every later start
// finds the rows that were committed, whole, and the database sound by the engine's own tools.

#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <thread>

#include <sys/file.h>

#include "common/log.h"
#include "common/work_period.h"
#include "database/upgrade.h"
#include "platform/encoding.h"
#include "platform/firebird/server.h"
#include "platform/firebird/server_folder.h"
#include "platform/firebird/writer_slots.h"
#include "support/tools.h"
#include "transfer/import/import_kinds.h"
#include "transfer/import/importer.h"
#include "transfer/transfer_fixture.h"

namespace transfer {
namespace {

constexpr int kRows = 20'000;
constexpr int kNewAmounts = 500'000;  // the file that replaces the stored one has other amounts
constexpr char kSharedDatabase[] = "QAV_TEST_SHARED_DATABASE";
/// A made-up run of the server, which is not the running one.
constexpr int64_t kDeadRun = (int64_t{1} << 50) + 1;

int64_t AmountSum(database::SqlConnection& db) {
    return db.Scalar("SELECT COALESCE(SUM(SALE_AMT_N12), 0) FROM QAVDB1_BUYSALE").Int();
}

int64_t SumOfFile(int amountBase) {
    int64_t sum = 0;
    for (int i = 1; i <= kRows; ++i) {
        sum += i % 5 == 0 ? 0 : amountBase + i;
    }
    return sum;
}

/// The rows of each business, counted by a full scan and by each index of the table whose first column is
/// the business's number; they differ where a death left the table and its indexes apart.
void ExpectScanAndIndexesAgree(database::SqlConnection& db, const QString& table) {
    const QStringList indexes = db.Texts(
        "SELECT TRIM(I.RDB$INDEX_NAME) FROM RDB$INDICES I JOIN RDB$INDEX_SEGMENTS S"
        " ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME AND S.RDB$FIELD_POSITION = 0"
        " WHERE I.RDB$RELATION_NAME = ? AND S.RDB$FIELD_NAME = 'BAN'",
        {table});
    ASSERT_FALSE(indexes.isEmpty());
    const QStringList bans = db.Texts("SELECT DISTINCT BAN FROM " + table);
    for (const QString& ban : bans) {
        const QString count = "SELECT COUNT(*) FROM " + table + " WHERE BAN = ? PLAN (" + table;
        const int64_t scanned = db.Scalar(count + " NATURAL)", {ban}).Int();
        for (const QString& index : indexes) {
            EXPECT_EQ(db.Scalar(count + " INDEX (" + index + "))", {ban}).Int(), scanned)
                << index.toStdString();
        }
    }
}

/// The engine's own validation, through the server: nothing when it finds no fault.
QString ValidationFaults(const QString& database) {
    const support::ToolResult validation =
        support::RunEngineTool("gfix", {"-v", "-full", "-no_update", support::ServedName(database)});
    return validation.exitCode == 0 ? QString::fromUtf8(validation.output + validation.errors).trimmed()
                                    : "gfix ended with " + QString::number(validation.exitCode) + ": " +
                                          QString::fromUtf8(validation.errors);
}

/// A sweep by the engine's own tool: it would bring back rows that no one committed, or lose committed
/// ones, where a death had left them so.
void Sweep(const QString& database) {
    const support::ToolResult sweep =
        support::RunEngineTool("gfix", {"-sweep", support::ServedName(database)});
    ASSERT_EQ(sweep.exitCode, 0) << sweep.errors.toStdString();
}

/// Rows as a replace leaves them: all of the stored file's or, where it may have been replaced, all of the
/// new file's, and as many by a full scan as by every index.
void ExpectWhole(database::SqlConnection& db, bool mayBeReplaced) {
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM QAVDB1_BUYSALE").Int(), kRows);
    const int64_t sum = AmountSum(db);
    if (mayBeReplaced && sum != SumOfFile(0)) {
        EXPECT_EQ(sum, SumOfFile(kNewAmounts));
    } else {
        EXPECT_EQ(sum, SumOfFile(0));
    }
    ExpectScanAndIndexesAgree(db, "QAVDB1_BUYSALE");
}

/// What the program that dies does once it has made the record `killAtRecord` of its storing pass: on another
/// thread, after `killAfterMs`, so that the engine is in the middle of storing the parts before it.
struct Killing {
    int atRecord = 0;
    int afterMs = 0;
    std::function<void()> kill;
};
Killing killing;

std::optional<database::SqlRow> ToRowUntilKilled(const components::Record& record, RowMaker& maker) {
    static std::once_flag started;
    if (!maker.checking && maker.recordNumber == killing.atRecord) {
        std::call_once(started, [] {
            std::thread([] {
                std::this_thread::sleep_for(std::chrono::milliseconds(killing.afterMs));
                killing.kill();
            }).detach();
        });
    }
    return kInvoiceImport.toRow(record, maker);
}

class DyingWriter : public TransferTest {
protected:
    DyingWriter() {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        inTheDyingProgram = qEnvironmentVariableIsSet(kSharedDatabase);
        shared = qEnvironmentVariable(kSharedDatabase, common::gPeriodDbFile);
        Put("12345675.TXT", ManyPurchases(kRows));
        platform::MakeFolder(folder + "new");
        Put("new/12345675.TXT", ManyPurchases(kRows, kNewAmounts));
        if (!inTheDyingProgram) {
            ImportInvoiceFiles(folder, {kBan});
        }
        prompter.TakeTexts();
    }

    /// In a new process, which works on this one's database.
    void ReplaceInAProgramThatDies(const Killing& moment) {
        qputenv(kSharedDatabase, shared.toUtf8());
        if (DatabasesOpen()) {
            Period().Close();
        }
        EXPECT_EXIT(ReplaceUntilKilled(moment), testing::KilledBySignal(SIGKILL), "");
        qunsetenv(kSharedDatabase);
    }

    void ReplaceUntilKilled(const Killing& moment) {
        if (!DatabasesOpen()) {
            OpenDatabases();
        }
        Period().Open(shared);
        prompter.Answer(Button::Yes);
        killing = moment;
        ImportKind deadly = kInvoiceImport;
        deadly.toRow = ToRowUntilKilled;
        try {
            ImportFile(deadly, folder + "new/", kBan);
        } catch (const platform::Error&) {
            // The server died under it; the program has undone what it could, told it, and ends.
            std::raise(SIGKILL);
        }
        QThread::sleep(60);  // for the kill, where the replace was quicker
    }

    /// The rows whole, and the database sound by the engine's own validation, which wants it alone, before
    /// and after a sweep.
    void ExpectWholeAndSound(bool mayBeReplaced, std::optional<database::SqlConnection>& beside) {
        for (const bool swept : {false, true}) {
            SCOPED_TRACE(swept ? "after a sweep" : "before a sweep");
            if (swept) {
                Sweep(shared);
            }
            ExpectWhole(Period(), mayBeReplaced);
            Period().Close();
            if (beside) {
                beside->Close();
            }
            EXPECT_EQ(ValidationFaults(shared), "");
            Period().Open(shared);
            if (beside) {
                beside->Open(shared);
            }
        }
    }

    /// It sees the killed program's connection break a moment after the program has died.
    void WaitUntilTheServerLetsGoOfTheKilledProgram(int othersLiving) {
        database::SqlConnection watching(shared);
        const auto others = [&watching] {
            const database::SqlTransaction fresh(watching);
            return watching
                .Scalar(
                    "SELECT COUNT(*) FROM MON$ATTACHMENTS"
                    " WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND MON$SYSTEM_FLAG = 0")
                .Int();
        };
        for (int wait = 0; wait < 500 && others() > othersLiving; ++wait) {
            QThread::msleep(10);
        }
    }

    bool inTheDyingProgram = false;
    QString shared;
};

/// Alone with the database or beside another program, and which of the kills.
class KilledProgram : public DyingWriter, public testing::WithParamInterface<std::tuple<bool, int>> {};

TEST_P(KilledProgram, CostsOnlyItsOwnWorkAndLeavesNothingToRepair) {
    std::optional<database::SqlConnection> beside;
    if (std::get<0>(GetParam())) {
        beside.emplace(shared);  // as QavAnnex beside QavDesk
        EXPECT_EQ(beside->Scalar("SELECT COUNT(*) FROM QAVDB1_BUYSALE").Int(), kRows);
    }
    // Anywhere from the first rows stored to the commit and after it.
    QRandomGenerator& random = *QRandomGenerator::global();
    ReplaceInAProgramThatDies(
        {random.bounded(1, kRows + 1), random.bounded(0, 300), [] { std::raise(SIGKILL); }});
    WaitUntilTheServerLetsGoOfTheKilledProgram(beside ? 1 : 0);
    prompter.waitTexts.clear();
    Period().Open(shared);  // as the next program starts
    const bool indexesOff =
        Period().Exists("SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_INACTIVE = 1") && !beside;
    database::UpgradeDatabases();
    EXPECT_THAT(prompter.waitTexts, testing::Not(testing::Contains("資料庫修復中...")));
    EXPECT_EQ(prompter.waitTexts.contains("資料庫整理中..."), indexesOff)
        << "The indexes that the killed import had switched off are built again under the wait window";
    EXPECT_EQ(Period().Scalar("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_INACTIVE = 1").Int(), 0)
        << "The start left off the indexes that the killed import had switched off";
    if (beside) {
        EXPECT_EQ(beside->Scalar("SELECT COUNT(*) FROM QAVDB1_BUYSALE").Int(), kRows) << "It hangs or broke";
    }
    ExpectWholeAndSound(true, beside);
}

INSTANTIATE_TEST_SUITE_P(AloneOrBesideAnother, KilledProgram,
                         testing::Combine(testing::Bool(), testing::Range(1, 6)));

/// Ended, or a zombie that no one has reaped yet.
bool HasEnded(pid_t process) {
    QFile status(QString("/proc/%1/stat").arg(process));
    if (!status.open(QIODevice::ReadOnly)) {
        return true;
    }
    const QByteArray fields = status.readAll();
    return fields.mid(fields.lastIndexOf(')') + 2, 1) == "Z";
}

pid_t ParentOf(pid_t process) {
    QFile status(QString("/proc/%1/stat").arg(process));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QByteArray fields = status.readAll();
    return fields.mid(fields.lastIndexOf(')') + 2).split(' ').value(1).toInt();
}

/// A server of this test's own, which it may kill without harming the other tests.
class PrivateServer {
public:
    PrivateServer() {
        if (!qEnvironmentVariableIsSet("QAV_DB_SERVER_FOLDER")) {
            qputenv("QAV_DB_SERVER_FOLDER", QFile::encodeName(folder_.path()));
            qputenv("QAV_DB_SERVER_IDLE_SECONDS", "1");
            owner_ = true;
        }
    }
    ~PrivateServer() {
        if (owner_) {
            // This process counts among its clients until it ends, so the server is ended here, and its
            // folder must outlive it.
            if (const pid_t engine = EnginePid(); engine > 0) {
                ::kill(ParentOf(engine), SIGTERM);
            }
            for (int wait = 0;
                 wait < 300 && QFileInfo::exists(platform::firebird::ServerRoot()) &&
                 platform::firebird::IsServerLockBusy(platform::firebird::kSupervisorLock, LOCK_EX);
                 ++wait) {
                QThread::msleep(100);
            }
            qunsetenv("QAV_DB_SERVER_FOLDER");
            qunsetenv("QAV_DB_SERVER_IDLE_SECONDS");
        }
    }
    PrivateServer(const PrivateServer&) = delete;
    PrivateServer& operator=(const PrivateServer&) = delete;

    /// 0 while none runs.
    static pid_t EnginePid() {
        const std::optional<platform::firebird::ServerState> state = platform::firebird::ReadServerState();
        return state ? state->pid : 0;
    }

private:
    QTemporaryDir folder_;
    bool owner_ = false;
};

/// An engine left without its supervisor would listen for ever, since no one else ends it.
TEST(ServerSupervisor, TakesItsEngineAlongWhenItIsKilledOrItsFolderGoes) {
    for (const bool folderRemoved : {false, true}) {
        SCOPED_TRACE(folderRemoved ? "folder removed" : "supervisor killed");
        const PrivateServer server;
        platform::firebird::ReachServer();
        const pid_t engine = PrivateServer::EnginePid();
        ASSERT_GT(engine, 0);
        if (folderRemoved) {
            QDir(platform::firebird::ServerRoot()).removeRecursively();
        } else {
            ::kill(ParentOf(engine), SIGKILL);
        }
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 20'000 && !HasEnded(engine)) {
            QThread::msleep(10);
        }
        EXPECT_TRUE(HasEnded(engine));
    }
}

/// Now and then the engine closes every database at the signal to stop and then never ends: the supervisor
/// ends it all the same, and counts the stop as clean, so that a program that wrote leaves nothing to repair.
/// Also after a repair, which leaves the engine with its own message file open.
TEST(ServerSupervisor, EndsWhenAskedAndLeavesNothingToRepairOfAProgramThatWrote) {
    constexpr int kStops = 6;  // the engine hangs at one stop in three or so
    for (int stop = 0; stop < kStops; ++stop) {
        const bool repaired = stop % 2 == 1;
        SCOPED_TRACE(QString("stop %1%2").arg(stop).arg(repaired ? ", after a repair" : "").toStdString());
        const PrivateServer server;
        {
            support::DatabaseSandbox sandbox;
            support::StoreBusiness(sandbox.Main());
            const QString path = sandbox.Main().Path();
            if (repaired) {
                sandbox.Main().Close();
                platform::firebird::WriterSlot(path).Note(kDeadRun);
                sandbox.Main().Open(path);
                ASSERT_TRUE(sandbox.Main().WasRepaired());
            }
            const pid_t supervisor = ParentOf(PrivateServer::EnginePid());
            sandbox.CloseDatabases();
            QElapsedTimer waited;
            waited.start();
            ::kill(supervisor, SIGTERM);
            while (waited.elapsed() < 20'000 &&
                   platform::firebird::IsServerLockBusy(platform::firebird::kSupervisorLock, LOCK_EX)) {
                QThread::msleep(10);
            }
            EXPECT_LT(waited.elapsed(), 10'000) << "The supervisor waited for an engine that had closed all";
            EXPECT_FALSE(platform::firebird::WroteThroughDeadServer(path, 0))
                << "The slot of a program that wrote through a server that stopped cleanly stayed";
        }
    }
}

/// With whether the program dies with the server, or lives on to roll back over the lost connection.
class KilledServer : public PrivateServer,
                     public DyingWriter,
                     public testing::WithParamInterface<std::tuple<int, bool>> {};

TEST_P(KilledServer, IsRepairedFromWhatWasCommittedBeforeAnythingSweepsIt) {
    const pid_t engine = EnginePid();
    const bool programLivesOn = std::get<1>(GetParam());
    CloseDatabases();
    // While the engine stores the first half of the rows, before the commit.
    ReplaceInAProgramThatDies(
        {kRows / 2, QRandomGenerator::global()->bounded(0, 30), [engine, programLivesOn] {
             ::kill(engine, SIGKILL);
             if (!programLivesOn) {
                 std::raise(SIGKILL);
             }
         }});
    // The engine's end takes a moment more than the program's; its supervisor tells it.
    for (int wait = 0; wait < 1000 && EnginePid() == engine; ++wait) {
        QThread::msleep(10);
    }
    prompter.waitTexts.clear();
    OpenDatabases();  // as the next program starts, which starts a new server
    database::UpgradeDatabases();
    EXPECT_NE(EnginePid(), engine);
    EXPECT_THAT(prompter.waitTexts, testing::Contains("資料庫修復中..."));
    EXPECT_THAT(platform::FromCp950(platform::ReadFile(common::gLogFileName)).toStdString(),
                testing::HasSubstr("已由已確認的資料重建資料庫"));
    std::optional<database::SqlConnection> none;
    ExpectWholeAndSound(false, none);
    EXPECT_EQ(QDir(QFileInfo(shared).path()).entryList({"*.repair*"}, QDir::Files | QDir::Hidden),
              QStringList());

    prompter.waitTexts.clear();
    Period().Close();
    Period().Open(shared);
    EXPECT_THAT(prompter.waitTexts, testing::Not(testing::Contains("資料庫修復中...")))
        << "It repaired again";
}

INSTANTIATE_TEST_SUITE_P(Twice, KilledServer, testing::Combine(testing::Range(1, 3), testing::Bool()));

}  // namespace
}  // namespace transfer
