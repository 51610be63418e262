#include "components/record_file.h"

#include "record_fixtures.h"
#include "support/sandbox.h"

namespace components {
namespace {

class RecordFileTest : public testing::Test, public support::Sandbox {};

TEST_F(RecordFileTest, SplitsAtEveryKindOfLineEnd) {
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

    const QString wrongFormat =
        "無法開啟指定的檔案:f\r\n請確認您讀取的檔案符合新版檔案格式，UTF-8編碼並以pipe「|」為分隔符號。";
    for (const char* content : {"a|\xAF\xF9|1", "a|b|\xE8\x8C", "no separator\r\na|b|c"}) {
        EXPECT_EQ(FailureOf([&] { RecordFile::Parse(content, "f", kDelimitedStock); }), wrongFormat);
    }
    ASSERT_TRUE(QFile::resize(Write("sparse", ""), qint64{5} << 30));
    for (const QString& path : {Path("missing"), Path("sparse"), Home()}) {
        EXPECT_TRUE(
            FailureOf([&] { RecordFile::Load(path, kStock); }).startsWith("無法開啟指定的檔案:" + path));
    }
}

TEST_F(RecordFileTest, RowChecksShowAndThrowTheFirstFault) {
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
            EXPECT_EQ(dynamic_cast<const ESizeErr*>(&error) != nullptr, fault.contains("長度"));
        }
        EXPECT_EQ(thrown, fault.isEmpty() ? QStringList() : QStringList{"檔案f\r\n第2列" + fault});
        EXPECT_EQ(prompter.TakeTexts(), thrown);
    }
}

}  // namespace
}  // namespace components
