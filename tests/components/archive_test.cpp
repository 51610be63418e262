/*
 * Tests the archive class and its compression against archives built by hand, so that a mistake
 * shared by its writer and reader cannot hide. HandMade supplies the expected bytes, and with
 * single fields overridden it supplies damaged archives as well. The fixture writes these to the
 * sandbox and opens them, while Stored reads an archive back from disk after a change. The last
 * tests check Deflate and Inflate against Qt's zlib functions, including input that is split into
 * blocks.
 */
#include "components/archive.h"

#include <QBuffer>

#include "components/crc32.h"
#include "platform/error.h"
#include "platform/files.h"
#include "support/sandbox.h"
#include "support/thread_limit.h"

namespace components {
namespace {

using platform::ReadFile;
using testing::ElementsAre;

// The whole message has to match, not just a part of it.
auto Fails(const std::string& message) {
    return testing::ThrowsMessage<platform::Error>(message);
}

// Writes the low 32 bits with the lowest byte first: 1 becomes 01 00 00 00 and -1 becomes four FF
// bytes.
QByteArray Int32(int64_t value) {
    return QByteArray()
        .append(char(value))
        .append(char(value >> 8))
        .append(char(value >> 16))
        .append(char(value >> 24));
}

QByteArray Zlib(const QByteArray& bytes) {
    // qCompress puts a four-byte length before the zlib stream, which the archive format does not
    // have.
    return qCompress(bytes, 9).sliced(4);
}

/// An archive of one entry, put together byte by byte without the code under test.
struct HandMade {
    // The defaults build on one another in the order of declaration: blob comes from content, and
    // the sizes and the checksum from those two. Overriding osize, csize or crc therefore changes
    // only what the archive claims and not the packed bytes.
    QByteArray name = "a.csv";
    QByteArray path;
    QByteArray content = QByteArray("12345675|").repeated(40);
    QByteArray blob = Zlib(content);
    int64_t osize = content.size();
    int64_t csize = blob.size();
    int64_t start = 0;
    int64_t crc = Crc32(content);
    int64_t fileCount = 1;
    int64_t archiveSize = blob.size();
    bool compressedRegistry = true;

    QByteArray Bytes() const {
        const auto text = [](const QByteArray& bytes) {
            // A text is one length byte and the characters, filled up with zeros to 256 bytes.
            return QByteArray(char(bytes.size()) + bytes).leftJustified(256, 0);
        };
        // An entry takes 532 bytes: two texts of 256, four numbers and four more bytes. The
        // explicit length of 4 is needed because that last literal begins with a zero byte.
        const QByteArray entry = text(name) + text(path) + Int32(osize) + Int32(csize) + Int32(start) +
                                 Int32(crc) + QByteArray("\0\3\0\0", 4);
        const QByteArray registry = compressedRegistry ? Zlib(entry) : entry;
        const QByteArray body = blob + registry;
        // The checksum covers the contents and the registry but not the 36 bytes that follow them.
        // It is computed last, so an archive with false numbers still passes it and must be
        // refused for the numbers themselves.
        return body + Int32(Crc32(body)) + Int32(fileCount) + Int32(1) +
               Int32(compressedRegistry ? registry.size() : 0) + Int32(archiveSize) +
               char(compressedRegistry) + QByteArray(15, 0);
    }
};

class Archive : public testing::Test, public support::Sandbox {
protected:
    Archive() {
        // Has to be the same level as in Zlib, or the comparison byte for byte would fail.
        archive.CompressionLevel = TFileCompressionLevel::fcMaximum;
        archive.CheckCRC = true;
        archive.ExtractWithPath = true;
    }

    void Open(const HandMade& made) { archive.OpenArchive(Write("made.zip", made.Bytes())); }

