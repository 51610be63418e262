#include "platform/firebird/writer_slots.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/files.h"

namespace platform::firebird {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class WriterSlotsTest : public testing::Test {
protected:
    WriterSlotsTest() { WriteFile(database, "database"); }

    /// What a writer killed in the middle of `transaction` leaves: its slot names the transaction, and the
    /// system has dropped its lock.
    void DieWhileWriting(int64_t transaction) const {
        WriterSlot dying(database);
        dying.Note(transaction);
    }

    qint64 SlotFileSize() const { return QFileInfo(folder.filePath(".A.FDB.writing")).size(); }

    QTemporaryDir folder;
    QString database = folder.filePath("A.FDB");
};

TEST_F(WriterSlotsTest, AWriterThatDiedCountsOnlyForTheFileThatItWroteTo) {
    {
        WriterSlot living(database);
        living.Note(7);
        DieWhileWriting(42);
        EXPECT_THAT(TransactionsOfDeadWriters(database), ElementsAre(42));
        living.Clear();
    }
    EXPECT_THAT(TransactionsOfDeadWriters(database), ElementsAre(42));
    const qint64 size = SlotFileSize();

    // As the updater replaces a database, or a removed one is made again from its template.
    WriteFile(folder.filePath("B.FDB"), "another database");
    MoveFile(folder.filePath("B.FDB"), database);
    EXPECT_THAT(TransactionsOfDeadWriters(database), IsEmpty());
    WriterSlot first(database);
    WriterSlot second(database);
    EXPECT_EQ(SlotFileSize(), size) << "The slots that the dead writer of the file before left are not free";
}

TEST_F(WriterSlotsTest, EachWriterTakesASlotThatNoLivingWriterHoldsAndThatNamesNothing) {
    DieWhileWriting(42);
    const qint64 oneSlot = SlotFileSize();
    for (int64_t transaction = 1; transaction <= 100; ++transaction) {
        WriterSlot ended(database);
        ended.Note(transaction);
        ended.Clear();
    }
    EXPECT_EQ(SlotFileSize(), 2 * oneSlot);
    WriterSlot living(database);
    living.Note(101);
    WriterSlot beside(database);  // as QavAudit beside QavDesk
    EXPECT_EQ(SlotFileSize(), 3 * oneSlot);
    EXPECT_THAT(TransactionsOfDeadWriters(database), ElementsAre(42));

    ForgetDeadWriters(database, {42});
    EXPECT_THAT(TransactionsOfDeadWriters(database), IsEmpty());
    WriterSlot next(database);
    EXPECT_EQ(SlotFileSize(), 3 * oneSlot);
}

}  // namespace
}  // namespace platform::firebird
