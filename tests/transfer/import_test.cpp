#include <QRegularExpression>
#include <csignal>
#include <limits>
#include <thread>

#include "common/layouts/invoice.h"
#include "common/work_period.h"
#include "database/index_rebuild.h"
#include "database/upgrade.h"
#include "platform/encoding.h"
#include "support/tools.h"
#include "transfer/import/basic_data_import.h"
#include "transfer/import/import_kinds.h"
#include "transfer/media_files.h"
#include "transfer/transfer_fixture.h"

namespace transfer {
namespace {

bool HasLoadTables(database::SqlConnection& db) {
    return db.Exists("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME STARTING WITH 'QAV_LOAD_'");
}

class Import : public TransferTest {
protected:
    /// The stored file of `lines`, made by `ManyPurchases`, again with a letter in the amount of `record`:
    /// the import names the record and leaves the rows and their counts as they were.
    void ExpectABadAmountUndoesTheImport(QStringList lines, int record) {
        const database::SqlRows before = Rows(kInvoiceTable);
        const QString amount = QString("%1").arg(record, 12, 10, QChar('0'));
        lines[record - 1] = Replaced(lines[record - 1], amount, amount.chopped(1) + 'O');
        Put("12345675.TXT", lines);
        prompter.TakeTexts();
        ImportInvoiceFiles(folder, {kBan});  // refused before the question, which has no answer
        EXPECT_THAT(prompter.TakeTexts(), ElementsAre(Has(QString("匯入第%1筆").arg(record)),
                                                      "進銷項資料匯入作業結束.\r共匯入0筆資料。"));
        EXPECT_EQ(Rows(kInvoiceTable), before);
        EXPECT_FALSE(HasLoadTables(Period()));
        EXPECT_THAT(support::WrongRowCounts(Period()), IsEmpty());
    }
};

QString OfOther(const QString& line) {
    return Replaced(line, kBan, kOtherBan);
}

/// The invoice import, in a program that is killed as it stores record `kRecord`, after the check of the
/// whole file.
template <int kRecord>
ImportKind KilledWhileStoring() {
    ImportKind deadly = kInvoiceImport;
    deadly.toRow = [](const components::Record& record, RowMaker& maker) {
        if (!maker.checking && maker.recordNumber == kRecord) {
            std::raise(SIGKILL);
        }
        return kInvoiceImport.toRow(record, maker);
    };
    return deadly;
}

int64_t InactiveIndexes(database::SqlConnection& db) {
    return db.Scalar("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_INACTIVE = 1").Int();
}

TEST_F(Import, ABadLastInvoiceIsToldBeforeTheQuestionAndLeavesTheOldRows) {
    AddSale(kBan, 1);
    const database::SqlRows before = Rows(kInvoiceTable);
    const std::pair<QString, QString> faults[] = {
        {Replaced(kPurchaseLine, "000000001000", "00000000100O"), "匯入第2筆"},
        {Replaced(kPurchaseLine, "123412345", "123412346"), "「稅籍編號」與基本資料不一致"},
        {OfOther(kPurchaseLine), "第2筆資料\r\n媒體檔統編: {12345675 }"},
        {"4" + kPurchaseLine.mid(1), "格式代號"},
    };
    for (const auto& [line, text] : faults) {
        Put("12345675.txt", {kPurchaseLine, line});
        ImportInvoiceFiles(folder, {kBan});
        EXPECT_THAT(prompter.TakeTexts(), ElementsAre(Has(text), "進銷項資料匯入作業結束.\r共匯入0筆資料。"));
        EXPECT_EQ(Rows(kInvoiceTable), before);
        EXPECT_THAT(support::WrongRowCounts(Period()), IsEmpty());
    }
}

TEST_F(Import, KillingTheProgramHalfWayLeavesTheOldRows) {
    // The death test runs this body again in a new process, which must work on the first one's database.
    constexpr char kVariable[] = "QAV_TEST_SHARED_DATABASE";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    AddSale(kBan, 1);
    const database::SqlRows before = Rows(kInvoiceTable);
    const QString shared = qEnvironmentVariable(kVariable, common::gPeriodDbFile);
    qputenv(kVariable, shared.toUtf8());
    Period().Close();
    const auto importAndDie = [&] {
        Period().Open(shared);
        Put("12345675.TXT", {kPurchaseLine, kPurchaseLine, kPurchaseLine});
        const ImportKind deadly = KilledWhileStoring<3>();
        prompter.Answer(Button::Yes);
        ImportFile(deadly, folder, kBan);
    };
    EXPECT_EXIT(importAndDie(), testing::KilledBySignal(SIGKILL), "");
    qunsetenv(kVariable);
    Period().Open(shared);
    EXPECT_EQ(Rows(kInvoiceTable), before);
    // The load was larger than the table, so it had switched the indexes off; opening switches them on.
    EXPECT_GT(InactiveIndexes(Period()), 0);
    database::UpgradeDatabases();
    EXPECT_EQ(InactiveIndexes(Period()), 0);
}

TEST_F(Import, TheNextStartAloneWithTheDatabaseDropsTheScratchTableOfALargeImportThatWasKilled) {
    constexpr char kVariable[] = "QAV_TEST_SHARED_DATABASE";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const QString shared = qEnvironmentVariable(kVariable, common::gPeriodDbFile);
    qputenv(kVariable, shared.toUtf8());
    Period().Close();
    const auto importAndDie = [&] {
        Period().Open(shared);
        Put("12345675.TXT", ManyPurchases(3'000));
        const ImportKind deadly = KilledWhileStoring<2'000>();
        ImportFile(deadly, folder, kBan);
    };
    EXPECT_EXIT(importAndDie(), testing::KilledBySignal(SIGKILL), "");
    qunsetenv(kVariable);
    Period().Open(shared);
    ASSERT_TRUE(HasLoadTables(Period()));
    {
        const database::SqlConnection other(shared);  // which may be in the middle of an import of its own
        database::UpgradeDatabases();
        EXPECT_TRUE(HasLoadTables(Period()));
    }
    database::UpgradeDatabases();
    EXPECT_FALSE(HasLoadTables(Period()));
}

TEST_F(Import, AReplaceCollectsTheRowsThatItDeletedBeforeItEnds) {
    for (int serial = 1; serial <= 3; ++serial) {
        AddSale(kBan, serial);
    }
    Put("12345675.TXT", {kPurchaseLine, kPurchaseLine});
    prompter.Answer(Button::Yes);
    ImportInvoiceFiles(folder, {kBan});
    EXPECT_EQ(Period()
                  .Scalar("SELECT SUM(S.MON$RECORD_EXPUNGES) FROM MON$ATTACHMENTS A JOIN MON$RECORD_STATS S"
                          " ON S.MON$STAT_ID = A.MON$STAT_ID WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION")
                  .Int(),
              3);
    EXPECT_EQ(Rows(kInvoiceTable).size(), 2U);
}

TEST_F(Import, ALoadLargerThanTheTableBuildsTheIndexesOnceAndAlwaysLeavesThemOn) {
    static int64_t inactiveWhileLoading = 0;
    ImportKind watched = kInvoiceImport;
    watched.toRow = [](const components::Record& record, RowMaker& maker) {
        if (!maker.checking && maker.recordNumber == 1) {
            inactiveWhileLoading = InactiveIndexes(database::dmQAV().dbQavWin);
        }
        return kInvoiceImport.toRow(record, maker);
    };
    const QString bad = Replaced(kPurchaseLine, "000000001000", "00000000100O");
    struct Case {
        int rowsBefore;
        bool otherProgram;
        QString lastLine;
        bool pauses;
    } cases[] = {
        {1, false, kPurchaseLine, true},
        {1, false, bad, false},  // refused before the store begins
        {4, false, kPurchaseLine, false},
        {1, true, kPurchaseLine, false},
    };
    for (const Case& test : cases) {
        inactiveWhileLoading = 0;
        Period().Execute("DELETE FROM QAVDB1_BUYSALE");
        for (int serial = 1; serial <= test.rowsBefore; ++serial) {
            AddSale(kBan, serial);
        }
        const database::SqlRows before = Rows(kInvoiceTable);
        std::optional<database::SqlConnection> other;
        if (test.otherProgram) {
            other.emplace(common::gPeriodDbFile).Scalar("SELECT COUNT(*) FROM QAVDB1_BUYSALE");
        }
        Put("12345675.TXT", {kPurchaseLine, kPurchaseLine, test.lastLine});
        if (test.lastLine == kPurchaseLine) {
            prompter.Answer(Button::Yes);
        }
        try {
            ImportFile(watched, folder, kBan);
        } catch (const platform::Error&) {
            EXPECT_NE(test.lastLine, kPurchaseLine);
        }
        prompter.TakeTexts();
        EXPECT_EQ(inactiveWhileLoading > 0, test.pauses) << test.rowsBefore << test.otherProgram;
        EXPECT_EQ(InactiveIndexes(Period()), 0);
        if (test.lastLine == kPurchaseLine) {
            EXPECT_THAT(Column(kInvoiceTable, "SERIAL_NO_N7 || SALE_AMT_N12"),
                        ElementsAre("11000", "21000", "31000"));
        } else {
            EXPECT_EQ(Rows(kInvoiceTable), before);
        }
        EXPECT_THAT(support::WrongRowCounts(Period()), IsEmpty());
    }
}

TEST_F(Import, ALargeFileIsStoredInBulkAsRowByRowAndItsBadLineIsToldAsEver) {
    constexpr int kLines = 3'000;
    constexpr int kAmountAsText = 2'900;
    QStringList lines = ManyPurchases(kLines);
    Put("12345675.TXT", lines);
    // Each pass over the records starts at the first; a bulk load that fails is done again row by row. Only
    // a bulk load makes its rows on another thread.
    static int passes = 0;
    static const std::thread::id mainThread = std::this_thread::get_id();
    static bool inBulk = false;
    const auto counted = [](const components::Record& record, RowMaker& maker) {
        if (!maker.checking && maker.recordNumber == 1) {
            ++passes;
            inBulk = std::this_thread::get_id() != mainThread;
        }
        std::optional<SqlRow> row = kInvoiceImport.toRow(record, maker);
        if (maker.recordNumber == kAmountAsText && passes > 1) {
            row->Set("SALE_AMT_N12", row->Text("SALE_AMT_N12"));  // what only an INSERT converts
        }
        return row;
    };
    ImportKind watched = kInvoiceImport;
    watched.toRow = counted;
    ImportFile(watched, folder, kBan);
    EXPECT_EQ(passes, 1);
    EXPECT_TRUE(inBulk);
    const database::SqlRows bulkRows = Rows(kInvoiceTable);
    ASSERT_EQ(std::ssize(bulkRows), kLines);
    EXPECT_THAT(support::WrongRowCounts(Period()), IsEmpty());

    // Stored row by row, the rows are the same; so is the one whose value the engine converted.
    prompter.Answer(Button::Yes);
    ImportFile(watched, folder, kBan);
    EXPECT_EQ(passes, 3);
    EXPECT_FALSE(inBulk);
    EXPECT_EQ(Rows(kInvoiceTable), bulkRows);

    ExpectABadAmountUndoesTheImport(lines, kLines - 1);
}

TEST_F(Import, AFileOfSeveralPartsIsStoredWholeAndALateBadLineUndoesEveryPart) {
    constexpr int kLines = 50'002;  // three parts, the next made while one is stored
    QStringList lines = ManyPurchases(kLines);
    Put("12345675.TXT", lines);
    ImportInvoiceFiles(folder, {kBan});
    const database::SqlRows stored = Rows(kInvoiceTable);
    ASSERT_EQ(std::ssize(stored), kLines);
    EXPECT_EQ(stored.back().Int("SERIAL_NO_N7"), kLines);
    EXPECT_EQ(stored.back().Text("INVO_B_NO"), QString("%1").arg(kLines, 8, 10, QChar('0')));
    EXPECT_THAT(support::WrongRowCounts(Period()), IsEmpty());

    ExpectABadAmountUndoesTheImport(lines, kLines - 1);
}

TEST_F(Import, AHeadOfficeReplacesItsBranchOnlyWhenEveryAnswerIsYes) {
    Main().Execute("UPDATE QAVDB1_APPLYER SET PS_TO_HEAD_MK = 'Y'");
    AddBranch(kBan, kOtherBan, support::kLosn);
    AddSale(kBan, 1);
    AddSale(kOtherBan, 1);
    const QString blankAmount = Replaced(kPurchaseLine, "000000001000", QString(12, ' '));
    Put("12345675.TXT", {"00 heading", kPurchaseLine.trimmed(), OfOther(blankAmount), ""});
    const char* summary = "BAN || ':' || SERIAL_NO_N7 || ':' || SALE_AMT_N12";

    prompter.Answer({Button::Yes, Button::No});
    ImportInvoiceFiles(folder, {kBan});
    EXPECT_THAT(Column(kInvoiceTable, summary), ElementsAre("12345675:1:100", kOtherBan + ":1:100"));
    EXPECT_THAT(support::WrongRowCounts(Period()), IsEmpty());

    prompter.Answer({Button::Yes, Button::Yes});
    ImportInvoiceFiles(folder, {kBan});
    EXPECT_THAT(Column(kInvoiceTable, summary), ElementsAre("12345675:1:1000", kOtherBan + ":2:0"));
    EXPECT_THAT(support::WrongRowCounts(Period()), IsEmpty());
}

TEST_F(Import, OneBusinessesYesDoesNotReplaceAnothersVehicles) {
    AddBusiness(kOtherBan);
    AddSale(kBan, 1);
    for (const QString& ban : {QString(kBan), kOtherBan}) {
        Period().Insert(kUsedVehicleTable, {{"BAN", ban}, {"SERIAL_NO_N7", 1}, {"CAR_NO", "OLD-1"}});
        Put(ban + ".TXT", {});
        Put(ban + ".T03_U", {Replaced(kVehicleLine, kBan, ban)});
    }
    prompter.Answer({Button::Yes, Button::No});
    ImportInvoiceFiles(folder, {kBan, kOtherBan});
    EXPECT_THAT(Column(kUsedVehicleTable, "BAN || CAR_NO"),
                ElementsAre("12345675ABC-1234", kOtherBan + "OLD-1"));
}

TEST_F(Import, AnOldVehicleFileIsConvertedInMemoryAndABadFileIsToldOnceAndDoesNotStopTheRun) {
    QStringList fields = kVehicleLine.split('|').first(18);
    fields[0] = "S";
    fields[6] = fields[6].leftJustified(10);
    fields[17] = fields[17].leftJustified(20);
    AddBusiness(kOtherBan);
    Put(kOtherBan + ".T03_U", {});
    Put(kOtherBan + ".T09_U", {"too|few"});
    Put("12345675.T03_U", {fields.join("")});
    Put("12345675.T09_U", {kAuctionLine, Replaced(kAuctionLine, "00000000001000", "0000000000100x")});
    ImportInvoiceFiles(folder, {kOtherBan, kBan});

    EXPECT_THAT(prompter.Texts(), ElementsAre(Has("中沒有任何資料"), Has("欄位數量不正確"), Has("舊版格式"),
                                              "第 2 筆資料的得扣抵進項稅額有誤，請修正後重新匯入!",
                                              "進銷項資料匯入作業結束.\r共匯入1筆資料。"));
    EXPECT_THAT(Column(kUsedVehicleTable, "HSN_CD || CAR_NO || CAR_TYPE"), ElementsAre("EABC-12341"));
    EXPECT_EQ(Get("12345675.T03_U"), Bytes({fields.join("")}));
    EXPECT_THAT(Rows(kAuctionTable), IsEmpty());
}

TEST_F(Import, AFileThatIsNoUtf8TextIsToldSoWithAdviceThatFitsItsForm) {
    const std::pair<const char*, QByteArray> contents[] = {
        {"UTF-16", QByteArray("\xff\xfe") + QByteArray(reinterpret_cast<const char*>(kPurchaseLine.utf16()),
                                                       kPurchaseLine.size() * 2)},
        {"Big5", platform::ToCp950("21虛構" + kPurchaseLine)},
        {"binary", QByteArray::fromHex("00ff10fe7f80")},
    };
    const auto encodingFault = [](const char* name, bool pipes) {
        const testing::Matcher<QString> advice =
            pipes ? testing::Matcher<QString>(Has("pipe")) : testing::Not(Has("pipe"));
        return testing::AllOf(Begins("檔案編碼錯誤，無法讀取\r0: "), Has(name), Has("不是UTF-8編碼"),
                              Has("請確認"), advice);
    };
    for (const auto& [kind, content] : contents) {
        SCOPED_TRACE(kind);
        platform::WriteFile(folder + "12345675.TXT", content);          // fixed-width
        platform::WriteFile(folder + "12345675.T03_U", content);        // "|"-separated, read first as lines
        platform::WriteFile(folder + "QAVDBT_APPLYER.DXT_U", content);  // the same
        const database::SqlRows before = Rows(kInvoiceTable);
        ImportInvoiceFiles(folder, {kBan});
        ImportApplicants(folder);
        const QStringList texts = prompter.TakeTexts();
        EXPECT_THAT(texts, ElementsAre(encodingFault(".TXT", false), encodingFault(".T03_U", true),
                                       "進銷項資料匯入作業結束.\r共匯入0筆資料。",
                                       encodingFault("QAVDBT_APPLYER", true)));
        EXPECT_FALSE(texts.join("").contains("不明原因"));
        EXPECT_EQ(Rows(kInvoiceTable), before);
    }
}

TEST_F(Import, ListsOfTwoBusinessesArriveAndAreAddedToStoredRowsOnlyByChoice) {
    AddBusiness(kOtherBan);
    Put("12345675.T02", {kZeroTaxLine});
    Put(kOtherBan + ".T02", {Replaced(OfOther(kZeroTaxLine), "11302", "11212")});
    ImportZeroTaxFiles(folder, {kBan, kOtherBan});
    EXPECT_THAT(prompter.TakeTexts(),
                ElementsAre("資料已轉入！\r共匯入2筆資料。\r統一編號：12345675現有1筆資料。"
                            "\r統一編號：20000002現有1筆資料。"));

    // No is the button that adds; Cancel, which Enter and Escape give, keeps all as it was.
    prompter.Answer({Button::No, Button::Yes});
    ImportZeroTaxFiles(folder, {kBan, kOtherBan});
    EXPECT_THAT(prompter.TakeTexts(),
                ElementsAre(Has("「附加」"), Has("是否覆蓋"),
                            "資料已轉入！\r共匯入2筆資料。\r統一編號：12345675現有2筆資料。"
                            "\r統一編號：20000002現有1筆資料。"));
    prompter.Answer({Button::Cancel, Button::Cancel});
    ImportZeroTaxFiles(folder, {kBan, kOtherBan});
    EXPECT_THAT(
        prompter.TakeTexts(),
        ElementsAre(Has("是否覆蓋"), Has("是否覆蓋"),
                    "零稅率資料匯入作業結束.\r共匯入0筆資料。\r統一編號：12345675未匯入，原有資料未變動。"
                    "\r統一編號：20000002未匯入，原有資料未變動。"));
    EXPECT_THAT(Column(kZeroTaxTable, "BAN || ':' || ITEM_NO || ':' || BL_YM"),
                ElementsAre("12345675:1:11302", "12345675:2:11302", kOtherBan + ":1:11302"));
    EXPECT_THAT(support::WrongRowCounts(Period()), IsEmpty());
}

// A business that is declined, that has nothing to store, or whose file stops the run leaves the others'
// outcome told all the same.
TEST_F(Import, TheClosingMessageOfListsTellsOfEveryBusinessOnceAnyIsStored) {
    const QString third = support::MadeUpBan(3);
    AddBusiness(kOtherBan);
    AddBusiness(third);
    Put("12345675.T02", {kZeroTaxLine});
    ImportZeroTaxFiles(folder, {kBan});
    const database::SqlRows before = Rows(kZeroTaxTable);
    prompter.TakeTexts();

    Put(kOtherBan + ".T02", {OfOther(kZeroTaxLine)});
    Put(third + ".T02", {});
    prompter.Answer(Button::Cancel);
    ImportZeroTaxFiles(folder, {kBan, kOtherBan, third});
    EXPECT_THAT(prompter.TakeTexts(),
                ElementsAre(Has("是否覆蓋"), Has("中沒有任何資料"),
                            "資料已轉入！\r共匯入1筆資料。\r統一編號：12345675未匯入，原有資料未變動。"
                            "\r統一編號：20000002現有1筆資料。\r統一編號：" +
                                third + "未匯入，原有資料未變動。"));

    Period().Execute("DELETE FROM QAVDB1_ZTX_S_AMT WHERE BAN <> ?", {kBan});
    Put(kOtherBan + ".T02", {OfOther(kZeroTaxLine).chopped(1)});
    Put(third + ".T02", {Replaced(kZeroTaxLine, kBan, third)});
    prompter.Answer(Button::Yes);
    ImportZeroTaxFiles(folder, {kBan, kOtherBan, third});
    EXPECT_THAT(prompter.TakeTexts(),
                ElementsAre(Has("是否覆蓋"), Has("長度"), Has("資料長度錯誤"),
                            "資料已轉入！\r共匯入1筆資料。\r統一編號：12345675現有1筆資料。"
                            "\r統一編號：20000002未匯入，原有資料未變動。\r統一編號：" +
                                third + "未匯入，原有資料未變動。"));
    EXPECT_EQ(Rows(kZeroTaxTable).size(), before.size());
    EXPECT_THAT(support::WrongRowCounts(Period()), IsEmpty());
}

// A business that a line names needs basic data where the file's own does, and is refused before any
// question as the file's would be.
TEST_F(Import, ALineOfABusinessWithoutBasicDataRefusesTheFileWhereTheFilesOwnWouldBe) {
    Period().Insert(kFixedAssetTable, {{"BAN", kBan}, {"ITEM_NO", 1}});
    const database::SqlRows before = Rows(kFixedAssetTable);
    Put("12345675.T08_U", {kFixedAssetLine, OfOther(kFixedAssetLine)});
    ImportFixedAssetFiles(folder, {kBan});  // no answer is scripted
    EXPECT_THAT(
        prompter.TakeTexts(),
        ElementsAre(
            "固定資產退稅資料匯入作業結束.\r共匯入0筆資料。\r統一編號：12345675未匯入，原有資料未變動。"
            "原因：第2筆資料\r\n統編：20000002\r\n營業人基本資料檔找不到此營業人資料,"
            "請先設定好基本資料再執行固定資產退稅資料匯入功能 !!"));
    EXPECT_EQ(Rows(kFixedAssetTable), before);

    Put("12345675.D02_U", {kZeroTaxTextLine, OfOther(kZeroTaxTextLine)});
    ImportZeroTaxDbText(folder, {kBan});
    EXPECT_THAT(prompter.TakeTexts(),
                ElementsAre("零稅率DB文字檔資料，轉入資料庫作業完成.\r共匯入2筆資料。"
                            "\r統一編號：12345675現有1筆資料。\r統一編號：20000002現有1筆資料。"));
}

// The business in a file's name is asked about and replaced only where the file carries rows of it.
TEST_F(Import, AFileWithoutARowOfItsOwnBusinessLeavesThatBusinesssRows) {
    AddBusiness(kOtherBan);
    Period().Insert(kFixedAssetTable, {{"BAN", kBan}, {"ITEM_NO", 1}});
    Period().Insert(kFixedAssetTable, {{"BAN", kOtherBan}, {"ITEM_NO", 1}});
    Put("12345675.T08_U", {OfOther(kFixedAssetLine)});
    prompter.Answer(Button::Yes);
    ImportFixedAssetFiles(folder, {kBan});
    EXPECT_THAT(prompter.TakeTexts(),
                ElementsAre(Has("統一編號：20000002資料重複"),
                            "資料已轉入！\r共匯入1筆資料。\r統一編號：20000002現有1筆資料。"));
    EXPECT_THAT(Column(kFixedAssetTable, "BAN || ':' || ITEM_NO || ':' || COALESCE(FIXED_ASSETS_NM, '')"),
                ElementsAre("12345675:1:", kOtherBan + ":1:車床"));
}

// The closing message tells what a business holds once any file has changed its rows, and that its own file
// was not imported, whichever came first.
TEST_F(Import, TheClosingMessageTellsOfABusinessThatAnotherFileChangedAndOfItsOwnFileLeftOut) {
    AddBusiness(kOtherBan);
    const QString bothHeld =
        "\r統一編號：12345675現有1筆資料。\r統一編號：20000002的檔案未匯入，現有2筆資料。";
    const struct {
        void (*run)(const QString&, const QStringList&);
        QString extension;
        QString line;
        QStringList bans;
        std::initializer_list<Button> answers;
        QString closing;
    } cases[] = {
        {ImportZeroTaxFiles,
         ".T02",
         kZeroTaxLine,
         {kBan, kOtherBan},
         {Button::No, Button::Cancel},
         "資料已轉入！\r共匯入2筆資料。" + bothHeld},
        {ImportZeroTaxFiles,
         ".T02",
         kZeroTaxLine,
         {kOtherBan, kBan},
         {Button::Cancel, Button::No},
         "資料已轉入！\r共匯入2筆資料。\r統一編號：20000002的檔案未匯入，現有2筆資料。"
         "\r統一編號：12345675現有1筆資料。"},
        {ImportZeroTaxDbText,
         ".D02_U",
         kZeroTaxTextLine,
         {kBan, kOtherBan},
         {Button::Yes, Button::No},
         "零稅率DB文字檔資料，轉入資料庫作業完成.\r共匯入2筆資料。\r統一編號：12345675現有1筆資料。"
         "\r統一編號：20000002的檔案未匯入，現有1筆資料。"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.bans.join(",").toStdString() + test.extension.toStdString());
        Period().Execute("DELETE FROM QAVDB1_ZTX_S_AMT");
        Period().Insert(kZeroTaxTable, {{"BAN", kOtherBan}, {"ITEM_NO", 1}});
        Put(kBan + test.extension, {test.line, OfOther(test.line)});
        Put(kOtherBan + test.extension, {OfOther(test.line)});
        prompter.Answer(test.answers);
        test.run(folder, test.bans);
        EXPECT_THAT(prompter.TakeTexts(), ElementsAre(Has("統一編號：20000002資料重複"),
                                                      Has("統一編號：20000002資料重複"), test.closing));
        EXPECT_THAT(support::WrongRowCounts(Period()), IsEmpty());
    }
    EXPECT_THAT(Column(kZeroTaxTable, "BAN || ':' || ITEM_NO"), ElementsAre("12345675:1", kOtherBan + ":1"));
}

TEST_F(Import, FixedAssetsTellTheirVouchersApartAndRefuseImpossibleFigures) {
    const auto voucher = [](const QString& number) {
        return Replaced(kFixedAssetLine, "AB00000001", number);
    };
    Put("12345675.T08_U", {kFixedAssetLine, voucher("ab00000001"), voucher("KX12PQ34567890")});
    ImportFixedAssetFiles(folder, {kBan});

    for (const QString& bad : {Replaced(kFixedAssetLine, "000000000002", "0000000001.5"),
                               Replaced(kFixedAssetLine, "5000{", "5000}")}) {
        Put("12345675.T08_U", {kFixedAssetLine, bad});
        prompter.TakeTexts();
        ImportFixedAssetFiles(folder, {kBan});  // refused before the question, which has no answer
        EXPECT_THAT(prompter.Texts(), ElementsAre(Has("未匯入，原有資料未變動。原因：匯入第2筆")));
    }
    EXPECT_THAT(
        Column(kFixedAssetTable, "ITEM_NO || ':' || INVO_NO || ':' || OTH_VOUCH_NO || ':' || CS_COLL_VAT_NO"),
        ElementsAre("1:00000001::", "2::ab00000001:", "3:::KX12PQ34567890"));
}

TEST_F(Import, InvoiceBooksAreCheckedLineByLineAndAFileWithABadLineChangesNothing) {
    AddTrack("AB", {"31"});
    const auto book = [](const QString& ban, const QString& first, const QString& last) {
        return SqlRow{{"BAN", ban},        {"FORMAT_CD", "31"}, {"INVO_TRACK", "AB"}, {"INVO_B_NO", first},
                      {"INVO_E_NO", last}, {"OVER_MONTH", "0"}, {"PACK_NUM", 50}};
    };
    Period().Insert(kInvoiceBookTable, book(kBan, "00000600", "00000649"));
    Period().Insert(kInvoiceBookTable, book(kOtherBan, "00000700", "00000749"));
    const QStringList good = {"12345675|31|AB|00000050|00000149|0|50",
                              "12345675|31|AB|00000220|00000249|2|50",
                              "12345675|31|AB|00000301|00000307|1|50",
                              "12345675|31|AB|00000600|00000649|0|50"};  // as stored, for this business
    const std::pair<QString, QStringList> cases[] = {
        {"87654322|33|ZZ|1|2|9|0", {"統一編號：87654322，匯入內容不符。"}},
        {"12345675|33|AB|00000400|00000449|0|50",
         {"格式代號僅可使用31,32,35,37。", "發票字軌不存在，請確認內容後再進行匯入。"}},
        {"12345675|31|AB|400|00000449|0|50", {"發票起號錯誤。"}},
        {"12345675|31|AB|00000400|0000044x|0|50", {"發票迄號錯誤。"}},
        {"12345675|31|AB|00000400|00000400|1|50", {"發票訖號不可以小於起號。"}},
        {"12345675|31|AB|00000400|00000449|3|50", {"跨月使用錯誤。"}},
        {"12345675|31|AB|00000400|00000449|0|0", {"裝訂數量錯誤。"}},
        {"12345675|31|AB|00000451|00000550|0|50", {"發票訖號範圍輸入有誤。"}},
        {"12345675|31|AB|00000400|00000449|2|50", {"發票訖號範圍輸入有誤。"}},
        {"12345675|31|AB|00000050|00000099|0|50", {"此字軌及發票起號已經登錄。"}},  // by the first line
        {"12345675|31|AB|00000700|00000749|0|50", {"此字軌及發票起號已經登錄。"}},  // by another business
    };
    QStringList lines = good;
    std::vector<QStringList> expected;
    for (const auto& [line, faults] : cases) {
        lines << line;
        expected.push_back(QStringList(faults).replaceInStrings(QRegularExpression("^"),
                                                                QString("行<%1>").arg(lines.size())));
    }
    const database::SqlRows before = Rows(kInvoiceBookTable);
    Put("12345675.BI", lines);
    // Refused before the question, which has no answer here.
    EXPECT_EQ(ImportFile(kInvoiceBookImport, folder, kBan).badLines, expected);
    ImportInvoiceBookText(folder, {kBan, kOtherBan});
    EXPECT_THAT(
        prompter.TakeTexts(),
        ElementsAre("轉檔資料庫寫入成功筆數:0    錯誤筆數:11\r檔案中有錯誤資料，未匯入，原有資料未變動。",
                    Has("營業人基本資料不存在")));
    EXPECT_EQ(prompter.shownFiles.size(), 1);
    EXPECT_EQ(Rows(kInvoiceBookTable), before);

    Put("12345675.BI", good);
    prompter.Answer(Button::No);
    ImportInvoiceBookText(folder, {kBan});
    EXPECT_EQ(Rows(kInvoiceBookTable), before);
    prompter.Answer(Button::Yes);
    ImportInvoiceBookText(folder, {kBan});
    EXPECT_TRUE(prompter.AskedAsDestructive("是否覆蓋"));
    EXPECT_THAT(
        prompter.Texts(),
        ElementsAre(
            Has("是否覆蓋"),
            "營業人購買發票DB文字檔資料，轉入資料庫作業完成.\r統一編號：12345675未匯入，原有資料未變動。",
            Has("是否覆蓋"), "轉檔資料庫寫入成功筆數:4", "營業人購買發票DB文字檔資料，轉入資料庫作業完成."));
    EXPECT_THAT(Column(kInvoiceBookTable, "BAN || INVO_B_NO"),
                ElementsAre("1234567500000050", "1234567500000220", "1234567500000301", "1234567500000600",
                            kOtherBan + "00000700"));
    EXPECT_THAT(support::WrongRowCounts(Period()), IsEmpty());

    // A file that fails beside one that is stored: both are told.
    AddBusiness(kOtherBan);
    Put("12345675.BI", {"12345675|31|AB|00000400|00000449|3|50"});
    Put(kOtherBan + ".BI", {OfOther("12345675|31|AB|00000800|00000849|0|50")});
    prompter.TakeTexts();
    prompter.Answer(Button::Yes);
    ImportInvoiceBookText(folder, {kBan, kOtherBan});
    EXPECT_THAT(
        prompter.TakeTexts(),
        ElementsAre(
            Has("錯誤筆數:1"), Has("是否覆蓋"), "轉檔資料庫寫入成功筆數:1",
            "營業人購買發票DB文字檔資料，轉入資料庫作業完成.\r統一編號：12345675未匯入，原有資料未變動。"));
}

// Whatever the check before the question lets pass, the database stores; whatever it refuses, the database
// would refuse only after the question.
TEST_F(Import, TheCheckOfAValueAgreesWithTheDatabase) {
    Period().Execute(
        "CREATE TABLE QAV_FIT (T VARCHAR(4), S SMALLINT, I INTEGER, N NUMERIC(18, 0), R INTEGER NOT NULL)");
    const RowMaker maker(common::kInvoiceLayout, Period().Columns("QAV_FIT"), kBan, {kBan});
    const std::pair<const char*, database::SqlValue> values[] = {
        {"T", "abcd"},
        {"T", "abcd   "},  // blanks beyond the width are cut
        {"T", "abcd \t"},
        {"T", "abcde"},
        {"T", "字字字字"},  // characters, not bytes
        {"T", "字字字字字"},
        {"T", "𠀀𠀀𠀀𠀀"},  // nor units of UTF-16
        {"T", "𠀀𠀀𠀀𠀀𠀀"},
        {"T", 1234},
        {"T", 12345},
        {"S", 32767},
        {"S", -32769},
        {"I", 2'147'483'647},
        {"I", int64_t{2'147'483'648}},
        {"I", int64_t{-2'147'483'648}},
        {"I", int64_t{-2'147'483'649}},
        {"N", std::numeric_limits<int64_t>::max()},
        {"R", database::SqlValue()},
    };
    for (const auto& [column, value] : values) {
        SqlRow row{{"R", 0}};
        row.Set(column, value);
        bool stored = true;
        try {
            Period().Insert("QAV_FIT", row);
        } catch (const platform::SqlError&) {
            stored = false;
        }
        EXPECT_EQ(maker.MisfitOf(row).isEmpty(), stored) << column << " " << value.Text().toStdString();
    }
}

// Its customs number, P_FIELD2 and P_FIELD3 together, comes to 18 characters where 14 are stored. A large
// file would be stored in bulk, and is checked as a small one. The column is named as the screens name it.
TEST_F(Import, ACustomsNumberTooLongForItsColumnIsToldWithItsLineBeforeTheQuestion) {
    const QString customs =
        "28123412345000000111302123456751234567512AB123456000000010000100000005001" + QString(8, ' ');
    AddSale(kBan, 1);
    const database::SqlRows before = Rows(kInvoiceTable);
    for (const int lines : {1, 3'000}) {
        Put("12345675.TXT", ManyPurchases(lines - 1) << customs);
        ImportInvoiceFiles(folder, {kBan});
        EXPECT_THAT(prompter.TakeTexts(),
                    ElementsAre(QString("第%1筆資料的欄位CS_COLL_VAT_NO（海關代徵營業稅繳納證號碼）"
                                        "「1234567512AB123456」有18個字，"
                                        "超過資料庫所能存的14個字，請修正後重新匯入!")
                                    .arg(lines),
                                "進銷項資料匯入作業結束.\r共匯入0筆資料。"));
        EXPECT_EQ(Rows(kInvoiceTable), before);
        EXPECT_FALSE(HasLoadTables(Period()));
    }

    // A declaration's count of invoices has ten digits, where the column holds nine.
    Put("12345675.TET_U", {Replaced(DeclarationLine(), "|0000000008|", "|9999999999|")});
    ImportDeclarationFiles(folder, {kBan});
    EXPECT_THAT(
        prompter.TakeTexts(),
        ElementsAre("第1筆資料的欄位USE_INVO_COPY_N10（使用發票份數）的數值9999999999超過資料庫所能存"
                    "的範圍，請修正後重新匯入!",
                    "申報書資料匯入作業結束.\r共匯入0筆資料。\r統一編號：12345675未匯入，原有資料未變動。"));
}

// A Yes to the question would delete the stored rows and put nothing in their place; no answer is scripted,
// so a question fails the test.
TEST_F(Import, AFileWithoutARecordSaysSoBeforeAnyQuestionAndReplacesNothing) {
    // With the key columns that the table demands beside the business.
    const std::pair<const ImportKind*, SqlRow> kinds[] = {
        {&kInvoiceImport, {}},
        {&kUsedVehicleImport, {}},
        {&kAuctionImport, {}},
        {&kDeclarationImport, {{"DATA_TP", "1"}, {"FLG_TMS", 1}}},
        {&kDeductionImport, {{"FLG_TMS", 1}}},
        {&kAdjustmentImport, {{"DCRD_MK", "Y"}, {"DATA_YR", "112"}, {"DATA_MM", "01"}}},
        {&kZeroTaxImport, {}},
        {&kFixedAssetImport, {}},
        {&kZeroTaxTextImport, {}},
        {&kInvoiceBookImport, {{"INVO_TRACK", "AB"}, {"INVO_B_NO", "00000050"}}},
    };
    const QByteArray bom = platform::kUtf8Bom;
    const QByteArray shapes[] = {"", bom, "\r\n\r\n", bom + " \n\t\r\n"};
    for (const auto& [kind, columns] : kinds) {
        SqlRow stored = columns;
        stored.Set("BAN", kBan);
        if (kind->serialColumn) {
            stored.Set(kind->serialColumn, 1);
        }
        if (Rows(kind->table).empty()) {
            Period().Insert(kind->table, stored);
        }
        const database::SqlRows before = Rows(kind->table);
        for (const QByteArray& shape : shapes) {
            platform::WriteFile(MediaPath(folder, kBan, kind->layout), shape);
            EXPECT_EQ(ImportFile(*kind, folder, kBan).outcome, ImportOutcome::Empty) << kind->subject;
            EXPECT_THAT(prompter.TakeTexts(), ElementsAre(Has("中沒有任何資料（0筆），未匯入")));
            EXPECT_EQ(Rows(kind->table), before) << kind->subject;
        }
    }
}

// Lines that the import skips, and a byte that is no line at all, hold no invoice to put in the place of the
// stored ones.
TEST_F(Import, AnInvoiceFileOfSkippedLinesAsksNothingAndReplacesNothing) {
    AddSale(kBan, 1);
    AddSale(kBan, 2);
    const database::SqlRows before = Rows(kInvoiceTable);
    for (const QByteArray& content :
         {QByteArray("0"), QByteArray("\x1D"), QByteArray("00 heading\r\n0\r\n")}) {
        platform::WriteFile(folder + "12345675.TXT", content);
        ImportInvoiceFiles(folder, {kBan});
        EXPECT_THAT(prompter.TakeTexts(),
                    ElementsAre(Has("12345675.TXT中沒有任何資料（0筆），未匯入，原有資料未變動。"),
                                "進銷項資料匯入作業結束.\r共匯入0筆資料。"));
        EXPECT_EQ(Rows(kInvoiceTable), before);
    }
}

TEST_F(Import, AnOverLongFieldOfADatabaseTextFileFailsTheFileWithOneMessage) {
    using Run = void (*)(const QString&, const QStringList&);
    const std::tuple<QString, QString, Run> cases[] = {
        {"12345675.D02_U",
         "12345675||123412345|11212|11211|AB00000007||1|1|||90000|1121115|31|" + QString(41, u'名') +
             "||||||1121201",
         ImportZeroTaxDbText},
        {"12345675.BI", "12345675|31|AB|000000050|00000149|0|50", ImportInvoiceBookText},
    };
    for (const auto& [name, line, import] : cases) {
        Put(name, {line});
        import(folder, {kBan});
        // Once, by the loader, and not again as an unknown failure.
        EXPECT_THAT(prompter.TakeTexts(), ElementsAre(Has("欄的長度不正確"))) << name;
    }
    EXPECT_THAT(Rows(kZeroTaxTable), IsEmpty());
    EXPECT_THAT(Rows(kInvoiceBookTable), IsEmpty());
}

// A database text file that fails is told in its own box, and the run's closing message still tells of the
// files beside it: the one stored, the one declined, and the one that failed, by its business.
TEST_F(Import, AZeroTaxTextRunTellsOfEveryFileAlsoAfterOneFails) {
    const QString declined = support::MadeUpBan(3);
    AddBusiness(kOtherBan);
    AddBusiness(declined);
    Period().Insert(kZeroTaxTable, {{"BAN", declined}, {"ITEM_NO", 1}});
    Put("12345675.D02_U", {Replaced(kZeroTaxTextLine, "|90000|", "|9000x|")});
    Put(kOtherBan + ".D02_U", {OfOther(kZeroTaxTextLine)});
    Put(declined + ".D02_U", {Replaced(kZeroTaxTextLine, kBan, declined)});
    prompter.Answer(Button::No);
    ImportZeroTaxDbText(folder, {kBan, kOtherBan, declined});
    EXPECT_THAT(prompter.TakeTexts(), ElementsAre(Has("不是整數"), Has("資料重複"),
                                                  "零稅率DB文字檔資料，轉入資料庫作業完成.\r共匯入1筆資料。"
                                                  "\r統一編號：12345675未匯入，原有資料未變動。\r統一編號：" +
                                                      declined + "未匯入，原有資料未變動。"));
    EXPECT_THAT(Column(kZeroTaxTable, "BAN"), ElementsAre(kOtherBan, declined));
}

// A character beyond the 16-bit range takes two units of a text. A field is cut into track and number by
// characters, its width counts characters, and a character that the fixed widths of a line part leaves half
// of itself in each field: a file whose field its rule refuses (an invoice number is letters and digits) is
// refused before the question about the stored row, naming the record and the field. No answer is scripted.
TEST_F(Import, AFieldIsCutByCharactersAndOneThatItsRuleRefusesIsToldBeforeTheQuestion) {
    using Run = void (*)(const QString&, const QStringList&);
    struct Case {
        QString file;
        QString good;  ///< stored first, so that the bad one would be asked about
        QString bad;
        Run run;
        const char* table;
        QString told;
    };
    const QString rule = "，發票字軌號碼只可為英文字母及數字，請修正後重新匯入!";
    const Case cases[] = {
        {"12345675.T02", kZeroTaxLine, Replaced(kZeroTaxLine, "AB00000007", "a😀1234567"), ImportZeroTaxFiles,
         kZeroTaxTable, "第1筆資料的欄位INVO_TRACK「a😀1234567」含有「😀」" + rule},
        {"12345675.D02_U", kZeroTaxTextLine, Replaced(kZeroTaxTextLine, "|AB00000007|", "|A😀|"),
         ImportZeroTaxDbText, kZeroTaxTable, "第1筆資料的欄位INVO_TRACK「A😀」含有「😀」" + rule},
        {"12345675.T03_U", kVehicleLine, Replaced(kVehicleLine, "|AB00000009|", "|A😀12345678|"),
         ImportInvoiceFiles, kUsedVehicleTable, "第1筆資料的欄位INVO_TRACK_NO「A😀12345678」含有「😀」" + rule},
        // Nine characters where ten are due.
        {"12345675.T03_U", kVehicleLine, Replaced(kVehicleLine, "|AB00000009|", "|A😀1234567|"),
         ImportInvoiceFiles, kUsedVehicleTable, "第1列第6欄的長度不正確"},
        // The seller's number ends in half of a character whose other half begins the voucher number.
        {"12345675.TXT", kPurchaseLine, Replaced(kPurchaseLine, "87654322AB", "8765432😀B"),
         ImportInvoiceFiles, kInvoiceTable,
         "第1筆資料的欄位SELLER_BAN含有半個字：檔案中有一個字跨在兩個欄位的交界，請修正後重新匯入!"},
        // Ten characters, eleven units: cut by units, the amount would begin with the voucher's last digit.
        {"12345675.TXT", kPurchaseLine, Replaced(kPurchaseLine, "AB00000001", "AB😀2345678"),
         ImportInvoiceFiles, kInvoiceTable, "第1筆資料含有佔兩個位置的字，依位置讀取將使其後各欄錯位"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.bad.toStdString());
        Period().Execute(QString("DELETE FROM ") + test.table);
        Put(test.file, {test.good});
        test.run(folder, {kBan});
        const database::SqlRows before = Rows(test.table);
        ASSERT_EQ(before.size(), 1);
        prompter.TakeTexts();
        Put(test.file, {test.bad});
        test.run(folder, {kBan});
        EXPECT_THAT(prompter.Texts(), testing::Contains(Has(test.told)));
        EXPECT_EQ(Rows(test.table), before);
        platform::RemoveFile(folder + test.file);
    }
}

// What no rule refuses is stored whole, as the database counts its characters and bytes.
TEST_F(Import, AValueIsStoredWithEveryCharacterWholeAndItsWidthCountedInCharacters) {
    const auto voucher = [](const QString& number) {
        return Replaced(kFixedAssetLine, "|AB00000001|", "|" + number + "|");
    };
    // Another voucher's number is the first ten characters.
    Put("12345675.T08_U", {voucher("ABCDEFGHI😀"), voucher("AB😀2345678"), voucher("ABCDEFGHIJ😀")});
    ImportFixedAssetFiles(folder, {kBan});
    EXPECT_THAT(Column(kFixedAssetTable,
                       "ITEM_NO || ':' || OTH_VOUCH_NO || ':' || CHAR_LENGTH(OTH_VOUCH_NO) || "
                       "':' || OCTET_LENGTH(OTH_VOUCH_NO)"),
                ElementsAre("1:ABCDEFGHI😀:10:13", "2:AB😀2345678:10:13", "3:ABCDEFGHIJ:10:10"));

    // A rare character of a name takes two units: forty characters here are forty-one units.
    const QString name = "𠀀" + QString(39, u'名');
    Put("12345675.D02_U", {Replaced(kZeroTaxTextLine, "| Made-up Ltd |", "|" + name + "|")});
    ImportZeroTaxDbText(folder, {kBan});
    EXPECT_THAT(Column(kZeroTaxTable, "BUYER_NM || ':' || CHAR_LENGTH(BUYER_NM)"), ElementsAre(name + ":40"));
}

}  // namespace
}  // namespace transfer
