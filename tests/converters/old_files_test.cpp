/*
 * Checks the converters that turn old fixed-width records into separated or trimmed text: Base64
 * receipts, tab dumps and in-memory records. Records are built in code page 950, because field
 * positions count bytes and not characters. Output of RunPackConv is collected in a list that each
 * run clears, whereas ConvertFiles and PreviewFiles speak through the sandbox's prompter. Its
 * answers must be queued before the call that asks, and its texts pile up until a test takes them.
 */
#include "common/layouts/receipt.h"
#include "components/record_file.h"
#include "converters/memory_parsing.h"
#include "converters/pack_conv.h"
#include "converters/tab_dump.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "support/sandbox.h"

namespace converters {
namespace {

using testing::ElementsAre;

class OldFiles : public testing::Test, protected support::Sandbox {
protected:
    /// A made-up receipt with values at their byte positions, counted from 1.
    static QByteArray OldReceipt() {
        QByteArray line(1446, ' ');
        // The name at 1093 holds a real "|" as well as a character whose second byte equals one,
        // so only the first may be treated as a separator. The last value starts at 1439 and ends
        // on the last byte, 1446.
        const std::vector<std::pair<int, QString>> values{
            {1, "1xx"},           {12, "12345675"},    {57, "00000000100{"}, {225, "00000000200{"},
            {890, "000000030{"},  {920, "000000040{"}, {1075, "A"},          {1093, "四|會"},
            {1253, "0000000050"}, {1263, "zzzz"},      {1369, "00000012"},   {1439, "00000007"}};
        for (const auto& [position, text] : values) {
            const QByteArray bytes = platform::ToCp950(text);
            // Positions count from 1 and the array from 0, so "12345675" at 12 fills indexes 11 to
            // 18. Replacing exactly as many bytes as the value has keeps the line at 1446 and the
            // later positions in place.
            line.replace(position - 1, bytes.size(), bytes);
        }
        return line;
    }

    bool PackConv(const QStringList& arguments) {
        printed.clear();
        return RunPackConv(arguments, [this](const QString& line) { printed << line; });
    }

    /// A made-up agent, as one record of 324 bytes.
    static QByteArray AgentRecord() {
        // Padding follows the conversion because the width is in bytes: the text has 15 characters
        // but 20 bytes, so 304 blanks are added.
        return platform::ToCp950(u"87654322  虛構事務所").leftJustified(324, ' ');
    }

