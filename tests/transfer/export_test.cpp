/*
 * Stores rows through the fixture, runs the exports into its media folder, and compares the files
 * left there, the questions asked and the completion messages. A test puts the earlier files in
 * place and scripts its answers before it exports, because the question about an existing file
 * comes up during the call. No moves the former file to a backup name, and Yes replaces it. Exact
 * lists of the folder's files also catch a lost backup or a leftover partial file. Failures arrive
 * in two ways, as a prompter message or as a thrown error, and the tests tell them apart.
 */
#include <QScopeGuard>
#include <cstring>

#include <sys/stat.h>

#include "database/exception_report.h"
#include "support/full_disk.h"
#include "transfer/transfer_fixture.h"

namespace transfer {
namespace {

using Export = TransferTest;

TEST_F(Export, NoKeepsTheFormerFileEveryTimeAndEveryEarlierBackup) {
    Period().Insert(kDeclarationTable,
                    {{"BAN", kBan}, {"DATA_TP", "1"}, {"FLG_TMS", 1}, {"DECLNT", "陳　申報"}});
    ExportDeclarations(site, kBan);
    EXPECT_THAT(Get("12345675.TET_U"), testing::AllOf(Has("1|00000000|12345675|11302|"), Has("|陳申報|")));
    // Three exports within one second: the earlier backups take the time and a count.
    const QString stamped[] = {"", "12345675old20240310093000.TET_U", "12345675old20240310093000_2.TET_U"};
    QByteArrayList formers;
    for (int round = 1; round <= 3; ++round) {
        formers << Get("12345675.TET_U");
        // A new total in each round makes each export differ from the one before; otherwise the
        // checks could not tell a backup from the current file.
        Period().Execute("UPDATE QAVDB1_TAX_RTN SET TOT_S10 = ?", {round});
        prompter.Answer(Button::No);
        ExportDeclarations(site, kBan);
        EXPECT_EQ(Get("12345675old.TET_U"), formers.last());
        EXPECT_NE(Get("12345675.TET_U"), formers.last());
        // In round 1 there is no earlier backup to move. In round 3 the backup from round 2 gives
        // way, and since the stamped name is already taken within that second, it becomes
        // 12345675old20240310093000_2.TET_U.
        const QString earlier = round == 1 ? "" : "，前次之12345675old.TET_U已更名為:" + stamped[round - 1];
        EXPECT_EQ(results.last(), "[12345675]轉檔完成。原檔案已更名為:12345675old.TET_U" + earlier);
    }
    EXPECT_THAT(Files(), ElementsAre("12345675.TET_U", "12345675old.TET_U", stamped[1], stamped[2]));
    // The oldest content sits under the plain stamp and the next under _2, so backups are numbered
    // in the order they were displaced.
    EXPECT_EQ(Get(stamped[1]) + Get(stamped[2]), formers[0] + formers[1]);
}

TEST_F(Export, AFileThatOthersCouldReadIsReplacedByOneForTheUserAlone) {
    const mode_t before = ::umask(0);
    // The mask belongs to the whole process, so without the guard later tests would run with the
    // one set here.
    const auto restore = qScopeGuard([before] { ::umask(before); });
    platform::KeepNewFilesPrivate();  // as every program does
    AddSale(kBan, 1);
    Put("12345675.T02", {"new"});  // for the mode that a new file gets
    for (const char* name : {"12345675.TXT", "12345675.T03_U"}) {
        Put(name, {name == QString("12345675.TXT") ? kPurchaseLine : kVehicleLine});
        // Group and other read are added to the mode of a newly made file, so an export that kept
        // the old file's mode would fail the comparison below.
        QFile::setPermissions(
            folder + name, QFile::permissions(folder + "12345675.T02") | QFile::ReadGroup | QFile::ReadOther);
    }
    prompter.Answer({Button::Yes, Button::Yes});  // replaces the invoices and empties the vouchers
    ExportInvoicesAndLists(site, kBan, {});

    EXPECT_EQ(Get("12345675.T03_U"), "");
    for (const char* name : {"12345675.TXT", "12345675.T03_U"}) {
        EXPECT_EQ(QFile::permissions(folder + name), QFile::permissions(folder + "12345675.T02")) << name;
    }
    EXPECT_THAT(Files(), ElementsAre("12345675.T02", "12345675.T03_U", "12345675.TXT"));
}

TEST_F(Export, ABusinessWithoutAReturnStillGetsItsScheduleAndTheAdjustmentsOfItsMethod) {
    Period().Insert(kDeductionTable, {{"BAN", kBan}, {"FLG_TMS", 1}});
    // Both methods are stored, yet one line must come out: the applicant's own setting picks the
    // row, not the mere presence of rows.
    for (const char* method : {"0", "1"}) {
        Period().Insert(kAdjustmentTable,
                        {{"BAN", kBan}, {"DCRD_MK", method}, {"DATA_YR", "113"}, {"DATA_MM", "12"}});
    }
    ExportDeclarations(site, kBan);

    EXPECT_THAT(prompter.Texts(),
                ElementsAre("[12345675]\r找不到申報書資料。\r請至『步驟7申報書登錄』新增申報書資料"));
    EXPECT_THAT(Files(), ElementsAre("12345675.T01", "12345675.T07"));
    // One fixed-width record of 1009 bytes and its two-byte line end.
    EXPECT_EQ(Get("12345675.T01").size(), 1009 + 2);
    const QByteArray adjustment = Get("12345675.T07");
    ASSERT_EQ(adjustment.size(), 226 + 2);
    EXPECT_EQ(adjustment.mid(33, 1), "1");  // the method of an applicant whose DCRD_MK is "N"
}

TEST_F(Export, StampedBackupsOfOneSecondDoNotReplaceEachOther) {
    Put("QAVDBT_APPLYER.DXT_U", {"former"});
    prompter.Answer({Button::No, Button::No});
    WriteApplicantFile(folder, {kBan});
    WriteApplicantFile(folder, {kOtherBan, kBan});

    EXPECT_EQ(Get("QAVDBT_APPLYER.DXT20240310093000"), "former\r\n");
    // The second run adds a business that has no applicant data, so it writes the same bytes as
    // the first. That makes the first run's file, now the _2 backup, equal to the current one.
    EXPECT_EQ(Get("QAVDBT_APPLYER.DXT20240310093000_2"), Get("QAVDBT_APPLYER.DXT_U"));
    EXPECT_TRUE(prompter.Saw("原檔案已更名為:QAVDBT_APPLYER.DXT20240310093000_2"));
    EXPECT_TRUE(prompter.Saw("查無此統一編號"));
}

TEST_F(Export, AFullDiskLeavesTheFileAndItsBackupWhole) {
    AddSale(kBan, 1);
    AddSale(kBan, 2);
    Put("12345675.TXT", {"current"});
    Put("12345675old.TXT", {"earlier"});
    ExportInvoicesAndLists({Home()}, kBan, {});  // The engine has then read and written all that it needs.
    // Yes would overwrite the current file and No would also displace the older backup. Both paths
    // must fail before either file is touched.
    for (const Button answer : {Button::Yes, Button::No}) {
        // Made anew in each round and gone at its end, so the limit does not reach the checks
        // after the loop.
        const support::FullDisk full;
        prompter.Answer(answer);
        try {
            ExportInvoicesAndLists(site, kBan, {});
            // Records the failure without leaving the test, so the other answer is still tried.
            ADD_FAILURE() << "a full disk went unnoticed";
        } catch (const platform::DiskFull& error) {
            EXPECT_THAT(error.Message(), Has(std::strerror(EFBIG)));  // the system's reason, not "unknown"
            EXPECT_THAT(database::UnhandledExceptionText(error),
                        Begins("磁碟空間不足，檔案未寫入\r原錯誤訊息為：無法寫入檔案"));
        }
    }
    EXPECT_THAT(Files(), ElementsAre("12345675.TXT", "12345675old.TXT"));
    EXPECT_EQ(Get("12345675.TXT") + Get("12345675old.TXT"), "current\r\nearlier\r\n");
    EXPECT_THAT(results, IsEmpty());
}

TEST_F(Export, AFullDiskUnderABasicDataFileIsToldAsSuch) {
    // A transaction that begins rewrites a page of the database in place, which a full disk allows and
    // this one, which refuses every write beyond its size, would not: the reading one begins beforehand.
    Main().Exists("SELECT 1 FROM RDB$DATABASE");
    {
        const support::FullDisk full;
        WriteApplicantFile(folder, {kBan});
    }
    // This export reports the full disk through the prompter itself, where the invoice export lets
    // the error reach its caller.
    EXPECT_THAT(prompter.Texts(), ElementsAre(Begins("磁碟空間不足，檔案未寫入\r0: 無法寫入檔案")));
    EXPECT_THAT(Files(), IsEmpty());
}

TEST_F(Export, AFileThatCannotBeMovedOrWrittenIsReportedWithoutCompletion) {
    Put("12345675.T02", {"current"});
    Period().Insert(kZeroTaxTable, {{"BAN", kBan}, {"ITEM_NO", 1}});
    // A directory that is not empty takes the backup's name, so the former file cannot be moved
    // there and must stay as it was.
    Write("media/12345675old.T02/in the way", "");
    prompter.Answer(Button::No);
    ExportInvoicesAndLists(site, kBan, {.invoices = false, .zeroTax = true});
    WriteApplicantFile(Path("missing"), {kBan});
    ExportZeroTaxDbText(Path("missing"), {kBan});

    EXPECT_EQ(Get("12345675.T02"), "current\r\n");
    EXPECT_THAT(results, IsEmpty());
    // The last two messages come from the two exports into a folder that does not exist; neither
    // asks a question first.
    EXPECT_THAT(prompter.Texts(),
                ElementsAre(Has("是否覆蓋"), Has("無法更名"), Has("無法寫入"), Has("無法寫入")));
    EXPECT_TRUE(prompter.AskedAsDestructive("是否覆蓋"));
}

TEST_F(Export, ABusinessWithoutRowsGetsAnEmptyInvoiceFileAndLosesNoCopy) {
    Put("12345675.TXT", {"a note"});
    Put("12345675.T03_U", {kVehicleLine});
    Put("12345675.T02", {kZeroTaxLine});
    Put("12345675.T08_U", {kFixedAssetLine});
    prompter.Answer({Button::Yes, Button::No});
    ExportInvoicesAndLists(site, kBan, {.zeroTax = true, .fixedAssets = true});
    EXPECT_TRUE(prompter.Saw("統一編號[12345675]\r找不到進銷項資料。"));
    // The zero-tax file has no backup among the results: it keeps its name and content although
    // that list was requested too.
    EXPECT_THAT(results, ElementsAre(Has("old.TXT"), Has("old.T03_U"), Has("old.T08_U")));
    // A second run finds no current fixed-asset file and no rows, and must not disturb the backup
    // that the first run made.
    ExportInvoicesAndLists(site, kBan, {.invoices = false, .fixedAssets = true});

    EXPECT_THAT(Files(), ElementsAre("12345675.T02", "12345675.TXT", "12345675old.T03_U", "12345675old.T08_U",
                                     "12345675old.TXT"));
    EXPECT_EQ(Get("12345675.TXT"), "");
    EXPECT_EQ(Get("12345675old.T08_U"), Bytes({kFixedAssetLine}));
}

TEST_F(Export, AllBusinessesGetTheirOwnGroupAndNoStoredTextBecomesAPath) {
    const QString head = support::MadeUpBan(1);
    const QString onlyAssets = support::MadeUpBan(2);
    AddBusiness(head, {{"PS_TO_HEAD_MK", "Y"}});
    AddBranch(head, kOtherBan, support::kLosn);
    AddBusiness(onlyAssets);
    for (const QString& ban : {QString(kBan), head, kOtherBan, QString("../../up")}) {
        AddSale(ban, 1);
    }
    Period().Insert(kFixedAssetTable, {{"BAN", onlyAssets}, {"ITEM_NO", 1}});
    // An empty business number exports all businesses.
    ExportInvoicesAndLists(site, "", {.fixedAssets = true});

    EXPECT_THAT(Files(),
                ElementsAre("12345675.TXT", kOtherBan + ".TXT", head + ".TXT", onlyAssets + ".T08_U"));
    // The head office's file also carries its branch's sale, renumbered in sequence: both were
    // stored with serial 1, but the lines begin 0000001 and 0000002, each followed by the period
    // 11302.
    EXPECT_THAT(QString(Get(head + ".TXT")).split("\r\n"),
                ElementsAre(Has("000000111302        " + head), Has("000000211302        " + kOtherBan), ""));
    EXPECT_EQ(Get("12345675.TXT").size(), 83);
    // This number has a sale but would lead out of the folder as a file name, so it is reported
    // and gets no file.
    EXPECT_TRUE(prompter.Saw("[../../up]"));
}

TEST_F(Export, OddValuesDoNotBreakALine) {
    Period().Insert(kFixedAssetTable, {{"BAN", kBan},
                                       {"ITEM_NO", 1},
                                       {"BL_YM", "11302"},
                                       {"OTH_VOUCH_NO", "X1"},
                                       {"FIXED_ASSETS_NM", "A|B "},
                                       {"FIXED_ASSETS_USE", "一\n二"}});
    Period().Insert(kZeroTaxTable,
                    {{"BAN", kBan}, {"ITEM_NO", 1}, {"PCTS_MODE", "3"}, {"BILL_OF_SIGHT_NO", "X"}});
    ExportInvoicesAndLists(site, kBan, {.invoices = false, .zeroTax = true, .fixedAssets = true});

    EXPECT_EQ(
        Get("12345675.T08_U"),
        Bytes({"113|02|A|12345675|123412345|       |X1|A｜B|000000000000|00000000000{|000000000{|一 二"}));
    // The stored X is left out: sixteen blanks follow the mode 3, and the amount that was never
    // set is written as twelve zeros.
    EXPECT_EQ(Get("12345675.T02").mid(47), Bytes({"3" + QString(16, ' ') + "000000000000       "}));
}

}  // namespace
}  // namespace transfer
