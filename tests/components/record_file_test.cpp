/*
 * Checks how raw bytes become record lines and how unreadable input is refused. Parse takes bytes
 * and a name used in messages, while Load first finds the file on disk. Failures are compared by
 * their full message, and row faults also by their type and by what the user was shown.
 */
#include "components/record_file.h"

#include "record_fixtures.h"
#include "support/sandbox.h"

namespace components {
namespace {

class RecordFileTest : public testing::Test, public support::Sandbox {};

TEST_F(RecordFileTest, SplitsAtEveryKindOfLineEnd) {
    // A line end closes a line and does not open another, so two in a row after a leave one empty
    // line. Tab and NUL turn into blanks; the explicit length 5 keeps the NUL inside the array.
    const std::pair<QByteArray, QStringList> cases[] = {
        {"", {}},
        {"\xEF\xBB\xBF", {}},
        {"\xEF\xBB\xBF茶\r\nb\nc\rd", {"茶", "b", "c", "d"}},
        {"a\r\n\r\n", {"a", ""}},
        {QByteArray("a\tb\0c", 5), {"a b c"}},
    };
    for (const auto& [content, lines] : cases) {
        EXPECT_EQ(RecordFile::Parse(content, "f", kStock).Lines(), lines);
    }
}

TEST_F(RecordFileTest, FindsTheFileInAnyCaseAndRefusesWhatItCannotRead) {
    Write("a.txt", "A1tea 000000000015\r\n");
    EXPECT_EQ(RecordFile::Load(Path("a.TXT"), kStock)[0]["AMOUNT"].AsInteger(), 15);

    // A file that opens is not said to be one that does not: the fault is named.
    const QString advice = "\r\n請確認您讀取的檔案符合新版檔案格式，UTF-8編碼並以pipe「|」為分隔符號。";
    const QString notUtf8 = "檔案f不是UTF-8編碼的文字（可能是Big5或UTF-16編碼，或不是文字檔）。" + advice;
    const std::pair<QByteArray, QString> cases[] = {
        {"a|\xAF\xF9|1", notUtf8},  // Big5
        {QByteArray("\xFF\xFE"
                    "a\0|\0b\0",
                    8),
         notUtf8},  // UTF-16
        {QByteArray("\x7F"
                    "ELF\x02\x01\x01\0\xC8",
                    9),
         notUtf8},  // binary
        {"a|b|\xE8\x8C", notUtf8},
        {"no separator\r\na|b|c", "檔案f的第1列沒有pipe「|」分隔符號。" + advice},
    };
    for (const auto& [bytes, failure] : cases) {
        // A plain reference, because some compilers do not let a lambda capture a structured
        // binding.
        const QByteArray& content = bytes;
        EXPECT_EQ(FailureOf([&] { RecordFile::Parse(content, "f", kDelimitedStock); }), failure);
    }
    // Sets the length to 5 GiB without writing the data, so the size refusal can be tested
    // quickly.
    ASSERT_TRUE(QFile::resize(Write("sparse", ""), qint64{5} << 30));
    for (const QString& path : {Path("missing"), Path("sparse"), Home()}) {
        EXPECT_TRUE(
            FailureOf([&] { RecordFile::Load(path, kStock); }).startsWith("無法開啟指定的檔案:" + path));
    }
}

TEST_F(RecordFileTest, RowChecksShowAndThrowTheFirstFault) {
    // An empty fault means the line is accepted. The trailing separator makes a fourth column, and
    // an empty line counts as one. Under ExactSizes tea passes with 3 of 4 characters because NAME
    // may be shorter, so the fault falls on the amount.
    const struct {
        const char* secondLine;
        RowChecks checks;
        QString fault;
    } cases[] = {
        {"A1|tea", RowChecks::None, ""},
        {"A|tea|1", RowChecks::MaxSizes, ""},
        {"A1|tea|1|", RowChecks::MaxSizes, "的欄位數量不正確."},
        {"", RowChecks::MaxSizes, "的欄位數量不正確."},
        {"A1|coffee|1", RowChecks::MaxSizes, "第2欄的長度不正確"},
        {"A1|tea|1", RowChecks::ExactSizes, "第3欄的長度不正確"},
    };
    for (const auto& [secondLine, checks, fault] : cases) {
        QStringList thrown;
        try {
            RecordFile::Parse(EncodeRecordLines({"A1|茶|000000000001", secondLine}), "f", kDelimitedStock,
                              checks);
        } catch (const platform::Error& error) {
            thrown << error.Message();
            // Only a wrong length is an ESizeErr, while a wrong column count is just an
            // ERowRefused.
            EXPECT_EQ(dynamic_cast<const ESizeErr*>(&error) != nullptr, fault.contains("長度"));
            EXPECT_NE(dynamic_cast<const ERowRefused*>(&error), nullptr);
        }
        EXPECT_EQ(thrown, fault.isEmpty() ? QStringList() : QStringList{"檔案f\r\n第2列" + fault});
        // The user sees the same text that is thrown, once. Taking the texts also empties the list
        // for the next case.
        EXPECT_EQ(prompter.TakeTexts(), thrown);
    }
}

}  // namespace
}  // namespace components