    QStringList printed;
};

TEST_F(OldFiles, ReceiptsAreConvertedSlipsCopiedAndNothingIsReplaced) {
    Write("old/10912/12345675.b64", (OldReceipt() + "\r\n").toBase64());
    Write("old/10912/12345675b.b64", "slip");
    Write("old/10912/87654322.b64", "not Base64!");
    // The file is there only to make the target folder, which must exist before the run.
    Write("new/keep", "");
    // The source path is passed inside quotation marks, which must not become part of the path.
    EXPECT_FALSE(PackConv({"-s", '"' + Path("old") + '"', "-t", Path("new")}));
    // The slip is in neither count: one receipt is converted and the one with bad Base64 fails,
    // which also makes the result false.
    EXPECT_THAT(printed.last(3), ElementsAre("轉換完成.", "轉換檔案數:1", "失敗檔案數:1"));
    EXPECT_THAT(platform::ListFiles(Path("new/10912"), "*"), ElementsAre("12345675.b64", "12345675b.b64"));

    const QByteArray text = QByteArray::fromBase64(platform::ReadFile(Path("new/10912/12345675.b64")));
    EXPECT_TRUE(text.endsWith("|7||\r\n"));
    // A plain "|" left in the name would raise this count and shift the fields after it.
    EXPECT_EQ(text.count('|'), 132);
    const auto receipts = components::RecordFile::Parse(text, "receipt", common::kReceiptLayout);
    // Amounts ending in "{" come through as written, while 0000000050 and 00000012 lose their
    // leading zeros. The "zzzz" put at byte 1263 must leave SPACE12 empty, and the "|" in the name
    // becomes its full-width form.
    const std::map<QString, QString> expected{{"BAN", "12345675"},
                                              {"VEV3_TXL_S_AMT", "00000000100{"},
                                              {"CS_Z_TAX_S_AMT", "00000000200{"},
                                              {"IM_SRV_PYBL_TAX", "000000030{"},
                                              {"PYBL_SERV_TAX1", "000000040{"},
                                              {"HSN_CD", "A"},
                                              {"DECLNT", "四｜會"},
                                              {"SP_BK_5_TAX", "50"},
                                              {"SPACE12", ""},
                                              {"P_S_ITEM_NUMS", "12"}};
    for (const auto& [field, value] : expected) {
        EXPECT_EQ(receipts[0][field].PlainText().toString(), value) << field;
    }

    // With the bad file gone the second run succeeds, yet converts nothing because the target is
    // already there. The count of failures is then not printed, so the count of conversions is the
    // last line.
    platform::RemoveFile(Path("old/10912/87654322.b64"));
    EXPECT_TRUE(PackConv({"-s", Path("old"), "-t", Path("new")}));
    EXPECT_EQ(printed.last(), "轉換檔案數:0");
    EXPECT_FALSE(PackConv({"stray"}));
    EXPECT_TRUE(printed.last().contains("主控台模式使用方式"));
}

TEST_F(OldFiles, AMissingFolderPrintsTheHelpAndConvertsNothing) {
    Write("old/10912/12345675.b64", (OldReceipt() + "\r\n").toBase64());
    Write("new/keep", "");
    // Each case lacks one of the two folders, so neither check can hide behind the other.
    for (const QStringList& arguments : {QStringList{"-s", Path("missing"), "-t", Path("new")},
                                         QStringList{"-s", Path("old"), "-t", Path("missing")}}) {
        EXPECT_FALSE(PackConv(arguments)) << arguments.join(' ').toStdString();
        EXPECT_TRUE(printed.last().contains("主控台模式使用方式"));
        EXPECT_TRUE(printed.filter("開始轉換").isEmpty());
    }
    EXPECT_THAT(platform::ListFiles(Path("new"), "*"), ElementsAre("keep"));
    // Not even the folder for the period may be made.
    EXPECT_FALSE(QFileInfo::exists(Path("new/10912")));
}

TEST_F(OldFiles, EveryTabDumpFormatHasItsRecordSizeAndColumns) {
    // The declaration's last four bytes are unused: its last value ends at byte 1262.
    const std::vector<std::pair<int, int>> expected{{168, 19}, {528, 12}, {341, 17}, {1262, 112},
                                                    {224, 21}, {386, 24}, {324, 14}};
    for (size_t index = 0; index < expected.size(); ++index) {
        const OldLayout& layout = TabDumpFormats().at(index).layout;
        const auto [bytes, columns] = expected[index];
        // Z is the last byte of the record and Y lies one past it. For the first format that means
        // 167 blanks, Z at byte 168 and 18 bars before the Z in the result. A layout that is too
        // short loses the Z, and one that is too long lets the Y in.
        EXPECT_EQ(FormatLine(layout, QByteArray(bytes - 1, ' ') + "ZY"), QString(columns - 1, '|') + "Z")
            << index;
    }
    EXPECT_THAT(TabDumpFormats().at(5).caption, testing::StartsWith("營業人基本資料 (QAVDBT_APPLYER.DXT →"));
}

TEST_F(OldFiles, TabDumpAsksBeforeReplacingAndNeverCallsAFailureComplete) {
    const TabDumpFormat& agents = TabDumpFormats().back();
    const QString file = Write("QAVDBT_AGENTCONTACT.DXT", AgentRecord() + "\r\n");
    Write("QAVDBT_AGENTCONTACT.DXT_U", "earlier");
    // The answers are used in order: No for the first conversion, Yes for the second.
    prompter.Answer({platform::Button::No, platform::Button::Yes});
    ConvertFiles(agents, {file}, Path(""));
    EXPECT_EQ(platform::ReadFile(file + "_U"), "earlier");
    EXPECT_EQ(prompter.TakeTexts().last(),
              "已轉換 0 個檔案；1 個檔案已存在，未覆蓋，未寫入：\r" + file + "_U");
    ConvertFiles(agents, {file}, Path(""));
    // The 14 columns need 13 bars, so empty values at the end are written too.
    EXPECT_EQ(platform::ReadFile(file + "_U"), "87654322|虛構事務所||||||||||||\r\n");
    EXPECT_EQ(prompter.TakeTexts().last(), "完成轉換");

    // The first source is missing and the second has no target folder; the run goes on after the
    // first failure and counts both.
    ConvertFiles(agents, {Path("missing.DXT"), file}, Path("no folder"));
    EXPECT_EQ(prompter.Texts().first(), "來源檔案不存在");
    EXPECT_EQ(prompter.Texts().last(), "有 2 個檔案未能轉換");
}

TEST_F(OldFiles, TabDumpRefusesAFileWhoseRecordsAreNotOfTheChosenFormat) {
    const TabDumpFormat& agents = TabDumpFormats().back();
    const TabDumpFormat& declarations = TabDumpFormats().at(3);
    // This file is already converted, with a byte order mark and bars. The literal is split
    // because a hex escape takes in the hex digits that follow it, here the 1.
    const QString converted = Write("12345675.TET",
                                    "\xEF\xBB\xBF"
                                    "1|12345675|11302|00000000100\r\n");
    // The first record is whole and the second has 323 bytes, so looking at the first record alone
    // would not be enough.
    const QString oneTooShort =
        Write("QAVDBT_AGENTCONTACT.DXT", AgentRecord() + "\r\n" + AgentRecord().chopped(1));
    for (const auto& [format, file] :
         {std::pair{&declarations, converted}, std::pair{&agents, oneTooShort}}) {
        EXPECT_THAT(PreviewFiles(*format, {file}), testing::IsEmpty());
        ConvertFiles(*format, {file}, Path(""));
        EXPECT_FALSE(platform::FileExists(file + "_U"));
        const QStringList texts = prompter.TakeTexts();
        // Texts of the preview and the conversion are counted together, as nothing takes them in
        // between.
        ASSERT_EQ(texts.size(), 3);
        EXPECT_TRUE(texts.first().contains("所選格式應為")) << texts.first().toStdString();
        EXPECT_EQ(texts.last(), "有 1 個檔案未能轉換");
    }
}

TEST_F(OldFiles, MemoryRecordsAreCutFilledAndSorted) {
    static constexpr auto kFields = components::DefineFields({{"KEY", 2}, {"REST", 2}});
    TMemoryParsing records{components::RecordLayout(kFields)};
    records.Open();
    records.SetSortFields("KEY");
    // Blank lines give no record, zz12345 is cut to the four bytes of the layout, and reading
    // stops at 0x1A, so bb is dropped and aa is filled with blanks. The literal is split there
    // because b is a hex digit and would join the escape.
    records.LoadFromFile(Write("in.txt",
                               "\r\nzz12345\r\n\r\naa\x1A"
                               "bb"));
    records.SaveToFile(Path("out.txt"));
    EXPECT_EQ(platform::ReadFile(Path("out.txt")), "aa  \r\nzz12\r\n");
    // The first line holds the names, and REST must read the r of the row below it.
    records.LoadFromCSVFile(Write("in.csv", "KEY|REST\nk|r\n"), true);
    EXPECT_EQ(records.FieldByName("REST").AsString(), "r");
}

}  // namespace
}  // namespace converters
