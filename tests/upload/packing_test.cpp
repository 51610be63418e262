#include "components/archive.h"
#include "platform/error.h"
#include "platform/files.h"
#include "support/database_sandbox.h"
#include "upload/packages/package_files.h"
#include "upload/work_files.h"

namespace upload {
namespace {

using platform::ReadFile;
using support::kBan;

class PackingTest : public testing::Test, public support::DatabaseSandbox {
protected:
    QString Media(const QString& ending, QByteArrayView content) const {
        return Write(QString("filing/") + kBan + ending, content);
    }
};

TEST_F(PackingTest, TheBatchPackageHoldsTheLinesOfEachMediaFileUnderItsName) {
    const QStringList files{
        Media(".TXT",
              "\xEF\xBB\xBF甲 1\r\n乙 2\n丙 3\r丁 4"),  // a mark of UTF-8, each line end, an open last line
        Media(".TET_U", "A\r\n\r\nB\r\n"),
        Media(".PAY", "payment\r\n"),  // the batch sends neither the payment nor the applicant
        Media(".BAN", "applicant\r\n"),
        Path(QString("filing/") + kBan + ".T02"),  // not there
        Media(".T03", ""),
    };
    MakeBatchBigPackage(files, {.BAN = kBan});
    EXPECT_EQ(ReadFile(WorkFile(kBan, ".PZF")),
              "*****12345675.TXT\r\n甲 1\r\n乙 2\r\n丙 3\r\n丁 4\r\n"
              "*****12345675.TET_U\r\nA\r\n\r\nB\r\n"
              "*****12345675.T03\r\n");
}

TEST_F(PackingTest, ALargeMediaFileKeepsEveryLineAcrossThePiecesItIsReadIn) {
    // Several times the piece in which files are read, so that pieces end at every kind of line end.
    const QStringList ends{"\r\n", "\n", "\r"};
    QByteArray content = "\xEF\xBB\xBF";
    QByteArray expected = "*****12345675.TXT\r\n";
    for (int number = 0; content.size() < 4 * platform::kWholeLinesPiece; ++number) {
        const QByteArray line = QString("發票%1").arg(number).repeated(number % 7).toUtf8();
        content += line + ends[number % ends.size()].toUtf8();
        expected += line + "\r\n";
    }
    MakeBatchBigPackage({Media(".TXT", content)}, {.BAN = kBan});
    EXPECT_TRUE(ReadFile(WorkFile(kBan, ".PZF")) == expected);
}

TEST_F(PackingTest, AFileThatIsNotUtf8LeavesNoPackage) {
    const QStringList files{Media(".TXT", "good\r\n"), Media(".T02", "\xB3\x5C\r\n")};
    EXPECT_THAT([&] { MakeBatchBigPackage(files, {.BAN = kBan}); },
                testing::ThrowsMessage<platform::FileError>(testing::HasSubstr("不是UTF-8編碼")));
    EXPECT_FALSE(platform::FileExists(WorkFile(kBan, ".PZF")));
}

TEST_F(PackingTest, ALargePackageShowsItsPackingAndUnpacksToItself) {
    constexpr char kShown[] = "申報資料壓縮中";
    const QString small = Media(".CSV", "12345675|A\r\n");
    ZipPackage(small, WorkFile(kBan, ".zip"));
    EXPECT_FALSE(prompter.waitTexts.join('|').contains(kShown));

    QByteArray invoices;
    // More blocks than the bar has steps, so that each step is shown however quickly they are packed.
    for (int number = 0; invoices.size() < 21 * components::kDeflateBlockSize; ++number) {
        invoices += QString("21%1%2\r\n").arg(kBan).arg(number, 10, 10, QChar('0')).toUtf8();
    }
    const QString large = Media(".PZF", invoices);
    ZipPackage(large, WorkFile(kBan, ".arc"));
    EXPECT_GE(prompter.waitTexts.filter(kShown).size(), 20);
    EXPECT_FALSE(prompter.waiting);

    components::TZLBArchive archive;
    archive.CheckCRC = true;
    archive.OpenArchive(WorkFile(kBan, ".arc"));
    archive.ExtractFileByIndex(Path("out"), 0);
    EXPECT_TRUE(ReadFile(Path(QString("out/") + kBan + ".PZF")) == invoices);
}

}  // namespace
}  // namespace upload
