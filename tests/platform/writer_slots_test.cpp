/*
 * Checks the slots in which writers note the run of the server they write through, so that work
 * cut off by a server's death can be told from work that a running server rolled back. A
 * WriterSlot notes a run with Note() and empties itself with Clear(). WroteThroughDeadServer()
 * then compares the noted runs with the one that is running now. The slots lie in a hidden file
 * beside the database, whose size shows whether a slot was used again.
 */
#include "platform/firebird/writer_slots.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/files.h"

namespace platform::firebird {
namespace {

// Made-up runs of the server.
constexpr int64_t kDiedRun = (int64_t{1} << 50) + 1;
// Like the run above it needs 51 bits, so a slot that kept just 32 would not give the number back.
constexpr int64_t kRunningRun = (int64_t{1} << 50) + 2;

class WriterSlotsTest : public testing::Test {
protected:
    WriterSlotsTest() { WriteFile(database, "database"); }

    /// What a writer killed in the middle of its work leaves: its slot names the server's run, and the
    /// system has dropped its lock.
    void DieWhileWriting(int64_t epoch) const {
        // Going out of scope without Clear() frees the slot but leaves the run noted in it.
        WriterSlot dying(database);
        dying.Note(epoch);
    }

    // The file grows with the number of slots, so an unchanged size means that a new writer took
    // over an existing one.
    qint64 SlotFileSize() const { return QFileInfo(folder.filePath(".A.FDB.writing")).size(); }

    QTemporaryDir folder;
    QString database = folder.filePath("A.FDB");
};

TEST_F(WriterSlotsTest, OnlyAWriteThroughAServerThatDiedCountsAndOnlyForTheFileThatItWroteTo) {
    DieWhileWriting(kRunningRun);  // the running server rolled its work back
    EXPECT_FALSE(WroteThroughDeadServer(database, kRunningRun));
    const qint64 oneSlot = SlotFileSize();
    {
        WriterSlot living(database);
        living.Note(kRunningRun);
        EXPECT_EQ(SlotFileSize(), oneSlot) << "The slot of the killed program was not emptied";
        EXPECT_FALSE(WroteThroughDeadServer(database, kRunningRun));
    }

    DieWhileWriting(kDiedRun);
    EXPECT_TRUE(WroteThroughDeadServer(database, kRunningRun));
    EXPECT_TRUE(WroteThroughDeadServer(database, kRunningRun)) << "Asking forgot it";

    // As the updater replaces a database, or a removed one is made again from its template.
    WriteFile(folder.filePath("B.FDB"), "another database");
    // The slot file beside it keeps its name and its note, but the database is now a different
    // file, and the note must not be held against that one.
    MoveFile(folder.filePath("B.FDB"), database);
    EXPECT_FALSE(WroteThroughDeadServer(database, kRunningRun));
}

TEST_F(WriterSlotsTest, AWriterThatStillLivesCountsWhenItsServerDiedUnderIt) {
    WriterSlot living(database);
    living.Note(kDiedRun);
    EXPECT_TRUE(WroteThroughDeadServer(database, kRunningRun));
    // Once the writer has emptied its slot, nothing names the dead run any more and the answer
    // changes.
    living.Clear();
    EXPECT_FALSE(WroteThroughDeadServer(database, kRunningRun));
}

TEST_F(WriterSlotsTest, AServerThatEndedCleanlyEmptiesTheSlotsThatNameItAndThatNobodyHolds) {
    DieWhileWriting(kDiedRun);
    DieWhileWriting(kRunningRun);
    WriterSlot living(database);
    living.Note(kRunningRun);
    const qint64 threeSlots = SlotFileSize();

    ClearSlotsOfServer(database, kRunningRun);
    EXPECT_TRUE(WroteThroughDeadServer(database, kRunningRun + 1)) << "The living writer's slot was emptied";
    living.Clear();
    EXPECT_TRUE(WroteThroughDeadServer(database, kRunningRun))
        << "The slot of the server that died was emptied";
    // The living writer still holds its slot and the dead server's slot is still in use, so the
    // size stays the same only if the killed writer's slot was emptied.
    WriterSlot next(database);
    EXPECT_EQ(SlotFileSize(), threeSlots);
}

TEST_F(WriterSlotsTest, ARepairAloneWithTheDatabaseEmptiesEverySlot) {
    DieWhileWriting(kDiedRun);
    {
        const DatabaseClaim shared(database, DatabaseClaim::Kind::Shared);
        // A shared claim keeps out one that wants the database alone. That is reported through
        // Held(), not by waiting.
        EXPECT_FALSE(DatabaseClaim(database, DatabaseClaim::Kind::Alone).Held());
    }
    DatabaseClaim alone(database, DatabaseClaim::Kind::Alone);
    ASSERT_TRUE(alone.Held());
    // Empties even the slot that names the dead run, which a new writer or the clean end of
    // another server leaves alone.
    alone.ClearSlots();
    EXPECT_FALSE(WroteThroughDeadServer(database, kRunningRun));
}

}  // namespace
}  // namespace platform::firebird
