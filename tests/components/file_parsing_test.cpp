/*
 * Exercises a record parser on a real file in a sandbox folder, then the layout definition file
 * and the CSV splitter. Tests built on the fixture start with three fixed-width records loaded,
 * the cursor on the first and saving on Close switched on. They move the cursor, edit and post,
 * close, and compare the bytes on disk or the lines in memory. Most later expectations depend on
 * where an earlier call in the same test left the cursor.
 */
#include "components/file_parsing.h"

#include "components/csv_parser.h"
#include "components/layout_definition.h"
#include "components/record_exchange.h"
#include "platform/files.h"
#include "record_fixtures.h"
#include "support/sandbox.h"

namespace components {
namespace {

// A line is 2 + 4 + 12 characters. The codes stand out of order so that sorting shows, and one
// name holds a comma, which a comma-separated export has to protect.
constexpr char kThreeRecords[] = "C3茶葉  999999999999\r\nA1tea 000000000002\r\nB2a,b 000000000003\r\n";

class FileParsingTest : public testing::Test, public support::Sandbox {
protected:
    FileParsingTest() { parser.Open(path); }

    QString Code() const { return parser.FieldByName("CODE").AsString(); }

    // Must stay declared before the parser: members are initialized in this order, and the file
    // has to exist when the constructor body opens it.
    const QString path = Write("stock.txt", kThreeRecords);
    TFileParsing parser{kStock, {.CloseAndSave = true}};
};

TEST_F(FileParsingTest, TheCursorStopsAtBothEnds) {
    QStringList codes;
    for (parser.First(); !parser.Eof(); parser.Next()) {
        codes << Code();
    }
    EXPECT_EQ(codes, QStringList({"C3", "A1", "B2"}));
    EXPECT_EQ(parser.RecNo(), 3);
    // Record numbers start at 0. Next runs off the end to 3, while a jump past the end stops at 2,
    // the last record; Eof holds in both cases.
    parser.SetRecNo(100);
    EXPECT_TRUE(parser.Eof() && parser.RecNo() == 2);
    parser.SetRecNo(1);
    parser.Prior();
    EXPECT_TRUE(parser.Bof() && Code() == "C3");
    // Delete leaves the cursor on the record that moves up, so this loop ends only because
    // removing the last one sets Eof.
    while (!parser.Eof()) {
        parser.Delete();
    }
    EXPECT_EQ(parser.RecordCount(), 0);
}

TEST_F(FileParsingTest, CloseSavesPostedChangesWithOneLineEndEach) {
    // Throws on a data change; the edits below must complete all the same, so the error may not
    // reach their caller.
    parser.onDataChange = [] { throw platform::Error("a broken control"); };
    parser.Delete();
    parser.Edit();
    parser.Fields().Set("AMOUNT", 7);
    parser.Post();
    parser.Append();
    parser.Fields().Set("CODE", "D4");
    parser.Post();
    // Posting the appended D4 leaves the cursor on A1, so the next Edit touches A1. That edit is
    // never posted, and Close drops it.
    EXPECT_EQ(Code(), "A1");
    parser.Edit();
    parser.Fields().Set("CODE", "XX");
    parser.Close();
    // The byte order mark is a literal of its own because the hex escape would otherwise swallow
    // the A and 1 that follow it.
    EXPECT_EQ(platform::ReadFile(path),
              "\xEF\xBB\xBF"
              "A1tea 000000000007\r\nB2a,b 000000000003\r\nD4    000000000000\r\n");
}

TEST_F(FileParsingTest, RefusesEditsInTheWrongState) {
    parser.Edit();
    EXPECT_EQ(FailureOf([&] { parser.Append(); }), "RecordStream錯誤: State不是在dsBrowse中.");
    EXPECT_EQ(FailureOf([&] { parser.Sum("AMOUNT"); }), "State不是在dsBrowse中.");
    parser.Close();
    EXPECT_EQ(FailureOf([&] { parser.Append(); }), "尚未啟動StreamParsing!");
    parser.SetReadOnly(true);
    parser.Open(path);
    EXPECT_TRUE(FailureOf([&] { parser.Delete(); }).contains("ReadOnly"));
    EXPECT_THROW(LoadFromTxtFile(parser, path), platform::Error);
    EXPECT_EQ(parser.RecordCount(), 3);
}

TEST_F(FileParsingTest, SumsSearchesSortsAndCopies) {
    EXPECT_EQ(parser.Sum("AMOUNT"), 1'000'000'000'004);
    EXPECT_TRUE(parser.Search({"CODE", "AMOUNT"}, {" A1", "2"}));
    // Two fields with one value find nothing and, like the failed Locate, leave the cursor on A1,
    // record 1.
    EXPECT_FALSE(parser.Search({"CODE", "AMOUNT"}, {"B2"}));
    EXPECT_FALSE(parser.Locate({"CODE"}, {"ZZ"}, true));
    EXPECT_EQ(parser.RecNo(), 1);
    // Z* also matches empty text, so a search for a partial match would accept any code. A failed
    // search of this kind ends at Eof.
    EXPECT_FALSE(parser.SearchUseRegEx({"CODE"}, {"Z*"}));
    EXPECT_TRUE(parser.Eof());

    parser.SetSortFields("CODE");
    // The refused list must not replace the earlier key: sorting by NAME would put B2 before A1.
    EXPECT_EQ(FailureOf([&] { parser.SetSortFields("NAME;B"); }), "欄位[B]不存在.");
    parser.Sort();
    TStreamParsing copy(kDelimitedStock);
    copy.Attach();
    TStreamParsing::ConvertTDB(parser, copy);
    EXPECT_EQ(copy.TxtList(),
              QStringList({"A1|tea|000000000002", "B2|a,b|000000000003", "C3|茶葉|999999999999"}));
}

TEST_F(FileParsingTest, OpensMissingNamelessAndUnbrokenFiles) {
    TFileParsing strict(kStock, {.AllowCreate = false, .TextLineMode = false});
    EXPECT_THROW(strict.Open(Path("new")), platform::Error);
    EXPECT_FALSE(strict.Active());
    // Without line mode the text is cut every 18 characters, which gives two records, 2 + 3 = 5.
    strict.Open(Write("unbroken", "A1tea 000000000002B2a,b 000000000003\r\n"));
    EXPECT_EQ(strict.Sum("AMOUNT"), 5);

    parser.Close();
    parser.Open(Path("new"));
    EXPECT_TRUE(QFile::exists(Path("new")) && parser.Eof());
    parser.Close();
    parser.Open();
    EXPECT_EQ(parser.RecordCount(), 1);
}

TEST_F(FileParsingTest, DropsOnlyAFirstLineThatEqualsTheLabels) {
    TFileParsing headed(kStock, {.VerifyHeader = true});
    headed.Open(Write("a.csv", "\"代號\"|名稱|金額\r\nA1|tea|2\r\n"));
    EXPECT_EQ(headed.RecordCount(), 1);
    // This first line differs from the labels and stays a record. Its amount of one character
    // passes MaxSizes but fails ExactSizes, and that failure leaves the parser closed.
    headed.LoadFromNewCSV(Write("b", "B2|tea|1\r\nA1|tea|2\r\n"), RowChecks::MaxSizes);
    EXPECT_EQ(headed.RecordCount(), 2);
    EXPECT_THROW(headed.LoadFromNewCSV(Path("b"), RowChecks::ExactSizes), ESizeErr);
    EXPECT_FALSE(headed.Active());
}

TEST_F(FileParsingTest, EveryExportImportsBack) {
    const QStringList records = parser.TxtList();
    SaveToCSV(parser, Path("comma"), {.encoding = TextEncoding::Cp950, .includeHeader = true});
    SaveToCSVUTF8(parser, Path("bar"), {.includeHeader = true, .quoteHeader = true});
    SaveToTXTUTF8(parser, Path("fixed"), true);
    EXPECT_EQ(platform::ReadFile(Path("fixed")), kThreeRecords);

    LoadFromTxtFile(parser, Path("fixed"));
    EXPECT_EQ(parser.TxtList(), records);
    LoadFromNewCSV(parser, Path("bar"), {.verifyHeader = true, .checks = RowChecks::MaxSizes});
    EXPECT_EQ(parser.TxtList(), records);
    // LoadFromCSV appends to the three records present, whereas the two loaders above replace
    // them.
    LoadFromCSV(parser, Path("comma"), {.encoding = TextEncoding::Cp950, .verifyHeader = true});
    EXPECT_EQ(parser.TxtList(), records + records);

    // The message counts columns from 0, so 品名 is column 1. The refused load leaves all six
    // records in place.
    EXPECT_EQ(
        FailureOf([&] { LoadFromNewCSV(parser, Write("bad", "代號|品名|金額"), {.verifyHeader = true}); }),
        "第1欄的欄位名稱不符，應該為[名稱].");
    EXPECT_EQ(parser.RecordCount(), 6);
}

TEST_F(FileParsingTest, ADefinitionFileLoadsBackTheSameLayout) {
    LayoutDefinition saved("stock");
    for (const TParsingFieldDef& def : kStock.FieldDefs()) {
        saved.Add(def);
    }
    // Having no name, this field is called after the format name and its index, Stock_3, and takes
    // positions 18 to 22.
    saved.Add({.Size = 5,
               .FieldType = FieldKind::Decimal,
               .Percision = 2,
               .SignBit = true,
               .DisplayLabel = "吋\""});
    EXPECT_THROW(saved.Add({"CODE", 1}), platform::Error);
    saved.SetRecordFormatName("Stock");
    saved.SaveDefineToFile(Path("stock.ini"));

    LayoutDefinition loaded;
    loaded.LoadDefineFromFile(Path("stock.ini"));
    EXPECT_EQ(DescribeLayout(loaded.Layout()), DescribeLayout(saved.Layout()));
    EXPECT_EQ(DescribeLayout(loaded.Layout()).last().join(' '),
              "Stock_3 5 18-22 Currency Left #32 吋\" 2 True True");
}

TEST(CsvParser, SplitsLinesAndColumns) {
    // A trailing comma adds an empty column, but a last line of blanks adds no line. Quotes keep
    // commas and line breaks, a doubled quote gives one, and an unclosed quote runs to the end.
    const std::pair<QString, QList<QStringList>> cases[] = {
        {"A,B\r\n1,", {{"A", "B"}, {"1", ""}}},
        {"a\n\nb\r\n ", {{"a"}, {""}, {"b"}}},
        {"it's\r\n\"a,\"\"b\"\"\nc\"d,e\"f", {{"it's"}, {"a,\"b\"\ncd", "ef"}}},
        {"\"open,", {{"open,"}}},
    };
    for (const auto& [text, lines] : cases) {
        TCSVParser csv;
        csv.Parse(text);
        EXPECT_EQ(csv.Lines(), lines) << text;
    }
}

}  // namespace
}  // namespace components
