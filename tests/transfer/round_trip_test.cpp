/*
 * Runs ten kinds of transfer file through import and export and checks the stored rows, the bytes
 * and the messages. The parameterized fixture imports one hand-written line in its constructor, so
 * its tests start from one stored row, which they export again, cancel over, or try to replace
 * with bad input. The later tests build their own rows and files for special cases. The prompter
 * is shared by a test and the code it calls: answers are scripted before the call that asks, and
 * old texts are taken away where a run's messages are checked alone.
 */
#include "platform/registry.h"
#include "transfer/import/import_kinds.h"
#include "transfer/transfer_fixture.h"

namespace transfer {
namespace {

// Runs the exporters for all the kinds in the table below, so a test need not know which one
// writes its file. The first two take a single number, the others the list, so `bans` must not be
// empty.
void ExportAll(const QString& folder, const QStringList& bans) {
    ExportInvoicesAndLists({folder}, bans[0], {.zeroTax = true, .fixedAssets = true});
    ExportDeclarations({folder}, bans[0]);
    ExportZeroTaxDbText(folder, bans);
    ExportInvoiceBookText(folder, bans);
}

// One row of the parameter table: the import to call, the table it fills, a line of input, and the
// columns to compare. `expected` may name just some of the table's columns.
struct FileKind {
    QString extension;
    void (*import)(const QString&, const QStringList&);
    const char* table;
    QString line;
    SqlRow expected;
};

// The position of an entry is its test parameter, so the range at the instantiation must grow with
// this list. The lines hold fixed-width or bar-separated text, while `expected` holds the
// converted values: in the last entry 00000050 stays text with its zeros, but the closing 50
// becomes a number.
std::vector<FileKind> AllKinds() {
    return {
        {"TXT",
         ImportInvoiceFiles,
         kInvoiceTable,
         kPurchaseLine,
         {{"BAN", kBan},
          {"SELLER_BAN", "87654322"},
          {"INVO_TRACK", "AB"},
          {"INVO_B_NO", "00000001"},
          {"DATA_YYMM_X5", "11301"},
          {"SALE_AMT_N12", 1000},
          {"BUSI_TAX_N10", 50},
          {"CREDIT_DED_CD", "1"},
          {"CREATE_DATE", "1130310"}}},
        {"T03_U",
         ImportInvoiceFiles,
         kUsedVehicleTable,
         kVehicleLine,
         {{"BAN", kBan},
          {"SERIAL_NO_N7", 1},
          {"DATA_YYMM_X5", "11302"},
          {"INVO_NO", "00000009"},
          {"CAR_NO", "ABC-1234"},
          {"BUYER_AMT", 105000},
          {"PRS_AMT", 100000},
          {"OTH_VOUCH_NM", "讓渡書"}}},
        {"T09_U",
         ImportInvoiceFiles,
         kAuctionTable,
         kAuctionLine,
         {{"ITEM_NO", 1},
          {"CB_NO_3", "司執"},
          {"AUC_AMT", 21000},
          {"PRS_TAX", 1000},
          {"CERT_DATE", "1130120"}}},
        {"T02",
         ImportZeroTaxFiles,
         kZeroTaxTable,
         kZeroTaxLine,
         {{"ITEM_NO", 1},
          {"BL_YM", "11302"},
          {"INVO_YM", "11301"},
          {"INVO_NO", "00000007"},
          {"BILL_OF_SIGHT_NO", "AA  1312345678"},
          {"ZTX_S_AMT", 90000}}},
        {"T08_U",
         ImportFixedAssetFiles,
         kFixedAssetTable,
         kFixedAssetLine,
         {{"BL_YM", "11302"},
          {"INVO_YMD", "1130105"},
          {"INVO_NO", "00000001"},
          {"FIXED_ASSETS_QTY", 2},
          {"FIXED_ASSETS_AMT", 50000},
          {"FIXED_ASSETS_TAX", 2500},
          {"FIXED_ASSETS_USE", "生產用"}}},
        {"TET_U",
         ImportDeclarationFiles,
         kDeclarationTable,
         DeclarationLine(),
         {{"FLG_TMS", 1},
          {"USE_INVO_COPY_N10", 8},
          {"VEV3_TXL_S_AMT", 9},
          {"SALE_AMT_TOTAL", 47},
          {"NO_CREDIT_RATE", 72},
          {"ZSP_ACU_DTN_CREDIT", 95},
          {"SP_BK_5_TAX", -57},
          {"DECLNT_TEL", "02  2345678    123  "}}},
        {"T01",
         ImportDeductScheduleFiles,
         kDeductionTable,
         DeductionLine(),
         {{"FLG_TMS", 1},
          {"INVO_PE_TAX", 4},
          {"NO_CREDIT_RATE", 65},
          {"CS_COLL_FA_TAX", 73},
          {"SJXMP_IM_SRV_L_TAX", 98},
          {"VAT_LOSN_X9", "123412345"}}},
        {"T07",
         ImportTaxAdjustmentFiles,
         kAdjustmentTable,
         AdjustmentLine(),
         {{"DATA_BG_MM", "01"},
          {"DATA_MM", "12"},
          {"DCRD_MK", "1"},
          {"XMP_S_AMT", 200},
          {"PT_CRD_PURCHS", 23}}},
        {"D02_U",
         ImportZeroTaxDbText,
         kZeroTaxTable,
         kZeroTaxTextLine,
         {{"ITEM_NO", 1},
          {"BL_YM", "11212"},
          {"INVO_TRACK", "AB"},
          {"BUYER_NM", " Made-up Ltd "},
          {"ZTX_S_AMT", 90000},
          {"CREATE_DATE", "1121201"}}},
        {"BI",
         ImportInvoiceBookText,
         kInvoiceBookTable,
         "12345675|31|AB|00000050|00000149|0|50",
         {{"INVO_B_NO", "00000050"}, {"INVO_E_NO", "00000149"}, {"OVER_MONTH", "0"}, {"PACK_NUM", 50}}},
    };
}

class EveryKind : public TransferTest, public testing::WithParamInterface<size_t> {
protected:
    // The members declared below are initialized before this body runs, so `kind` and `name` are
    // ready here. The import meets an empty table and therefore needs no scripted answer. A
    // failure shows up in the tests, which look at the stored rows.
    EveryKind() {
        AddTrack("AB", {"31"});
        Put(name, {kind.line});
        kind.import(folder, {kBan});
    }

