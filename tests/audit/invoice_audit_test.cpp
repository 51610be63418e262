/*
 * Runs the console and the watched audit on made-up input files and checks what a user would find
 * afterwards: error lists, statistics rows, audit marks, logs and prompts. A test builds records,
 * Put writes them under the business's BAN, Audit runs the program over the sandbox folder, and
 * the readers Log, List, Marks and Statistics fetch the results from disk and database. The second
 * fixture adds used-vehicle and auction vouchers that refer to a fixed set of invoices.
 * Expectations rest on the sandbox's fixed clock and on state that several audits of one test
 * share, so the order of calls within a test matters.
 */
#include "audit/invoice_audit.h"

#include "audit/invoices/speed/record_workers.h"
#include "common/audit_marks.h"
#include "common/media_lines.h"
#include "common/settings_files.h"
#include "common/work_period.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "support/invoice_lines.h"

namespace audit {
namespace {

using common::AuditedFile;
using platform::Button;
using support::AuctionLine;
using support::Invoice;
using support::InvoiceNo;
using support::kBan;
using support::UsedVehicleLine;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

// Lines in the head of each page of the invoice list. A list of two pages has the head twice, so
// expected sizes count it twice and indexes past the first page must skip the second one.
constexpr int kHeaderLines = 12;

// Gives each test a registered business and the track AB for the formats named in the constructor.
// The tests build on both: a number that begins with XY instead is marked in the list.
class InvoiceAudit : public testing::Test, public support::DatabaseSandbox {
protected:
    InvoiceAudit() {
        AddBusiness();
        AddTrack("AB", {"21", "22", "25", "26", "31", "32", "33", "35", "37"});
    }

    void Put(const QString& extension, const QString& content) { Write(kBan + extension, content.toUtf8()); }
    void Put(const std::vector<Invoice>& invoices) { Put(".TXT", support::InvoiceFileContent(invoices)); }
    // True means that nothing at all was found. A file with mere warnings gives false here and
    // still gets its mark and statistics, so tests of warnings must check those apart.
    bool Audit() { return RunQav210InConsole(Path("."), kBan).passed; }
    bool Audit(const std::vector<Invoice>& invoices) {
        Put(invoices);
        return Audit();
    }