    /// "<name>=<content>" of every entry, as read from the disk.
    QStringList Stored() {
        // Opens the file again, so the result shows what was saved and not what the object
        // remembers.
        archive.OpenArchive(archive.ArchiveName());
        QStringList entries;
        for (int index = 0; index < archive.FileCount(); ++index) {
            QBuffer content;
            content.open(QIODevice::WriteOnly);
            archive.ExtractStreamByIndex(content, index);
            entries << archive.GetFileItem(index).name + '=' + content.data();
        }
        return entries;
    }

    TZLBArchive archive;
};

TEST_F(Archive, MatchesTheWireFormatByteForByte) {
    const HandMade made{.name = "\xB3\x5C.csv"};  // the second byte of 許 is a backslash
    archive.CreateArchive(Path("ours.zip"));
    archive.AddFile(Write("許.csv", made.content));
    EXPECT_EQ(ReadFile(Path("ours.zip")).toHex(), made.Bytes().toHex());

    for (const bool compressed : {true, false}) {
        // The stored path has a leading and a doubled backslash; both must collapse to x/y below
        // the destination. The registry has to be readable packed as well as plain.
        Open({.name = made.name, .path = "\\x\\\\y\\", .compressedRegistry = compressed});
        const QString destination = Path(QString::number(compressed));
        archive.ExtractAll(destination);
        EXPECT_EQ(ReadFile(destination + "/x/y/許.csv"), made.content);
    }
}

TEST_F(Archive, KeepsTheOtherEntriesThroughEveryChange) {
    archive.CreateArchive(Path("a.zip"));
    Write("sub/deep/c", QByteArray(30, 'c'));
    QStringList files = {Write("a", "first"), Write("b", ""), Path("sub")};
    archive.RecursePaths = true;
    archive.AddFiles(files);
    // zlib's header and checksum alone add six bytes to these five, so the entry is kept as it is.
    // Thirty equal letters do shrink.
    EXPECT_EQ(archive.GetFileItem(0).Status, TFileStatus::fsStored);
    EXPECT_EQ(archive.GetFileItem(2).Status, TFileStatus::fsCompressed);

    archive.UpdateFile(Write("a", "now longer"), 0);
    files = QStringList{Write("b", "second"), Write("unknown", "")};
    archive.UpdateFiles(files);
    // UpdateFiles leaves in the list the files for which the archive has no entry.
    EXPECT_THAT(files, ElementsAre(Path("unknown")));
    EXPECT_THAT(Stored(), ElementsAre("a=now longer", "b=second", "c=" + QString(30, 'c')));

    // Entries are found regardless of case, so "A" removes "a".
    files = QStringList{"A", "b"};
    archive.DeleteFiles(files);
    EXPECT_THAT(Stored(), ElementsAre("c=" + QString(30, 'c')));
    files = QStringList{"c"};
    archive.DeleteFiles(files);
    // An archive without entries can still be saved and opened.
    EXPECT_THAT(Stored(), ElementsAre());
}

TEST_F(Archive, AFailedChangeThrowsAndLeavesTheFileAlone) {
    EXPECT_THAT([&] { archive.AddFile("x"); }, Fails("No archive is currently open"));
    // CreateArchive accepts a missing folder because the file is only written with the first
    // entry. The failed write must also take the new entry back out of the list.
    archive.CreateArchive(Path("no folder/a.zip"));
    EXPECT_THROW(archive.AddFile(Write("DATA.CSV", "data")), platform::FileError);
    EXPECT_EQ(archive.FileCount(), 0);

    archive.CreateArchive(Path("a.zip"));
    EXPECT_THAT([&] { archive.AddFile("/missing"); }, Fails("Unable to open file (/missing)"));
    EXPECT_FALSE(platform::FileExists(Path("a.zip")));

    archive.AddFile(Path("DATA.CSV"));
    EXPECT_THAT([&] { archive.AddFile(Write("other/Data.csv", "")); }, Fails("File already exists"));
    EXPECT_THAT([&] { archive.UpdateFile(Path("DATA.CSV"), 1); }, Fails("File not found in archive"));
    QStringList files = {Write("good", "good"), "/missing"};
    // Without an error handler one unreadable file undoes the whole call, so "good" is not added
    // either.
    EXPECT_THROW(archive.AddFiles(files), platform::FileError);
    EXPECT_THAT(Stored(), ElementsAre("DATA.CSV=data"));

    QStringList logged;
    // With a handler the unreadable file is logged and the others are added.
    archive.OnErrorLogged = [&](const QString& message) { logged << message; };
    archive.AddFiles(files);
    EXPECT_THAT(logged, ElementsAre("Unable to open file (/missing)"));
    EXPECT_THAT(Stored(), ElementsAre("DATA.CSV=data", "good=good"));
    EXPECT_THAT([&] { archive.CreateArchive(Path("a.zip")); }, Fails("File already exists"));
}

TEST_F(Archive, RefusesCountsAndOffsetsOutsideTheFile) {
    const QByteArray sound = HandMade().Bytes();
    // In turn: no bytes, fewer than the 36 of the trailer, a trailer shifted by one byte, and a
    // changed byte that breaks the checksum.
    for (const QByteArray& bytes :
         {QByteArray(), sound.first(20), sound.chopped(1), QByteArray(sound).replace(3, 1, "x")}) {
        EXPECT_THAT([&] { archive.OpenArchive(Write("a.zip", bytes)); },
                    Fails("The archive file appears to be corrupted"));
    }
    // The checksums are right here, so only range checks can refuse these. A start of INT32_MAX
    // would overflow 32 bits once csize is added. A count of 2 meets a plain registry that holds
    // one entry.
    const HandMade hostile[] = {
        {.osize = -1},        {.csize = 9999},       {.start = -1},
        {.start = INT32_MAX}, {.fileCount = -1},     {.fileCount = INT32_MAX},
        {.archiveSize = -1},  {.archiveSize = 9999}, {.fileCount = 2, .compressedRegistry = false}};
    for (const HandMade& made : hostile) {
        EXPECT_THAT([&] { Open(made); }, Fails("Unable to read archive file list"));
        EXPECT_EQ(archive.ArchiveName(), "");
    }
}

TEST_F(Archive, ExtractsNothingDamagedAndNothingOutsideTheDestination) {
    platform::MakeFolder(Path("out"));
    platform::MakeFolder(Path("outside"));
    // The link lies inside the destination but leads out of it, so comparing path texts alone
    // would not notice.
    QFile::link(Path("outside"), Path("out/link"));
    const std::pair<HandMade, const char*> cases[] = {
        {{.name = "../outside/a"}, "File (0) is corrupt"},
        {{.name = "..\\a"}, "File (0) is corrupt"},
        {{.path = "x\\..\\..\\outside\\"}, "Unable to create destination path"},
        {{.path = "link\\"}, "Unable to create destination path"},
        {{.osize = 5}, "File (0) is corrupt"},
        {{.osize = INT32_MAX}, "File (0) is corrupt"},
        {{.csize = 4}, "File (0) is corrupt"},
        {{.crc = 1}, "File (0) failed CRC check"}};
    for (const auto& [made, message] : cases) {
        // Opening succeeds in each case; the entry is only refused on extraction. The contents
        // unpack to 360 bytes, so an osize of 5 does not fit them, and a csize of 4 cuts the
        // stream short.
        Open(made);
        EXPECT_THAT([&] { archive.ExtractFileByIndex(Path("out"), 0); }, Fails(message));
    }
    // The link made above is all that may be left, so a failed extraction leaves no partial file
    // or folder either.
    EXPECT_THAT(QDir(Path("out")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), ElementsAre("link"));
    EXPECT_TRUE(QDir(Path("outside")).isEmpty());
}

TEST_F(Archive, OverwritesAFileOnlyWhenTheHandlerAgrees) {
    Open({});
    Write("out/a.csv", "mine");
    // A refusal skips the file without an exception.
    archive.OnReplaceFile = [](const QString&) { return false; };
    archive.ExtractFileByName(Path("out"), "A.CSV");
    EXPECT_EQ(ReadFile(Path("out/a.csv")), "mine");
}

TEST_F(Archive, TellsHowManyBytesOfAFileArePacked) {
    constexpr int kBlocks = 10;
    QByteArray content;
    // The numbered lines are 14 bytes each and fill at least ten blocks.
    for (int number = 0; content.size() < kBlocks * kDeflateBlockSize; ++number) {
        content += QByteArray::number(number).rightJustified(12, '0') + "\r\n";
    }
    std::vector<int64_t> done;
    archive.OnPacking = [&](int64_t packed, int64_t total) {
        EXPECT_EQ(total, content.size());
        done.push_back(packed);
    };
    archive.CreateArchive(Path("ours.zip"));
    archive.AddFile(Write("large.csv", content));
    // Stops the test when there are too few reports, so that back() is not called on an empty
    // vector.
    ASSERT_GE(done.size(), size_t{kBlocks});
    EXPECT_TRUE(std::is_sorted(done.begin(), done.end()));
    EXPECT_EQ(done.back(), content.size());
}

TEST(Compression, SpansManyBlocks) {
    QByteArray bytes(600'000, '\0');
    // Fills the first 400,000 bytes with random data from a fixed seed and leaves 200,000 zeros,
    // so both incompressible and highly compressible stretches cross block borders.
    QRandomGenerator(1).fillRange(reinterpret_cast<quint32*>(bytes.data()), 100'000);
    // qUncompress expects a length in front and takes it as a hint, so four zeros will do. The
    // comparison is made inside EXPECT_TRUE to keep 600,000 bytes out of a failure message.
    EXPECT_TRUE(qUncompress(QByteArray(4, '\0') + Deflate(bytes)) == bytes);
    EXPECT_TRUE(Inflate(Zlib(bytes)) == bytes);
    // The second argument limits the output, and one byte too few must throw.
    EXPECT_THROW(Inflate(Zlib(bytes), bytes.size() - 1), platform::Error);
}

TEST(Compression, ALargeInputDeflatedInBlocksIsOneStreamForAnyInflater) {
    QByteArray text;
    // Two and a half blocks, so the last one is only partly filled.
    for (int number = 0; text.size() < 5 * kDeflateBlockSize / 2; ++number) {
        text += QString("21%1甲乙\r\n").arg(number * 7919 % 100'000, 8, 10, QChar('0')).toUtf8();
    }
    const QByteArrayView oneBlock = QByteArrayView(text).first(kDeflateBlockSize);
    // Input that fits into one block must give the same bytes as plain zlib.
    EXPECT_TRUE(Deflate(oneBlock, 9) == Zlib(oneBlock.toByteArray()));

    const QByteArray inBlocks = Deflate(text, 9);
    const QByteArray onePass = Zlib(text);
    EXPECT_TRUE(qUncompress(QByteArray(4, '\0') + inBlocks) == text);  // plain zlib, without our own inflater
    EXPECT_EQ(inBlocks.first(2).toHex(), onePass.first(2).toHex());
    // The last four bytes are the checksum of the whole text, so those of the blocks must have
    // been combined correctly.
    EXPECT_EQ(inBlocks.last(4).toHex(), onePass.last(4).toHex());
    // Splitting may cost less than one percent in size.
    EXPECT_LT(inBlocks.size(), onePass.size() * 101 / 100);

    // Where fewer threads or none can start, the calling thread does what they leave, to the same bytes.
    for (const int threads : {0, 1}) {
        support::ExpectWithThreadLimit(threads, [&] { return Deflate(text, 9) == inBlocks; });
    }
}

}  // namespace
}  // namespace components
