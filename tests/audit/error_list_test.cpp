#include "audit/error_list.h"

#include "platform/encoding.h"
#include "platform/error.h"
#include "support/full_disk.h"
#include "support/sandbox.h"

// A long error list is written in pieces of a megabyte by a thread of its own while the next piece is
// gathered, and its entries are copied in runs: the file must still be whole and in order, and a piece that
// does not reach the disk must never pass for a saved list.
namespace audit {
namespace {

class ErrorListPieces : public testing::Test, protected support::Sandbox {};

constexpr int kEntriesPerPage = 1000;

QStringList PageHead(int page) {
    return {"page " + QString::number(page)};
}

/// Lines of `length` bytes with their CR LF, each of them numbered.
QByteArray NumberedLines(int count, qsizetype length) {
    QByteArray lines;
    for (int i = 0; i < count; ++i) {
        lines += QByteArray::number(i).leftJustified(length - 2, '.') + "\r\n";
    }
    return lines;
}

TEST_F(ErrorListPieces, ComeOutWholeAndInOrder) {
    constexpr qsizetype kLength = 100;
    const QByteArray lines = NumberedLines(40'000, kLength);  // Four pieces.
    const QString path = Path("list.ERR");
    ErrorList list(path, PageHead, kEntriesPerPage);
    QByteArray expected = platform::kUtf8Bom;
    for (int i = 0; i * kLength < lines.size(); ++i) {
        const QByteArrayView line = QByteArrayView(lines).sliced(i * kLength, kLength);
        // Now and then an entry that is copied on its own, which ends the run of those held before it.
        if (i % 777 == 0) {
            list.AddUtf8Entry(line.chopped(2));
        } else {
            list.AddHeldEntry(line);
        }
        if (i % kEntriesPerPage == 0) {
            expected += PageHead(i / kEntriesPerPage + 1).constFirst().toUtf8() + "\r\n";
        }
        expected += line;
    }
    list.Save();
    EXPECT_TRUE(platform::ReadFile(path) == expected);
}

TEST_F(ErrorListPieces, OneThatFailsToBeWrittenIsReportedAndLeavesNoList) {
    const QString path = Path("list.ERR");
    // Exactly one piece, which the writing thread takes when the last entry is added: nothing is written
    // after it that could fail in its stead.
    constexpr qsizetype kLength = 1024;
    const QByteArray lines = NumberedLines(1024, kLength);
    const support::FullDisk full(1000);
    ErrorList list(
        path, [](int) { return QStringList(); }, 1 << 20);
    for (qsizetype at = 0; at < lines.size(); at += kLength) {
        list.AddUtf8Entry(QByteArrayView(lines).sliced(at, kLength - 2));
    }
    EXPECT_THROW(list.Save(), platform::FileError);
    EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
}  // namespace audit