    // Must stay above `name`, which is built from it: members are initialized in the order of
    // their declaration. GoogleTest sets the parameter before it constructs the fixture, so
    // GetParam() works here.
    const FileKind kind = AllKinds()[GetParam()];
    // The brackets make a QString of the dot and the extension first, and the number is then
    // joined to that, as in 12345675.TXT.
    const QString name = kBan + ('.' + kind.extension);
};

TEST_P(EveryKind, ReadsAFileWrittenByHandAndWritesItAgain) {
    // Has to stop the test on a miss, because the next line takes row 0. The prompter's texts are
    // printed as the likely reason for a missing row.
    ASSERT_EQ(Rows(kind.table).size(), 1) << prompter.Texts().join('\n');
    // Select narrows the stored row to the columns named in `expected`, so the others are not
    // compared.
    EXPECT_EQ(Rows(kind.table)[0].Select(kind.expected.Names()), kind.expected);

    // The first pass exports the row read from the hand-written line; the second exports the row
    // read from the first copy. A loss that shows only after reading an exported file is thus
    // caught too. The folder names end in a slash because `copy + name` is used as the path.
    for (const QString& copy : {Path("first/"), Path("second/")}) {
        platform::MakeFolder(copy);
        ExportAll(copy, {kBan});
        EXPECT_EQ(platform::ReadFile(copy + name), Bytes({kind.line}));
        // Empties the table so that the import finds no stored row and asks nothing; no answer is
        // scripted for it.
        Period().Execute(QString("DELETE FROM ") + kind.table);
        kind.import(copy, {kBan});
    }
}

TEST_P(EveryKind, ACutLastLineLeavesTheOldRows) {
    const database::SqlRows before = Rows(kind.table);
    // A whole line comes first, so a reader that stored lines as it went would already have
    // changed the table. For the BI line of 37 characters, 37 * 2 / 3 = 24 keeps the text up to
    // the fourth bar, which leaves three fields without a value.
    Put(name, {kind.line, kind.line.left(kind.line.size() * 2 / 3)});
    prompter.TakeTexts();  // Every kind refuses it before the question, which has no answer here.
    try {
        kind.import(folder, {kBan});
    } catch (const platform::Error&) {
        // An exception is accepted from T08_U alone; for another kind it fails here. The checks
        // below run either way, so the rows must be unchanged and some message shown in both
        // cases.
        EXPECT_EQ(kind.extension, "T08_U");
    }
    EXPECT_EQ(Rows(kind.table), before);
    EXPECT_THAT(prompter.Texts(), testing::Not(IsEmpty()));
    EXPECT_FALSE(prompter.Saw("已轉入") || prompter.Saw("完成"));
}

// Escape at the question about the stored rows, or the closing of the box, gives Cancel.
TEST_P(EveryKind, ACancelAtTheQuestionChangesNothingAndIsNeverToldAsDone) {
    const database::SqlRows before = Rows(kind.table);
    prompter.TakeTexts();
    prompter.Answer(Button::Cancel);
    kind.import(folder, {kBan});
    EXPECT_EQ(Rows(kind.table), before);
    const QStringList texts = prompter.Texts();
    // Guards `first()` below, which needs a non-empty list.
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_TRUE(prompter.AskedAsDestructive(texts.first()));
    // The first text is the question itself. A later text may speak of completion only if it also
    // says that this number's file was not imported and its data is unchanged.
    for (const QString& text : texts.mid(1)) {
        if (text.contains("已轉入") || text.contains("完成")) {
            EXPECT_TRUE(text.contains(QString(kBan) + "未匯入，原有資料未變動。")) << text.toStdString();
        }
    }
}

// Compares with the dot in front, since the layout's extension includes it. The result refers to
// one of the namespace-level kinds, so its address can be kept in `misfit`. An unknown extension
// throws instead of giving a default kind.
const ImportKind& ImportKindOf(const QString& extension) {
    for (const ImportKind* kind : {&kInvoiceImport, &kUsedVehicleImport, &kAuctionImport, &kDeclarationImport,
                                   &kDeductionImport, &kAdjustmentImport, &kZeroTaxImport, &kFixedAssetImport,
                                   &kZeroTaxTextImport, &kInvoiceBookImport}) {
        if (kind->layout.Extension() == '.' + extension) {
            return *kind;
        }
    }
    throw platform::Error("No kind of import reads " + extension);
}

/// The kind whose rows `toRow` of the test makes, and the value that it then puts into a column.
struct Misfit {
    const ImportKind* kind = nullptr;
    QString column;
    database::SqlValue value;
};
// Kept at namespace level because the replacement `toRow` below captures nothing and has to find
// its kind, column and value here. The test sets `kind` once, and the other two before each
// import.
Misfit misfit;

/// One character more than the column holds, or a number one beyond its type; nothing where the type has room
/// for any number.
std::optional<database::SqlValue> TooWide(const platform::SqlColumn& column) {
    using Type = platform::SqlColumn::Type;
    // For example, a text column of size 8 gets nine characters.
    if (column.type == Type::Text) {
        return QString(column.size + 1, u'字');
    }
    // Types other than text and integer, and integers of size 18 or more, give no case.
    if (column.type != Type::Integer || column.size >= 18) {
        return std::nullopt;
    }
    // Up to size 4 the value is 32,768, one past the largest signed 16-bit integer. Sizes 5 to 17
    // get 2,147,483,648, one past the largest signed 32-bit integer.
    return column.size <= 4 ? int64_t{32'768} : int64_t{2'147'483'648};
}

// Whichever column a kind fills, and however, a value that the table cannot hold is found before the
// question, which would delete the stored row for nothing; no answer is scripted here.
TEST_P(EveryKind, AValueThatItsColumnCannotHoldIsToldWithItsLineBeforeTheQuestion) {
    const database::SqlRows before = Rows(kind.table);
    ASSERT_EQ(before.size(), 1);
    // Points at the original kind, not at the copy made next. If it pointed at the copy, the
    // replacement `toRow` would call itself without end.
    misfit.kind = &ImportKindOf(kind.extension);
    ImportKind misfitting = *misfit.kind;
    misfitting.toRow = [](const components::Record& record, RowMaker& maker) {
        // The real conversion runs first, so the row is valid but for the one column overwritten
        // afterwards. A line that gives no row is passed on as it is.
        std::optional<SqlRow> row = misfit.kind->toRow(record, maker);
        if (row) {
            row->Set(misfit.column, misfit.value);
        }
        return row;
    };
    // Taken from the table's own columns, so a column added to the table is tested without a
    // change here. A required column can give two cases, one too wide and one without a value.
    std::vector<std::pair<QString, database::SqlValue>> cases;
    for (const platform::SqlColumn& column : Period().Columns(kind.table)) {
        if (column.name == misfitting.serialColumn) {
            continue;  // The import numbers the rows itself.
        }
        if (column.name == "BAN" && misfitting.withoutBasicData) {
            continue;  // A business without basic data is refused before its row is held to the columns.
        }
        if (const std::optional<database::SqlValue> value = TooWide(column)) {
            cases.emplace_back(column.name, *value);
        }
        if (column.required) {
            cases.emplace_back(column.name, database::SqlValue());
        }
    }
    prompter.TakeTexts();
    for (const auto& [column, value] : cases) {
        misfit.column = column;
        misfit.value = value;
        // Goes straight to ImportFile, because the kind's own import function would not use the
        // altered copy.
        const ImportResult result = ImportFile(misfitting, folder, kBan);
        EXPECT_EQ(result.outcome, ImportOutcome::Refused) << column.toStdString();
        // Kinds that tell every bad line hand the messages back in the result; the others show one
        // through the prompter. Each matcher takes exactly one entry, so in the second branch a
        // question asked as well would fail the test.
        if (misfitting.tellsEveryBadLine) {
            EXPECT_THAT(result.badLines, ElementsAre(ElementsAre(Begins("行<1>欄位" + column))));
        } else {
            EXPECT_THAT(prompter.TakeTexts(), ElementsAre(Begins("第1筆資料的欄位" + column)));
        }
        // Checked inside the loop because the next case relies on the same stored row.
        EXPECT_EQ(Rows(kind.table), before) << column.toStdString();
    }
}

// The range is half-open, giving 0 to 9 for the ten entries. The extension becomes the test's
// name, where GoogleTest accepts letters, digits and underscores, so a dot must not be part of it.
INSTANTIATE_TEST_SUITE_P(Transfer, EveryKind, testing::Range<size_t>(0, 10),
                         [](const auto& info) { return AllKinds()[info.param].extension.toStdString(); });

using DeductionImport = TransferTest;

// The count of filings is a key of the table: a schedule that leaves it blank is refused before the question,
// and not by the database after it.
TEST_F(DeductionImport, AScheduleWithoutItsCountOfFilingsIsToldBeforeTheQuestion) {
    // Stores a row first, so that there would be something to ask about if the import got as far
    // as the question.
    Period().Insert(kDeductionTable, {{"BAN", kBan}, {"FLG_TMS", 1}});
    const database::SqlRows before = Rows(kDeductionTable);
    // Blanks the last digit and keeps the width, so the fields behind it stay in their places.
    Put("12345675.T01", {Replaced(DeductionLine(), "12345675113021", "1234567511302 ")});
    ImportDeductScheduleFiles(folder, {kBan});
    EXPECT_THAT(
        prompter.TakeTexts(),
        ElementsAre(
            "第1筆資料的欄位FLG_TMS不可空白，請修正後重新匯入!",
            "直接扣抵資料匯入作業結束.\r共匯入0筆資料。\r統一編號：12345675未匯入，原有資料未變動。"));
    EXPECT_EQ(Rows(kDeductionTable), before);
}

using RoundTrip = TransferTest;

TEST_F(RoundTrip, EveryShapeOfInvoiceKeepsItsPlaceAndItsBytes) {
    AddSale(kBan, 1, {{"FORMAT_CD", "32"}, {"SUMY_MK", "A"}, {"INVO_E_NO", "10000049"}});
    AddSale(kBan, 2, {{"BUYER_BAN", "87654322"}, {"SALE_AMT_N12", 999'999'999'999}});
    AddSale(kBan, 3,
            {{"FORMAT_CD", "36"},
             {"INVO_E_NO", "10000049"},
             {"OTH_VOUCH_NO", "X1"},
             {"INVO_TRACK", {}},
             {"INVO_B_NO", {}}});
    AddSale(kBan, 4, {{"FORMAT_CD", "28"}, {"BUYER_BAN", kBan}, {"CS_COLL_VAT_NO", "KX12PQ34567890"}});
    AddSale(kBan, 5, {{"FORMAT_CD", "21"}, {"BUYER_BAN", kBan}, {"SUMY_MK", "A"}, {"SUMY_COPY", 12}});
    AddSale(kBan, 6,
            {{"FORMAT_CD", "25"}, {"BUYER_BAN", kBan}, {"SELLER_BAN", {}}, {"OTH_VOUCH_NO", "BB12345678"}});
    // The same positions hold different things by format. After 11302, format 32 has the last
    // invoice number 10000049 where format 31 has the buyer 87654322. In the first line the count
    // of 12 stands as 0012 at the start of the seller's place, and the 14 characters from KX12 in
    // the third line run across the seller's and the invoice's places.
    const QByteArray expected = Bytes({
        "21123412345000000111302123456750012    AB1000000500000000010010000000005       A ",
        "2512341234500000021130212345675        BB1234567800000000010010000000005         ",
        "2812341234500000031130212345675    KX12PQ3456789000000000010010000000005         ",
        "311234123450000004113028765432212345675AB1000000299999999999910000000005         ",
        "321234123450000005113021000004912345675AB1000000100000000010010000000005       A ",
        "36123412345000000611302        12345675X1        00000000010010000000005         ",
    });
    ExportInvoicesAndLists(site, kBan, {});
    EXPECT_EQ(Get("12345675.TXT"), expected);

    // The first Yes is for the import's question about the stored rows, the second for the export
    // below, whose file is already there.
    prompter.Answer({Button::Yes, Button::Yes});
    ImportInvoiceFiles(folder, {kBan});
    // Shows which column each number landed in: 10000049 must come back as the last invoice number
    // of format 32, not as its buyer.
    EXPECT_THAT(
        Column(kInvoiceTable, "FORMAT_CD || ':' || OTH_VOUCH_NO || ':' || INVO_E_NO || ':' || SELLER_BAN"),
        ElementsAre("21:::", "25:BB12345678::", "28:::", "31:::12345675", "32::10000049:12345675",
                    "36:X1::12345675"));
    // The same bytes again show that the import kept what the export needs, including the order.
    ExportInvoicesAndLists(site, kBan, {});
    EXPECT_EQ(Get("12345675.TXT"), expected);
}

TEST_F(RoundTrip, ASummaryOfSalesWithoutInvoicesKeepsItsBuyer) {
    // Format 36 has no range of invoice numbers: where another sales summary has its last number, it has
    // its buyer.
    const QString line = "361234123450000001113028765432212345675X1        00000000010010000000005       A ";
    Put("12345675.TXT", {line});
    ImportInvoiceFiles(folder, {kBan});
    EXPECT_THAT(Column(kInvoiceTable, "BUYER_BAN || ':' || COALESCE(INVO_E_NO, '')"),
                ElementsAre("87654322:"));
    prompter.Answer(Button::Yes);  // in place of the file read
    ExportInvoicesAndLists(site, kBan, {});
    EXPECT_EQ(Get("12345675.TXT"), Bytes({line}));
}

TEST_F(RoundTrip, DeclarationsAreCheckedAndConvertedBeforeAnyRowGoes) {
    // The file's L is stored as B, as the check of HSN_CD below shows. This row is also the stored
    // one that the refusals must leave alone.
    Put("12345675.TET_U", {Replaced(DeclarationLine(), "|1|A|1|", "|1|L|1|")});
    ImportDeclarationFiles(folder, {kBan});
    const database::SqlRows before = Rows(kDeclarationTable);
    EXPECT_EQ(before.at(0).Text("HSN_CD"), "B");

    // Refused or declined, the file is named as not imported.
    const auto refused = [&](const QString& line, std::initializer_list<Button> answers,
                             const QString& text) {
        Put("12345675.TET_U", {line});
        prompter.TakeTexts();
        prompter.Answer(answers);
        ImportDeclarationFiles(folder, {kBan});
        EXPECT_TRUE(prompter.Saw(text)) << text;
        EXPECT_EQ(prompter.Texts().last(),
                  "申報書資料匯入作業結束.\r共匯入0筆資料。\r統一編號：12345675未匯入，原有資料未變動。");
        EXPECT_EQ(Rows(kDeclarationTable), before) << text;
    };
    refused(Replaced(DeclarationLine(), "123412345", "123412346"), {}, "「稅籍編號」與基本資料不一致");
    // An old file is converted, and every row checked, before the question about the stored rows.
    refused(Replaced(DeclarationLine(), "00000000010E", "000000000000"), {Button::Cancel}, "舊檔格式");
    // The letter and question mark put in place of digits cannot be converted, and the message
    // names the first record.
    refused(Replaced(DeclarationLine(), "00000000004G", "0000000000x?"), {}, "匯入第1筆");
    // The stored declaration has the key of the file's: the question offers no adding to it.
    refused(DeclarationLine(), {Button::Cancel},
            "檔案第1筆資料的BAN「12345675」、DATA_TP「3」、FLG_TMS「1」與原有資料相同，無法附加。");
}

TEST_F(RoundTrip, ARepeatedMonthOrAColumnWithoutANumberRefusesTheFile) {
    // The same line twice gives two records with one key, which is refused although the table is
    // still empty.
    Put("12345675.T07", {AdjustmentLine(), AdjustmentLine()});
    // The missing file of the first number adds no text to the list below, and the second number
    // is still handled.
    ImportTaxAdjustmentFiles(folder, {kOtherBan, kBan});  // the first one's file has gone
    Put("12345675.T01", {Replaced(DeductionLine(), "000000001A", "0000000x1A")});
    ImportDeductScheduleFiles(folder, {kBan});

    // The list is exact and in order: for either import the reason comes first and the closing
    // summary with a count of 0 follows.
    EXPECT_THAT(
        prompter.Texts(),
        ElementsAre(
            "第2筆資料的BAN「12345675」、DCRD_MK「1」、DATA_YR「112」、DATA_MM「12」與第1筆資料"
            "相同，匯入資料發生重複，請先整理好資料再執行匯入!",
            "年底調整表資料匯入作業結束.\r共匯入0筆資料。\r統一編號：12345675未匯入，原有資料未變動。",
            Has("非數值資料型態"),
            "直接扣抵資料匯入作業結束.\r共匯入0筆資料。\r統一編號：12345675未匯入，原有資料未變動。"));
    EXPECT_THAT(Rows(kAdjustmentTable), IsEmpty());
    EXPECT_THAT(Rows(kDeductionTable), IsEmpty());
}

TEST_F(RoundTrip, ADebugRunAnnouncesTheFieldsOfEachRecordOnlyOnceEvenForALargeFile) {
    // Two schedules, then lines without a business, which are left out: stored one by one, and not while
    // the file is checked.
    platform::QavRegistry().Write("DebugMode", "1");
    // Eight blanks replace the business number and the rest of the line keeps its position. With
    // the two lines put in front, the file has 2,000 lines.
    QStringList lines(1'998, QString(8, u' ') + DeductionLine().mid(8));
    // The last digit makes this filing 2, while the line put before it is filing 1, so the two
    // keys differ and are not taken for a repeat.
    lines.prepend(Replaced(DeductionLine(), "12345675113021", "12345675113022"));
    lines.prepend(DeductionLine());
    Put("12345675.T01", lines);
    ImportDeductScheduleFiles(folder, {kBan});

    const QStringList texts = prompter.Texts();
    // Field 0 is announced once per stored record. Announcing during the check as well would give
    // at least 4, and announcing the lines left out would add up to 1,998 more.
    EXPECT_EQ(texts.filter(QRegularExpression("^ 正處理直接扣抵第 0 個欄位 \\r")).size(), 2);
    // Lines without a business are not counted, and no number is named as not imported.
    EXPECT_EQ(texts.last(), "直接扣抵資料匯入作業結束.\r共匯入2筆資料。");
    EXPECT_EQ(Rows(kDeductionTable).size(), 2);
}

}  // namespace
}  // namespace transfer
