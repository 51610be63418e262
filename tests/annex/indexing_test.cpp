/*
 * Follows declared files into index rows, from there into the XML indexes, and on to the checks
 * before an upload and the files for a medium. Each test starts from the filing that FiledReturn
 * records, spoils one part of it through a file or an SQL statement, and looks at the message and
 * at what is left in the tables. A recurring rule is that a refused step must leave rows and
 * attachments as they were.
 */
#include <QDir>

#include "annex/checks.h"
#include "annex/filed_return.h"
#include "annex/index_xml.h"
#include "annex/media_filing.h"
#include "platform/files.h"

namespace annex {
namespace {

using Indexing = FiledReturn;
using Checks = FiledReturn;
using MediaFiling = FiledReturn;

QString XmlOf(const Category& category) {
    const Index index{kBan, category};
    // The line breaks go, so that a test can look for neighbouring elements as one text.
    return QString(BuildAttachIndexXml(index, AttachedFiles(index), {"5", "today"})).remove("\r\n");
}

TEST_F(Indexing, TheIndexFilesCarryTheDeclaredValues) {
    AttachEverything();
    const SqlRows sales = IndexRows({kBan, kZeroTaxSales});
    ASSERT_EQ(sales.size(), 2) << "the sale through customs is left out";
    // Row number and export mode are read together: T02000002 and 4. Sale 12 took no number, so
    // sale 41 is the second row.
    EXPECT_EQ(sales[1].Text("FILE_SEQ") + sales[1].Text("EXPORT_MODE"), "T020000024");
    EXPECT_TRUE(XmlOf(kZeroTaxSales).contains("DOC-1</報單號碼或證明文件號碼><金額>1234567</金額>"));
    // The count is of files and not of rows: row 1 has one and row 2 has two.
    EXPECT_TRUE(XmlOf(kZeroTaxSales).contains("<明細筆數>3</明細筆數>"));
    EXPECT_TRUE(XmlOf(kPricingStatement).contains("<所屬年度>113</所屬年度><所屬月份>02</所屬月份>"));
    EXPECT_TRUE(XmlOf(kPricingStatement).contains("<總繳代號>0</總繳代號><申報年月日>1130309</申報年月日>"));
    // The whole document after the XML declaration is compared. Leading zeros go from the
    // quantity, and the brace that ends an amount stands for a last digit 0, so 00000005000{
    // becomes 50000. The image name joins 11302, 12345675, 08, row 0001 and file 00.
    EXPECT_EQ(
        XmlOf(kFixedAssets).section("?>", 1),
        "<附件索引><資料年月>11302</資料年月><資料類別>08</資料類別><統一編號>12345675</統一編號><明細索引>"
        "<細項內容><所屬年度>113</所屬年度><所屬月份>02</所屬月份><縣市別>A</縣市別><統一編號>12345675</"
        "統一編號>"
        "<稅籍編號>123412345</稅籍編號><開立年月日>1130115</開立年月日>"
        "<發票號碼或其他憑證>AB00000009</發票號碼或其他憑證><內容摘要名稱>車床 "
        "&lt;甲&amp;乙&gt;</內容摘要名稱>"
        "<內容摘要數量>2</內容摘要數量><內容摘要金額>50000</內容摘要金額><內容摘要稅額>2500</內容摘要稅額>"
        "<用途>生產&apos;用&apos;</用途><影像檔案名稱>113021234567508000100.pdf</影像檔案名稱></細項內容>"
        "</明細索引><明細筆數>1</明細筆數><上傳序號>5</上傳序號><上傳日期>today</上傳日期></附件索引>");

    // Both statements come from one declaration, yet deleting one index must not take the other's
    // attachment with it.
    DeleteIndex({kBan, kRightsStatement});
    EXPECT_EQ(AttachedFiles({kBan, kPricingStatement}).size(), 1);
}

TEST_F(Indexing, OnlyTheFiledFileIsRead) {
    // Write leaves the recorded checksum alone, so this file no longer matches the filing; File
    // would have updated both.
    Write("media/12345675.t02", Sale("11").toUtf8());
    EXPECT_FALSE(Load(kZeroTaxSales));
    File(kFixedAssets, "");
    EXPECT_FALSE(Load(kFixedAssets));
    EXPECT_EQ(prompter.TakeTexts(), (QStringList{"申報檔位置的檔案不是申報上傳的檔案，請重新輸入!",
                                                 "請先執行營業稅申報上傳後，再執行附件上傳的設定!"}));
    EXPECT_TRUE(IndexRows({kBan, kZeroTaxSales}).empty());
}

TEST_F(Indexing, AFiledFileWithAWrongRecordClearsNothingAndNamesTheLine) {
    AttachEverything();
    prompter.TakeTexts();
    const QString sale = Sale("11");
    const QString asset =
        "113|02|A|12345675|123412345|1130115|AB00000009|車床|000000000002|00000005000{|000000250{";
    // In several cases the first record is good and the second is not, so a reader that stored
    // records as it went would leave a partial index. Dropping the last field of the asset gives
    // the wrong number of fields, and "|2|" has the right number but a month that is too short.
    const std::tuple<Category, QString, const char*> cases[] = {
        {kZeroTaxSales, sale + sale.left(40) + "\r\n", "資料長度不符\r檔案中第 < 2 > 筆有誤"},
        {kZeroTaxSales, sale + QString(sale).replace("000001234567", "00000123456X"), "第2列第12欄不是數字"},
        {kZeroTaxSales, Sale("11", "1234567X"), "第1列的統一編號不是8位數字"},
        {kZeroTaxSales, QString(QChar(0xFEFF)), "沒有資料"},
        {kFixedAssets, asset + "\r\n", "第1列的欄位數量不正確"},
        {kFixedAssets, asset + "|用\r\n" + QString(asset).replace("|02|", "|2|") + "|用\r\n",
         "第2列第2欄的長度不正確"},
        {kRightsStatement, "12345675|11302\r\n", "第1列的欄位數量不正確"},
        {kPricingStatement, "12345675|11302\r\n", "第1列的欄位數量不正確"},
    };
    for (const auto& [category, content, refusal] : cases) {
        const Index index{kBan, category};
        const size_t rows = IndexRows(index).size();
        const size_t files = AttachedFiles(index).size();
        // File also records the checksum of the wrong content, so the refusal comes from reading
        // the records and not from the comparison with the filing.
        File(category, content);
        EXPECT_FALSE(Load(category)) << content.toStdString();
        EXPECT_THAT(prompter.TakeTexts().join('|').toStdString(), testing::HasSubstr(refusal));
        EXPECT_EQ(IndexRows(index).size(), rows) << content.toStdString();
        EXPECT_EQ(AttachedFiles(index).size(), files);
    }
}

TEST_F(Indexing, AHeadOfficeCanReadItsFileAgainAndLeavesNoOutdatedBranchRows) {
    const QString branch = support::MadeUpBan(1);
    // The branch's record comes last in one pass and first in the other, as the result must not
    // depend on the order.
    for (const QString& content : {Sale("11") + Sale("11", branch), Sale("11", branch) + Sale("11")}) {
        File(kZeroTaxSales, content);
        // The delete names only the head office. If the first pass's branch row were kept beside
        // the new one, the second pass would count 2.
        DeleteIndex({kBan, kZeroTaxSales});
        EXPECT_TRUE(Load(kZeroTaxSales));
        EXPECT_EQ(IndexRows({branch, kZeroTaxSales}).size(), 1);
    }
}

TEST_F(Indexing, AChoiceThatFailsKeepsTheRowsFiles) {
    AttachEverything();
    const Index index{kBan, kFixedAssets};
    const auto attach = [&](const QStringList& paths) { return AttachFiles(index, "T08000001", paths); };
    EXPECT_FALSE(attach(QStringList(100, Scan("a"))));
    EXPECT_FALSE(attach({Write("large.pdf", QByteArray(kMaxFileSize + 1, 'x'))}));
    // The first path is good and the second is missing, so nothing may be replaced before every
    // path has been read.
    EXPECT_THROW(attach({Scan("a"), Path("gone.pdf")}), platform::FileError);
    // The only dot is in the folder's name, so the file has no extension to carry over.
    EXPECT_THROW(attach({Write("odd./a", "x")}), platform::Error);
    EXPECT_EQ(AttachedFiles(index).at(0).Text("FILE_PATH_NM"), Path("scans/08.pdf"));
    // File names take the last four digits of the row, so 010001 would give 0001 again.
    EXPECT_THROW(AttachFiles(index, "T08010001", {Scan("a")}), platform::Error)
        << "its name would be row 1's";
}

TEST_F(Indexing, TheTotalCountsBothStatementsAndIsWaivedOnce) {
    Load(kRightsStatement);
    Load(kPricingStatement);
    // Nine files of the largest size pass with no answer queued. One small scan more, in the other
    // statement, raises the question.
    Attach(kRightsStatement, 1, QStringList(9, Write("largest.pdf", QByteArray(kMaxFileSize, 'x'))));
    prompter.Answer({Button::No, Button::Yes});
    EXPECT_FALSE(AttachFiles({kBan, kPricingStatement}, "TET000001", {Scan("a")}));
    Attach(kPricingStatement, 1, {Scan("a")});
    // Both answers are used up by now, so this choice has to pass without a question.
    Attach(kPricingStatement, 1, {Scan("b")});
}

TEST_F(Checks, RefuseWhatDoesNotFitTheFiling) {
    AttachEverything();
    // The filing passes untouched, so each refusal below is due to its one change.
    ASSERT_TRUE(IsReadyForUpload(kBan, *this));
    const std::pair<const char*, const char*> cases[] = {
        {"DELETE FROM QAVDB_ATH_FILE", "請檢查附件資料登錄是否完整"},
        {"DELETE FROM QAVDB_ATH_FILE WHERE FILE_SEQ = 'T02000001'", "請檢查附件資料登錄是否完整"},
        {"UPDATE QAVDB_ATH_TET SET TET_CRC = FILE_CD", "附件資料登錄有誤"},
        {"UPDATE QAVDB1_LAST_UPLOAD SET T02_CRC = ''", "未申報上傳零稅率資料(BAN.T02)"},
        {"UPDATE QAVDB1_LAST_UPLOAD SET T08_CRC = NULL", "未申報上傳固定資產退稅清單的資料(BAN.T08)"},
        {"UPDATE QAVDB1_LAST_UPLOAD SET T02_CRC = '1'", "(BAN.T02)非前次上傳"},
        {"UPDATE QAVDB1_LAST_UPLOAD SET TET_CRC = '1'", "(BAN.TET)非前次上傳"},
        {"DELETE FROM QAVDB_ATH_T08", "但本次附件上傳無相關附件檔案"},
        {"UPDATE QAVDB_ATH_FILE SET FILE_CRC = '1' WHERE SUB_SEQ = '1'", "b.pdf 內容已被更改"},
        {"UPDATE QAVDB_ATH_FILE SET FILE_PATH_NM = '/gone' WHERE FILE_CD = '16'", "/gone 不存在"},
    };
    for (const auto& [change, message] : cases) {
        // Rolls the change back at the end of each round, so the cases do not add up.
        const platform::SqlTransaction undone(Period());
        Period().Execute(change);
        EXPECT_FALSE(IsReadyForUpload(kBan, *this)) << change;
        EXPECT_THAT(prompter.TakeTexts().join('|').toStdString(), testing::HasSubstr(message));
    }

    // Row 1 without files was refused outright above. Row 2 has export mode 4, and there the user
    // may confirm that no file is needed.
    DeleteAttachedFiles({kBan, kZeroTaxSales}, "T02000002");
    prompter.Answer({Button::Cancel, Button::Yes});
    EXPECT_FALSE(IsReadyForUpload(kBan, *this));
    EXPECT_TRUE(IsReadyForUpload(kBan, *this));
    EXPECT_TRUE(prompter.Saw("保稅區"));
}

TEST_F(Checks, ZeroRateSalesWithoutAnIndexMustNeedNoEvidence) {
    File(kFixedAssets, "");
    prompter.Answer({Button::Yes, Button::Yes, Button::Yes, Button::Cancel});
    EXPECT_FALSE(CheckBeforeUpload(kBan, *this));
    EXPECT_TRUE(prompter.Saw("請回到步驟1"));
    // A sale through customs gets no index row, so a filing with nothing else passes without an
    // index.
    File(kZeroTaxSales, Sale("12"));
    EXPECT_TRUE(CheckBeforeUpload(kBan, *this));
    File(kZeroTaxSales, Sale("41"));
    EXPECT_FALSE(CheckBeforeUpload(kBan, *this));
    EXPECT_TRUE(prompter.Saw("保稅區"));
}

TEST_F(MediaFiling, AChangedFileIsReportedAndLeavesNoIndex) {
    AttachEverything();
    EXPECT_TRUE(WriteMediaFiles({kBan}, Path("media")));
    // Six attachments and four XML indexes.
    EXPECT_EQ(platform::ListFiles(Path("media/12345675"), "*").size(), 10);
    EXPECT_TRUE(platform::ReadFile(Path("media/12345675/12345675_14.xml")).contains("<上傳序號></上傳序號>"));
    // Clears the first run's completion message, which would otherwise be found after the second
    // run.
    prompter.TakeTexts();

    Write("scans/b.pdf", "edited");
    EXPECT_FALSE(WriteMediaFiles({kBan}, Path("media")));
    EXPECT_TRUE(prompter.Saw("內容已被更改"));
    EXPECT_FALSE(prompter.Saw("產檔完成"));
    // The first run did write indexes here, so the failed run has to remove those too.
    EXPECT_TRUE(platform::ListFiles(Path("media/12345675"), "*.xml").isEmpty());
}

}  // namespace
}  // namespace annex