    // The mark belongs to the content that was audited, so this asks whether the file as it now
    // lies on disk is the one that was marked. The extension has to match the kind, as the two
    // helpers of VoucherAudit see to.
    bool IsMarked(AuditedFile kind = AuditedFile::Invoice, const QString& extension = ".TXT") const {
        return common::IsUnchangedSinceAudit(kBan, kind, Path(kBan + extension));
    }
    // The program log is in CP950, unlike the lists and input files, which are UTF-8. Without the
    // conversion no search for Chinese text would match.
    static QString Log() { return platform::FromCp950(platform::ReadFile(common::gLogFileName)); }
    static QStringList List(const QString& suffix = {}) {
        return common::LoadUtf8Lines(common::gDefaultPath + kBan + suffix + ".ERR");
    }
    /// The marked values of each listed invoice.
    static QStringList Marks() {
        // Record lines are told from heads and totals by their start: two blanks, perhaps a mark,
        // a format of two digits and a blank. Of the words in such a line, those that begin with *
        // or ! are kept. A marked field that is empty leaves a lone mark, and a listed record
        // without marks still gives an empty entry, so positions count listed records.
        QStringList marks;
        for (const QString& line : List().filter(QRegularExpression("^  [*!]?[0-9]{2} "))) {
            marks << line.split(' ').filter(QRegularExpression("^[*!]")).join(' ');
        }
        return marks;
    }
    /// "format/levy/deduction/included records invoices amount tax zero-rated exempt", sorted.
    QStringList Statistics() {
        // Sorting by the first column sorts by the joined text, which gives the rows a fixed order
        // that ElementsAre can rely on.
        return Period().Texts(
            "SELECT FORMAT_CD || '/' || LEVY_TP || '/' || CREDIT_DED_CD || '/' || INCLUDE_TAX || ' ' ||"
            " P_S_ITEM_NUMS || ' ' || INVO_NUMS || ' ' || TXL_S_AMT || ' ' || TXL_TAX || ' ' || ZTX_AMT || ' "
            "' ||"
            " XMP_AMT FROM QAVDB2_STAT ORDER BY 1");
    }
};

// Covers one record or more of many formats at once. The record 31 with levy F has the number 20,
// which lies inside the range 10 to 31 of the record before it, and the three equal small sales
// share one number; neither counts as a finding.
TEST_F(InvoiceAudit, ACleanFileGetsStatisticsMarkListAndRunLogWithoutAnyWindow) {
    const Invoice smallReturn = {.format = "33", .amount = 10, .tax = 0};
    const Invoice smallSale = {.format = "32", .number = InvoiceNo(2), .amount = 10, .tax = 0, .partner = ""};
    EXPECT_TRUE(
        Audit({{},
               {.format = "22", .number = InvoiceNo(9), .amount = 1050, .tax = 0},
               {.format = "26", .partner = "0012", .summary = "A"},
               {.format = "28", .number = "B123456789", .partner = "    AABC"},
               smallReturn,
               smallReturn,
               smallReturn,
               smallSale,
               smallSale,
               smallSale,
               {.format = "31",
                .number = InvoiceNo(10),
                .amount = 2100,
                .tax = 0,
                .partner = "00000031",
                .summary = "A"},
               {.format = "31", .number = InvoiceNo(20), .amount = 0, .tax = 0, .levy = "F", .partner = ""},
               {.format = "35", .number = InvoiceNo(40), .tax = 0, .levy = "2", .customsMode = "1"},
               {.format = "37", .number = InvoiceNo(50), .tax = 0, .specialRate = "2"}}))
        << List().join('\n').toStdString();
    // Amounts that include tax are split by 21: 1050 gives 1000 and 50. The three sales of 10 are
    // split as a sum, 30 into 29 and 1, whereas the three returns are split one by one, where 10
    // yields no tax, so 30 and 0 remain. The range from 10 to 31 counts as 22 invoices, and the
    // summary of format 26 as the 12 that its partner field tells. Format 37 with special rate 2
    // gets 150 on 1000, though the record states no tax.
    EXPECT_THAT(Statistics(),
                ElementsAre("21/1/1/ 1 1 1000 50 0 0", "22/1/1/1 1 1 1000 50 0 0", "26/1/1/ 1 12 1000 50 0 0",
                            "28/1/1/ 1 0 1000 50 0 0", "31/1//1 1 22 2000 100 0 0", "31/F//1 1 1 0 0 0 0",
                            "32/1//1 3 3 29 1 0 0", "33/1//1 3 3 30 0 0 0", "35/2// 1 1 0 0 1000 0",
                            "37/1// 1 1 1000 150 0 0"));
    EXPECT_TRUE(IsMarked());
    EXPECT_EQ(common::AccessTmpBanIni("210BAN", kBan, common::IniAccess::Get, "N"), "Y");
    EXPECT_THAT(List().mid(kHeaderLines), ElementsAre(" ", "【*****錯誤總筆數*****】：           0 筆"));
    EXPECT_TRUE(Log().contains("成功件數 1 家"));
    // The run log is named after the sandbox's clock, which stands at half past nine on 10 March
    // 2024.
    EXPECT_THAT(common::LoadUtf8Lines(common::gLogPath + "2024-03-10-09-30-00.err"),
                Contains("本次進銷項資料檔審核均無誤"));
    EXPECT_THAT(prompter.Texts() + prompter.waitTexts, IsEmpty());
}

// The tax due on 1000 is 50, so 51 is off by one and goes to the list of differences within 1. The
// audit does not pass, yet the statistics keep the stated 51 and the file is marked.
TEST_F(InvoiceAudit, ASmallDifferenceIsListedApartAndStillGivesStatistics) {
    EXPECT_FALSE(Audit({{.tax = 51}}));
    EXPECT_THAT(
        List().mid(kHeaderLines),
        ElementsAre(
            " ", "【稅額差異在1元內筆數】：           1 筆",
            "  21       123412345    0000001      11302   12345675      87654322     AB00000001     "
            " 000000001000     1      *0000000051     1                             1                 ",
            " ", "【*****錯誤總筆數*****】：           1 筆"));
    EXPECT_THAT(Statistics(), ElementsAre("21/1/1/ 1 1 1000 51 0 0"));
    EXPECT_TRUE(IsMarked());
    EXPECT_TRUE(Log().contains("異常件數 1 家"));
}

TEST_F(InvoiceAudit, OnlyALoneTaxDifferenceGoesToItsListWhichContinuesThePage) {
    // The warnings of the first record are 11, 13 and 15, which add up to the code of a difference.
    std::vector<Invoice> invoices = {{.format = "22", .number = "AB123", .tax = 0, .levy = "3"}};
    // A tax of 55 where 50 is due differs by 5, which puts these 51 records in the list of
    // differences within 10.
    for (int number = 1; number <= 51; ++number) {
        invoices.push_back(
            {.format = "28", .number = "B" + InvoiceNo(number).mid(1), .tax = 55, .partner = "    AABC"});
    }
    EXPECT_FALSE(Audit(invoices));
    EXPECT_TRUE(IsMarked());
    EXPECT_EQ(Marks().first(), "*AB123 *3 *1");
    const QStringList list = List();
    // Two heads, 52 records, and four more lines: a blank and a heading before the differences, a
    // blank and the total at the end.
    ASSERT_EQ(list.size(), 2 * kHeaderLines + 52 + 4);
    EXPECT_EQ(list[kHeaderLines + 2], "【稅額差異在10元內筆數】：          51 筆");
    // The first page is full after 51 records: the one with other warnings and 50 of the
    // differences. With the blank and the heading that is 12 + 3 + 50 = 65 lines, so the second
    // head starts at index 65 and its page number stands in its fifth line.
    EXPECT_TRUE(list[kHeaderLines + 3 + 50 + 4].endsWith("PAGE：2"));
}

// Each case starts from an audit that passed, so there are statistics and a mark to lose. Had they
// been absent from the start, the checks for their absence would prove nothing.
TEST_F(InvoiceAudit, WhatBlocksAlsoRemovesTheResultsOfAnEarlierAudit) {
    const QByteArray good = Invoice().Line(1).toUtf8();
    const std::pair<QByteArray, QString> cases[] = {
        {Invoice{.deduction = "5"}.Line(1).toUtf8(), "異常件數 1 家"},
        {Invoice{.tax = 99}.Line(1).replace(11, 1, "X").toUtf8(),
         "異常件數 1 家"},  // A bad serial beside a warning.
        {QByteArray(good).replace(55, 1, "X"), "異常件數 1 家"},
        {good.chopped(1), "資料長度不符"},
        {QByteArray(good).replace(0, 2, "XY"), "審核發生不明原因錯誤"},
        {QString::fromLatin1("\0\x01\xff\t", 4).repeated(99).toUtf8(), "資料長度不符"},
        {"", "空檔件數 1 家"},
        // Not UTF-8, though each line has the length of a record: in a field, and cut off after the last
        // line.
        {QByteArray(good).replace(55, 1, "\xff"), "檔案編碼錯誤，無法讀取"},
        {good + "\r\n\xe4\xb8", "為UTF-8編碼的文字檔。"},  // a fixed-width file, which has no pipes
    };
    for (const auto& [content, logged] : cases) {
        SCOPED_TRACE(content.toStdString());
        ASSERT_TRUE(Audit({{}}));
        // Empties the log after the good run, so that the count of one below concerns the failing
        // run alone and also catches a message told twice.
        platform::WriteFile(common::gLogFileName, "");
        Write(kBan + QString(".TXT"), content);
        EXPECT_FALSE(Audit());
        EXPECT_EQ(Log().count(logged), 1);
        EXPECT_THAT(Statistics(), IsEmpty());
        EXPECT_EQ(common::ReadAuditCrc(kBan, AuditedFile::Invoice), "");
        // A refused file must be left as it was, byte for byte.
        EXPECT_EQ(platform::ReadFile(Path(QString(kBan) + ".TXT")), content);
    }

    // A folder that bears the file's name is no empty file.
    QFile::remove(Path(QString(kBan) + ".TXT"));
    platform::MakeFolder(Path(QString(kBan) + ".TXT"));
    platform::WriteFile(common::gLogFileName, "");
    EXPECT_FALSE(Audit());
    EXPECT_EQ(Log().count("空檔件數 0 家"), 1);
    EXPECT_EQ(Log().count("是一個資料夾，不是檔案"), 1) << qPrintable(Log());
}

// The name ending in .ERR2 shows that lists beyond the one about to be written are cleared too,
// while the list of another BAN must survive.
TEST_F(InvoiceAudit, ANewAuditRemovesTheEarlierListsOfItsBusinessOnly) {
    const QString earlier = common::gDefaultPath + kBan + ".ERR";
    const QString otherBusiness = common::gDefaultPath + "87654321.ERR";
    for (const QString& path : {earlier, earlier + "2", otherBusiness}) {
        platform::WriteFile(path, "earlier");
    }
    EXPECT_TRUE(Audit({{}}));
    EXPECT_FALSE(QFile::exists(earlier + "2"));
    EXPECT_TRUE(List().last().endsWith("：           0 筆"));
    EXPECT_EQ(platform::ReadFile(otherBusiness), "earlier");
}

// With the setting ATTNMK, errors are marked ! and warnings *. Without it both get *, which is why
// a deduction code of 5 reads !5 here and *5 in other tests.
TEST_F(InvoiceAudit, MarksTheFieldsAndTellsErrorsFromWarnings) {
    common::CreateQavPathIni();
    common::WriteOwnerPathKey("ATTNMK", "1");
    Audit({{.number = InvoiceNo(1), .deduction = "5"},
           {.number = InvoiceNo(2), .tax = 99, .partner = "87654321"},
           {.number = InvoiceNo(3), .partner = ""},
           {.format = "26", .number = InvoiceNo(4), .partner = "00011234", .summary = "A"},
           {.format = "30", .number = InvoiceNo(5)},
           {.number = "AB1234567X"},
           {.number = "XY00000001"}});
    // The flag is a global that outlives the sandbox. Left on, it would put ! into the marks that
    // later tests expect to begin with *.
    common::gAttnMk = false;
    // The empty partner shows as a lone !. The partner field of format 26 is listed as two values,
    // 0001 and 1234, each with its own mark.
    EXPECT_THAT(Marks(), ElementsAre("!5", "*87654321 *0000000099", "!", "!0001 !1234 !A", "!30",
                                     "!AB1234567X", "*XY00000001"));
}

TEST_F(InvoiceAudit, AFormatAboveTheSalesMarksItsDeductionCodeAsASaleDoes) {
    // A purchase of format 39 with the deduction code 1, and the same as 40 and 99.
    const QString record =
        "391001000010000001113021000000930000007AB00000001000000001000100000000501" + QString(8, ' ');
    QString file;
    for (const QString& format : {"39", "40", "99"}) {
        file += format + record.mid(2) + "\r\n";
    }
    Put(".TXT", file);
    EXPECT_FALSE(Audit());
    const QStringList marks = Marks();
    ASSERT_EQ(marks.size(), 3);
    for (const QString& marked : marks) {
        EXPECT_TRUE(marked.endsWith(" *1")) << marked.toStdString();
    }
}

TEST_F(InvoiceAudit, FindsRepeatedPurchasesAndSalesOfUnusedNumbers) {
    // Levy 1 makes a taxed sale with a partner; another levy makes a record without amount, tax or
    // partner, so that its number alone is in question.
    const auto sale = [](int number, const QString& levy) {
        const bool taxable = levy == "1";
        return Invoice{"31", InvoiceNo(number),        taxable ? 1000 : 0, taxable ? 50 : 0,
                       levy, taxable ? "87654322" : ""};
    };
    // Stands for the numbers 30 to 39: the partner field holds the last number, and the summary A
    // makes it a range.
    const Invoice range = {"31", InvoiceNo(30), 1000, 0, "1", "00000039", "A"};
    Audit({sale(5, "1"),
           sale(5, "1"),
           {},
           sale(10, "1"),
           sale(10, "F"),
           range,
           sale(32, "F"),
           sale(35, "D"),
           {},
           {.levy = "3", .deduction = "3"}});
    // Two taxed sales of number 5 pass, but number 10 as both taxed and F clashes, and both
    // records are marked. Within the range 30 to 39, number 32 with levy F is accepted while 35
    // with levy D clashes. The tenth record repeats the purchase number of the third and ninth,
    // yet has just its tax marked.
    EXPECT_THAT(Marks(), ElementsAre("*AB00000001", "*AB00000001", "*0000000050", "*AB00000010 *F",
                                     "*AB00000010 *1", "*AB00000030 *1", "*AB00000035 *D"));
    // A listed record ends with its line in the input file and the number it clashes with. The
    // eighth line, number 35, therefore names AB00000030, the start of the range that holds it.
    EXPECT_TRUE(List()[kHeaderLines].endsWith("3       AB00000001"));
    EXPECT_TRUE(List()[kHeaderLines + 6].endsWith("8       AB00000030"));
}

TEST_F(InvoiceAudit, APageHolds51RecordsAndLine10SortsBeforeLine2) {
    // Sixty equal purchases repeat one another, so all are listed and nothing but the line number
    // is left to order them.
    Audit(std::vector<Invoice>(60));
    const QStringList list = List();
    ASSERT_EQ(list.size(), 2 * kHeaderLines + 60 + 2);
    EXPECT_TRUE(list[kHeaderLines + 51 + 4].endsWith("製表日期：113年03月10日  PAGE：2"));
    EXPECT_EQ(list[kHeaderLines + 1].mid(158, 8), "10      ");
}

TEST_F(InvoiceAudit, ALineBeyondAsciiIsMeasuredInCharactersAndSortedByThem) {
    // Its full-width digit takes three bytes, and sorts after every ASCII one. Lower case sorts as upper.
    Put(".TXT", platform::kUtf8Bom + support::InvoiceFileContent({{.number = "AB0000000\uFF11"},
                                                                  {.number = InvoiceNo(2), .deduction = "5"},
                                                                  {.number = "ab00000001"}}));
    // The records stand in the file in the reverse of the expected order, so a list that kept the
    // file's order would fail.
    EXPECT_FALSE(Audit());
    EXPECT_THAT(Marks(), ElementsAre("*ab00000001", "*5", "*AB0000000\uFF11"));
}

TEST_F(InvoiceAudit, LinesAreReadAlikeWhateverEndsThem) {
    std::vector<Invoice> invoices;
    for (const char* deduction : {"5", "6", "7", "8"}) {
        // The numbers run down from 9 to 6 while the deduction codes run up from 5 to 8. Sorting
        // by number must therefore list the codes backwards, which shows that all four lines were
        // read as separate records.
        invoices.push_back({.number = InvoiceNo(9 - invoices.size()), .deduction = deduction});
    }
    QStringList lines = QString(support::InvoiceFileContent(invoices)).split("\r\n");
    Put(".TXT", lines[0] + "\n" + lines[1] + "\r" + lines[2] + "\r\n" + lines[3]);
    EXPECT_FALSE(Audit());
    EXPECT_THAT(Marks(), ElementsAre("*8", "*7", "*6", "*5"));
}

TEST_F(InvoiceAudit, RepeatsOfAWrongRegistrationNumberAreCountedAlsoBeforeTheLastRecord) {
    std::vector<Invoice> invoices;
    for (int number = 1; number <= 4; ++number) {
        // Three records carry the wrong number and the fourth the right one, so the run of repeats
        // ends before the file does. The first is listed, the other two are summed up in one line,
        // and the total still counts 3.
        invoices.push_back({.number = InvoiceNo(number), .losn = number < 4 ? "999999999" : support::kLosn});
    }
    Audit(invoices);
    EXPECT_THAT(Marks(), ElementsAre("*999999999"));
    EXPECT_THAT(
        List().mid(kHeaderLines + 1),
        ElementsAre(
            "          --以上稅籍編號：999999999 錯誤，統一編號：12345675，共         2  筆被省略未印出--",
            " ", "【*****錯誤總筆數*****】：           3 筆"));
}

TEST_F(InvoiceAudit, AnAbolishedOfficeBlocksAndIsNamed) {
    // The business itself is given the same registration number as the record, so the finding
    // cannot come from a mismatch between the two.
    Main().Execute("UPDATE QAVDB1_APPLYER SET HSN_CD = 'H', VAT_LOSN_X9 = '393512345'");
    EXPECT_FALSE(Audit({{.losn = "393512345"}}));
    EXPECT_FALSE(IsMarked());
    EXPECT_TRUE(Log().contains("【稅籍編號異常】統一編號列表：\r\n\r\n12345675"));
}

TEST_F(InvoiceAudit, AHeadOfficeFilesForItsBranchesOnlyWhenTheyAreMerged) {
    const QString branch = support::MadeUpBan(1);
    AddBranch(kBan, branch, "111111111");
    Put({{}, {.number = InvoiceNo(2), .ban = branch, .losn = "111111111"}});
    Main().Execute("UPDATE QAVDB1_APPLYER SET PS_TO_HEAD_MK = 'N'");
    EXPECT_FALSE(Audit());
    Main().Execute("UPDATE QAVDB1_APPLYER SET PS_TO_HEAD_MK = 'Y', TOTAL_PAID_MK = '1' WHERE BAN = ?",
                   {kBan});
    // The second audit of the same file must replace the rows of head office and branch: there is
    // still one row for each BAN below.
    EXPECT_TRUE(Audit());
    EXPECT_TRUE(Audit());
    EXPECT_THAT(Period().Texts("SELECT BAN FROM QAVDB2_STAT"), testing::UnorderedElementsAre(kBan, branch));
    // The key with a 1 after the BAN is the mark for a head office that pays for its branches too.
    EXPECT_EQ(common::AccessTmpBanIni("210BAN", QString(kBan) + "1", common::IniAccess::Get, "N"), "Y");
}

TEST_F(InvoiceAudit, StatisticsThatCannotBeStoredLeaveNoRowAndNoMark) {
    // Makes the database refuse the row of format 31 while that of format 21 would be accepted. No
    // row may remain, so the rows must be stored together or not at all.
    Period().Execute("ALTER TABLE QAVDB2_STAT ADD CHECK (FORMAT_CD <> '31')");
    EXPECT_FALSE(Audit({{}, {.format = "31", .number = InvoiceNo(2)}}));
    EXPECT_TRUE(Log().contains("統計檔產製失敗"));
    EXPECT_THAT(Statistics(), IsEmpty());
    EXPECT_FALSE(IsMarked());
    EXPECT_EQ(common::AccessTmpBanIni("210BAN", kBan, common::IniAccess::Get, "N"), "N");
}

TEST_F(InvoiceAudit, AFailedAuditAfterAPassingOneWithdrawsTheMarkWithTheStatistics) {
    // With this set, the passing audit is one of a business that pays in total, so the key with
    // the 1 is checked along with the plain one.
    Main().Execute("UPDATE QAVDB1_APPLYER SET TOTAL_PAID_MK = '1'");
    ASSERT_TRUE(Audit({{}}));
    Put(".TXT", "too short\n");
    EXPECT_FALSE(Audit());
    EXPECT_THAT(Statistics(), IsEmpty());
    for (const QString& key : {QString(kBan), kBan + QString("1")}) {
        EXPECT_EQ(common::AccessTmpBanIni("210BAN", key, common::IniAccess::Get, "N"), "N")
            << key.toStdString();
    }
}

TEST_F(InvoiceAudit, AWatchedRunGoesOnAfterAnUnknownBusinessAndCanBeStopped) {
    Put({{.deduction = "5"}});
    prompter.Answer(Button::Yes);
    // Completed means that the run went through its businesses, not that they passed: both fail
    // here, the first because its BAN is unknown. The single Yes opens the run log after the error
    // list.
    EXPECT_TRUE(AuditInvoiceFiles({Path("."), {"../x", kBan}, true}).completed);
    EXPECT_TRUE(prompter.Saw("查無統編：../x"));
    EXPECT_TRUE(prompter.Saw("件數有 2 家\r\n成功件數 0 家\r\n異常件數 2 家"));
    EXPECT_THAT(prompter.shownFiles, ElementsAre(common::gDefaultPath + kBan + ".ERR",
                                                 common::gLogPath + "2024-03-10-09-30-00.err"));

    Put({{}});
    prompter.TakeTexts();
    prompter.PressCancel();
    prompter.Answer(Button::Yes);
    // The input is correct now, so a missing mark can come from the stop alone. The question is
    // the sole prompt, which shows that the unknown second business was not reached.
    EXPECT_FALSE(AuditInvoiceFiles({Path("."), {kBan, "99999999"}}).completed);
    EXPECT_THAT(prompter.Texts(), ElementsAre("是否要中斷作業?"));
    EXPECT_FALSE(IsMarked());
    EXPECT_FALSE(prompter.waiting);
}

TEST_F(InvoiceAudit, AStopWhileThreadsAuditTheRecordsListsNoneAndLeavesNoMark) {
    // Every record has a warning, so an audit that ran to its end would list all 40. In blocks of
    // three they make 14 blocks for four threads, and the list must nevertheless end with a total
    // of 0.
    std::vector<Invoice> invoices(40, {.tax = 51});
    for (int i = 0; i < std::ssize(invoices); ++i) {
        invoices[i].number = InvoiceNo(i);
    }
    Put(invoices);
    SetWorkSplitForTesting(WorkSplit{.threads = 4, .recordsPerBlock = 3});
    prompter.PressCancel();
    prompter.Answer(Button::Yes);
    EXPECT_FALSE(AuditInvoiceFiles({Path("."), {kBan}}).completed);
    // The split holds for the whole process, so it has to be taken back before another test runs.
    SetWorkSplitForTesting(std::nullopt);
    EXPECT_FALSE(IsMarked());
    EXPECT_FALSE(prompter.waiting);
    const QString list = QString::fromUtf8(platform::ReadFile(common::gDefaultPath + kBan + ".ERR"));
    EXPECT_TRUE(list.endsWith("【*****錯誤總筆數*****】：           0 筆\r\n")) << list.toStdString();
}

// The vouchers are checked against these sales: number 5, and the range 10 to 19 in which 12 has
// levy F. Vouchers for 5, 15 and 19 are therefore right, while 12 and 20 are errors.
class VoucherAudit : public InvoiceAudit {
protected:
    VoucherAudit() {
        Put({{.format = "31", .number = InvoiceNo(5), .amount = 200000, .tax = 10000},
             {"32", InvoiceNo(10), 420000, 0, "1", "00000019", "A"},
             {"32", InvoiceNo(12), 0, 0, "F", ""},
             {.format = "22", .number = "123", .tax = 0, .levy = "3", .deduction = "3"},
             {.format = "22", .amount = 1050, .tax = 0}});
    }

