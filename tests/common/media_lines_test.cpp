/*
 * Covers the checks and edits made on media files line by line, and the Base64 files exchanged
 * around them. Each test writes its input into a sandbox, runs one function, then compares the
 * result, the files left behind and the prompts shown. Line checks return false and put the reason
 * in a prompt, so the wording is tested along with the verdict.
 */
#include "common/media_lines.h"

#include "common/base64_files.h"
#include "common/version_file.h"
#include "platform/encoding.h"
#include "platform/error.h"
#include "platform/files.h"
#include "support/sandbox.h"

namespace common {
namespace {

using platform::ReadFile;
using testing::ElementsAre;

const QByteArray kBom = platform::kUtf8Bom;

// Deriving from the sandbox lets tests call Write, Path and prompter directly, with a fresh folder
// for each test. The alias below gives the Base64 tests a suite name of their own on the same
// fixture.
class MediaLines : public testing::Test, public support::Sandbox {};
using Base64Files = MediaLines;

TEST_F(MediaLines, AreCountedInCharactersWhateverEndsThem) {
    // 81 characters here are 243 bytes in UTF-8, so counting bytes would refuse the line.
    const QByteArray line = QString(81, QChar(u'中')).toUtf8();
    Write("a.txt", kBom + line + "\r\n" + line + "\n" + line + "\r" + line);

    // The file was written as a.txt: it is found in spite of the different case.
    EXPECT_TRUE(CheckMediaFileLines(Path("a.TXT"), 81));
    EXPECT_TRUE(CheckMediaFileLines(Write("empty", ""), 81));
    // A missing file fails without a prompt, unlike a bad line.
    EXPECT_FALSE(CheckMediaFileLines(Path("missing"), 81));
    EXPECT_TRUE(prompter.messages.empty());

    // At 245 bytes a line, reading in blocks of a power of two would cut through characters and
    // line ends; the reported 1001 shows that the count survives this.
    const QByteArray manyPieces = QByteArray(line + "\r\n").repeated(1000);
    EXPECT_FALSE(CheckMediaFileLines(Write("long", QByteArray(manyPieces + "short")), 81));
    EXPECT_TRUE(prompter.Saw("< 1001 >"));
}

TEST_F(MediaLines, TheFirstBadLineIsReportedInTheWordsOfItsFileAlsoFromBytes) {
    const auto filled = [](QByteArray start, int length) { return start.leftJustified(length, '1'); };
    // Each case is the line length, the second line and the expected prompt. In the fourth, a
    // control character passes at length 81, so the third line is the one reported. At 83 a
    // leading or eighth-place blank counts as a wrong length, but a tab as an illegal blank. The
    // last case fails without any text.
    const std::tuple<int, QByteArray, QString> cases[] = {
        {81, filled("", 80), "進銷檔 [ F ] 資料長度不符\r檔案中流水號第 < 2 > 筆有誤"},
        {81, "", "進銷檔 [ F ] 資料長度不符\r檔案中流水號第 < 2 > 筆有誤"},
        {81, filled("", 82), "進銷檔 [ F ] 資料長度不符\r檔案中流水號第 < 2 > 筆有誤"},
        {81, filled("\x01", 81), "進銷檔 [ F ] 資料長度不符\r檔案中流水號第 < 3 > 筆有誤"},
        {83, filled("1234567 ", 83), "零稅率檔 [ F ] 資料長度不符\r檔案中第 < 2 > 筆有誤"},
        {83, filled(" ", 83), "零稅率檔 [ F ] 資料長度不符\r檔案中第 < 2 > 筆有誤"},
        {83, filled("\t", 83), "零稅率檔 [ F ] 有不合法空白字元\r檔案中流水號第 < 2 > 筆有誤"},
        {528, filled({1, '\0'}, 528),
         "固定資產退稅資料檔 [ F ] 有不合法空白字元\r檔案中流水號第 < 2 > 筆有誤"},
        {1009, "short", "檔案 [ F ] 資料長度不符"},
        {356, filled("\t", 356), "檔案 [ F ] 有不合法空白字元\r檔案中第 < 2 > 筆有誤"},
        {356, filled("", 380), ""}};
    for (const auto& [length, second, message] : cases) {
        const QByteArray content = filled("", length) + "\r\n" + second + "\r\nalso bad\r\n";
        // The %1 in the name would be replaced if the path were inserted into a message before
        // another QString::arg call.
        const QString file = Write("100%1", content);
        EXPECT_FALSE(CheckMediaFileLines(file, length));
        EXPECT_EQ(prompter.TakeTexts().join('|').replace(file, "F"), message);
        // The same lines handed over as the bytes of an ASCII file.
        EXPECT_FALSE(MediaLineCheck(file, length).Take(QByteArrayView(content)));
        EXPECT_EQ(prompter.TakeTexts().join('|').replace(file, "F"), message) << length;
    }
}

TEST_F(MediaLines, AFileWithoutALineIsEmpty) {
    // The flag is global, so an earlier test may have left it set.
    gEmptyFileFound = false;
    EXPECT_TRUE(IsEmptyMediaFile(Path("missing")));
    // A bare line end is already a line, though an empty one; a lone byte order mark is not.
    EXPECT_FALSE(IsEmptyMediaFile(Write("blank line", "\r\n"), true));
    EXPECT_FALSE(gEmptyFileFound);

    EXPECT_TRUE(IsEmptyMediaFile(Write("mark", kBom), true));
    EXPECT_TRUE(gEmptyFileFound);
    EXPECT_THAT(
        prompter.Texts(),
        ElementsAre(Path("mark") + "\r\n本期(月)申報之媒體檔為空檔，若檢核無誤，請繼續執行下一步驟。"));
}

TEST_F(MediaLines, AreWidenedOnlyWhenNoCharacterWouldBeLost) {
    const QString file = Write("old", kBom + "甲乙丙\nx");
    // The inserted text becomes the third character. "x" is too short for that, so it is appended
    // there, and the lines come out ending in CRLF, the last one included.
    InsertIntoLines(file, "1", 3);
    EXPECT_EQ(ReadFile(file), kBom + "甲乙1丙\r\nx1\r\n");

    const QByteArray big5 = platform::ToCp950(u"甲乙丙");
    // Big5 bytes are not valid UTF-8. The failure must come before anything is written, as the
    // file is compared afterwards.
    EXPECT_THROW(InsertIntoLines(Write("big5", big5), "1", 3), platform::FileError);
    EXPECT_EQ(ReadFile(Path("big5")), big5);
}

TEST_F(Base64Files, AReceiptIsEncodedAsOneLineAndReadBack) {
    // 100 bytes give 136 Base64 characters, enough to need a second line if the file were wrapped
    // at 76 as EncodeTextBase64 does.
    const QByteArray receipt = "回執聯|" + QByteArray(90, 'x');
    ConvertBase64File(Write("a.rpt", receipt), Path("a.b64"), Base64Mode::Encode, true);
    EXPECT_EQ(ReadFile(Path("a.b64")), kBom + receipt.toBase64());
    EXPECT_FALSE(platform::FileExists(Path("a.rpt")));

    platform::CopyFile(Path("a.b64"), Path("a.En64"));
    for (const QString name : {"a.b64", "a.En64"}) {
        EXPECT_EQ(ConvertBase64File(Path(name), {}, Base64Mode::Decode), QString(receipt));
    }
    EXPECT_EQ(EncodeTextBase64(receipt).indexOf("\r\n"), 76);
    EXPECT_EQ(ConvertBase64File(Path("missing"), {}, Base64Mode::Encode), std::nullopt);
}

TEST_F(Base64Files, OnlyTheHeaderOfANewerProgramStopsTheDecoding) {
    gVersion = "10.2";
    gVersionDate = "1130105";
    const auto decode = [&](const QByteArray& header) {
        return ConvertBase64File(Write("a.b64", header + "\r\nZGF0YQ==\r\n"), Path("out"), Base64Mode::Decode,
                                 true);
    };
    // Version parts compare as numbers: 10.10 is newer than 10.2, and 9.1 older, though text order
    // says the opposite in both cases. With equal versions the date decides.
    for (const QByteArray header : {"10.3.1130105", "10.2.1130106", "10.10.1140101"}) {
        EXPECT_EQ(decode(header), std::nullopt);
        EXPECT_THAT(prompter.TakeTexts(), ElementsAre("程式版本過舊，請安裝新版程式。"));
    }
    // Checked before the accepted headers run, as those may create or remove these files. A
    // refused file must stay although deletion was requested.
    EXPECT_FALSE(platform::FileExists(Path("out")));
    EXPECT_TRUE(platform::FileExists(Path("a.b64")));

    for (const QByteArray header : {"10.2.1130105", "10.1.1120101", "9.1.1100101"}) {
        EXPECT_EQ(decode(header), "data") << header.constData();
    }
}

TEST_F(Base64Files, ACompressedAnswerGivesItsFirstLine) {
    // qCompress puts a four-byte length before the zlib stream, which is dropped here to leave the
    // bare stream.
    const auto zipped = [](const QByteArray& text) { return qCompress(text).sliced(4); };
    EXPECT_EQ(DecodeZippedBase64Text(zipped("第一行\r\n第二行").toBase64()), "第一行");
    EXPECT_EQ(DecodeZippedBase64Text("eJwDAAAAAAE="), "");
    EXPECT_EQ(DecodeZippedBase64Text(""), "");
    // The cut removes part of the closing checksum, which must throw rather than return the text
    // unpacked so far.
    EXPECT_THROW(DecodeZippedBase64Text(zipped("cut short").chopped(3).toBase64()), platform::Error);
}

}  // namespace
}  // namespace common