    bool IsVehicleFileMarked() const { return IsMarked(AuditedFile::UsedCar, ".T03_U"); }
    bool IsAuctionFileMarked() const { return IsMarked(AuditedFile::Auction, ".T09_U"); }
};

TEST_F(VoucherAudit, CorrectVouchersJoinTheStatistics) {
    Put(".T03_U",
        UsedVehicleLine(InvoiceNo(5)) + UsedVehicleLine(InvoiceNo(15)) + UsedVehicleLine(InvoiceNo(19)));
    Put(".T09_U", AuctionLine("1") + AuctionLine("2") + AuctionLine("1"));
    EXPECT_TRUE(Audit());
    // Each vehicle voucher adds 100000 and a tax of 5000. Three of them join the purchase of 1050
    // in the row of format 22, giving 4 records, 301000 and 15050, and are also counted apart
    // under 99. The invoice count stays 1, as vouchers add none. Auctions are kept apart by
    // deduction code.
    EXPECT_THAT(Statistics(),
                testing::IsSupersetOf({"22/1/1/1 4 1 301000 15050 0 0", "99/1/1/1 3 0 300000 15000 0 0",
                                       "AU/1/1/ 2 0 2000 100 0 0", "AU/1/2/ 1 0 1000 50 0 0"}));
    EXPECT_TRUE(IsVehicleFileMarked());
    EXPECT_TRUE(IsAuctionFileMarked());
    // The sales of the invoice file come to 200000 plus the 420000 of the range without its tax of
    // 20000, that is 400000.
    EXPECT_THAT(List("_T03"),
                Contains("          銷售舊乘人小汽車及機車進銷項檔銷售額合計(TXT)          600,000 元"));
}

TEST_F(VoucherAudit, OneAnswerUpdatesEveryOldCountyCodeOfTheFile) {
    const QString old = "L" + UsedVehicleLine(InvoiceNo(5)).mid(1);
    Put(".T03_U", old + old);
    Put(".T09_U", AuctionLine());
    for (const auto& [answer, county] : {std::pair{Button::No, "*L"}, {Button::Yes, "*B"}}) {
        prompter.TakeTexts();
        // The first answer is for the county question and the second for the run log. Two vouchers
        // have the old code, so a question for each would take the wrong answer and show up in the
        // count below.
        prompter.Answer({answer, Button::No});  // and no look at the run log
        AuditInvoiceFiles({Path("."), {kBan}});
        EXPECT_EQ(prompter.Texts().filter("是否執行『縣市別』代碼更新？").size(), 1);
        const QStringList vouchers = List("_T03").filter(QRegularExpression("^\\*?[A-Z] +123412345 "));
        ASSERT_EQ(vouchers.size(), 2);
        for (const QString& voucher : vouchers) {
            EXPECT_TRUE(voucher.startsWith(county)) << voucher.toStdString();
        }
    }
}

TEST_F(VoucherAudit, AVehicleWarningKeepsAllStatisticsButNoNumberOfThemOutweighsAnError) {
    // The plate in lower case is a mere warning: the audit does not pass, but mark and statistics
    // stay.
    const QString warned = UsedVehicleLine(InvoiceNo(5)).replace("ABC", "abc");
    Put(".T03_U", warned);
    Put(".T09_U", AuctionLine());
    EXPECT_FALSE(Audit());
    EXPECT_TRUE(IsVehicleFileMarked());
    EXPECT_EQ(Statistics().filter(QRegularExpression("^(99|AU)")).size(), 2);
    EXPECT_THAT(
        List("_T03").mid(8, 2),
        ElementsAre("A     123412345   0000001  11302   AB00000005    1130115  000000200000  A123456789    "
                    "1121201  000000105000  000000100000  000000005000  1                     1        1     "
                    "         ",
                    QString("      12345675                     *abc-1234              000000010000         "
                            "                              000000005000")
                        .leftJustified(183)));

    const QString unknownSeller = UsedVehicleLine(InvoiceNo(5)).replace(kBan, support::kAgentBan);
    for (const QString& wrong : {UsedVehicleLine(InvoiceNo(20)), UsedVehicleLine(InvoiceNo(12)),
                                 warned.repeated(9), unknownSeller}) {
        // The warned voucher always goes first, so an error has to block even when a warning was
        // found before it. Nine further copies of the warned voucher block as well.
        Put(".T03_U", warned + wrong);
        EXPECT_FALSE(Audit());
        EXPECT_THAT(Statistics(), IsEmpty()) << wrong.toStdString();
        EXPECT_FALSE(IsVehicleFileMarked());
    }
}

TEST_F(VoucherAudit, AVehicleListFlagsUnknownInvoicesAndHolds51VouchersAPage) {
    Put(".T03_U", UsedVehicleLine(InvoiceNo(20)).repeated(52));
    EXPECT_FALSE(Audit());
    const QStringList list = List("_T03");
    EXPECT_EQ(list.value(8).mid(165).trimmed(), "1    +");
    // The head takes 8 lines and a voucher two, so the first page ends after 8 + 2 * 51 = 110
    // lines, with two empty lines and a form feed before the 52nd voucher.
    EXPECT_THAT(list.mid(8 + 2 * 51, 3), ElementsAre("", "", "\f"));
    EXPECT_EQ(list.filter(" 元+").size(), 4);
    EXPECT_EQ(list.last(), "【*****錯誤總筆數*****】： 52 筆");
}

TEST_F(VoucherAudit, AWrongAuctionFileHasNoMark) {
    const std::pair<QString, QString> cases[] = {
        {AuctionLine().replace(kBan, support::kAgentBan), "未在營業人基本資料中"},
        {AuctionLine().replace("|112|", "|1120|"), "第6欄的長度不正確"},
        {AuctionLine().replace("|112|", "|"), "欄位數量不正確"},
        {AuctionLine() + AuctionLine().replace("0050|", "0052|"), "_T09.ERR>"},
    };
    for (const auto& [content, logged] : cases) {
        // A correct file is audited first, so that there is a mark which the wrong one must
        // remove.
        Put(".T09_U", AuctionLine());
        ASSERT_TRUE(Audit());
        Put(".T09_U", content);
        EXPECT_FALSE(Audit());
        EXPECT_TRUE(Log().contains(logged)) << logged.toStdString();
        EXPECT_EQ(common::ReadAuditCrc(kBan, AuditedFile::Auction), "");
    }
    EXPECT_THAT(Statistics(), IsEmpty());
    // The last case is the one listed: 1050 was paid for 1000, which leaves a tax of 50, but the
    // voucher states 52.
    EXPECT_EQ(
        List("_T09")[9].trimmed(),
        "A     11302       12345675            123412345     範例地方法院民事    112         司執        123 "
        "        "
        "機器                87654322    範例公司            1130110     00000000001050    1130120       "
        "00000000001000  *00000000000052   2");
}

TEST_F(VoucherAudit, AuctionsAloneGiveStatisticsAndAMergedCountyIsAskedAboutOnce) {
    Main().Execute("UPDATE QAVDB1_APPLYER SET HSN_CD = 'B'");
    Put(".TXT", "");
    Put(".T09_U", AuctionLine().replace(0, 1, "L").repeated(2));
    // Two vouchers have the old county code, but one Yes must do for both, since the No that
    // follows is meant for the run log.
    prompter.Answer({Button::Yes, Button::No});
    AuditInvoiceFiles({Path("."), {kBan}});
    EXPECT_THAT(Statistics(), ElementsAre("AU/1/1/ 2 0 2000 100 0 0"));
    EXPECT_TRUE(IsAuctionFileMarked());

    prompter.Answer({Button::No, Button::No});
    // The same file with the update declined: the old code now counts against it and the mark from
    // the run before is gone.
    AuditInvoiceFiles({Path("."), {kBan}});
    EXPECT_FALSE(IsAuctionFileMarked());
}

}  // namespace
}  // namespace audit
