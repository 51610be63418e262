// What the converters write is handed to the code that reads it in daily work.

#include <QDir>

#include "common/layouts/receipt.h"
#include "common/work_period.h"
#include "converters/pack_conv.h"
#include "converters/tab_dump.h"
#include "platform/encoding.h"
#include "transfer/import/basic_data_import.h"
#include "transfer/transfer_fixture.h"
#include "upload/receipts/receipt_files.h"

namespace converters {
namespace {

using namespace transfer;

/// The "|"-separated values as the old system wrote them.
QByteArray OldLine(const OldLayout& layout, const QString& line) {
    const QStringList values = line.split('|');
    QByteArray bytes;
    qsizetype next = 0;
    for (const OldField& field : layout) {
        // A dropped field is written as blanks and uses up no value, so next moves only for the
        // others. Past the end of the list value() gives an empty string, which lets a short line
        // leave its last fields blank.
        const QString value = field.form == OldField::Dropped ? QString() : values.value(next++);
        // Widths count bytes, so the text is converted before it is padded. Padding does not cut,
        // and a value that is too long would move the fields after it.
        bytes += platform::ToCp950(value).leftJustified(field.width);
    }
    return bytes + "\r\n";
}

/// Every amount is 10. The second byte of "四" is that of "|".
QString DeclarationLine() {
    QStringList values = QString("1|00000000|12345675|11302|1|123412345|0|0000000008").split('|');
    for (const components::TParsingFieldDef& def : common::kDeclarationLayout.FieldDefs()) {
        // The eight values above stand as given. Each definition beyond them appends one value, so
        // this relies on the definitions coming in the order of Index.
        if (def.Index >= values.size()) {
            // The "{" is a final digit 0 with a plus sign, so "1{" means 10; in a field of nine it
            // becomes 00000001{.
            values << (def.codec ? QString("1{").rightJustified(def.Size, '0') : QString("1"));
        }
    }
    // Setting by index works only now that the list has its full length.
    values[common::kDeclarationLayout["HSN_CD"].Index] = "A";
    values[common::kDeclarationLayout["DECLNT"].Index] = "陳四";
    return values.join('|');
}

class TodaysReaders : public TransferTest {
protected:
    void Dump(const QString& name, const QString& line) const {
        const auto& formats = TabDumpFormats();
        // The name must fit the mask of some format, as the result is dereferenced at once; the
        // first fit is taken.
        const TabDumpFormat& format = *std::find_if(formats.begin(), formats.end(), [&](const auto& each) {
            return QDir::match(each.fileMask, name);
        });
        // The result goes to the folder that the import functions are given, so a test needs no
        // step in between.
        ConvertFiles(format, {Write(name, OldLine(format.layout, line))}, folder);
    }
};

TEST_F(TodaysReaders, ImportEveryFormatOfTabDump) {
    Dump("12345675.T03", kVehicleLine);
    Dump("12345675.T08", kFixedAssetLine);
    Dump("12345675.T09", kAuctionLine);
    Dump("12345675.TET", DeclarationLine());
    Dump("12345675.D02", "12345675||123412345|11302|11301|AB00000007||1|2|G5||000000090000|1130115|31|買方");
    Dump("QAVDBT_APPLYER.DXT",
         "12345675|舊名|123412345|1|0|N||王虛構|A|測試路1號|||||N|||1|||02|證1|2345678|9");
    Dump("QAVDBT_AGENTCONTACT.DXT", "87654322|虛構事務所|A|||||||||9");
    for (const auto import :
         {ImportInvoiceFiles, ImportFixedAssetFiles, ImportDeclarationFiles, ImportZeroTaxDbText}) {
        import(folder, {kBan});
    }
    // The answer has to be waiting before the imports below can ask their question.
    prompter.Answer(Button::Yes);
    ImportApplicants(folder);
    ImportAgents(folder);

    // Each query joins two columns, so one string checks both: 100000 and 讓渡書 here, and 90000 and
    // 買方 further down, where the amount was written as 000000090000.
    EXPECT_THAT(Column(kUsedVehicleTable, "PRS_AMT || OTH_VOUCH_NM"), ElementsAre("100000讓渡書"));
    EXPECT_THAT(Column(kFixedAssetTable, "FIXED_ASSETS_AMT || FIXED_ASSETS_USE"), ElementsAre("50000生產用"));
    EXPECT_THAT(Column(kAuctionTable, "OWNER_NAME || PRS_TAX"), ElementsAre("虛構公司1000"));
    EXPECT_THAT(Column(kDeclarationTable, "DECLNT || SP_BK_5_TAX"), ElementsAre("陳四10"));
    EXPECT_THAT(Column(kZeroTaxTable, "ZTX_S_AMT || BUYER_NM"), ElementsAre("90000買方"));
    // The 9 is the last value given in the dumped line, so it lands in this column only if the
    // fields before it kept their places. The same holds for the agent below.
    EXPECT_THAT(Main().Texts("SELECT BAN_NM_X30 || DECLNT_TEL_EXT_NO FROM QAVDB1_APPLYER"),
                ElementsAre("舊名9"));
    EXPECT_THAT(Main().Texts("SELECT AGENT_BAN_NM || AGENT_CONTACTTEL_EXT_NO FROM QAVDB1_AGENTCONTACT"),
                ElementsAre("虛構事務所9"));
}

TEST_F(TodaysReaders, FindAndLoadTheReceiptsOfPackConvInItsDefaultTarget) {
    // The folder is named after the work period, but the file name ends in the next period.
    const QString name = "old/" + common::gWorkPeriod + '/' + kBan + common::gNextPeriod;
    const QString filing = "||1130310|000000000500|1130310093000|001|1130310||00000012|0|0|0|ABCDE12345|1";
    const QByteArray receipt = OldLine(OldReceiptLayout(), DeclarationLine() + filing);
    // Each record already ends its line, so the extra line break adds an empty third line that
    // must not count as a receipt.
    Write(name + ".b64", (receipt + receipt + "\r\n").toBase64());
    // The slip is one line of fixed width without bars; its 0000000500 is read back below as 500.
    Write(name + "b.b64", QByteArray("11302123456751234123450000000500ABCDE123451130315 ").toBase64());
    // Without -t the files go to the default target, which must be the folder that ReceiptFolder
    // opens by default.
    ASSERT_TRUE(RunPackConv({"-s", Path("old")}, [](const QString&) {}));

    const upload::ReceiptFolder receipts(upload::ReceiptFolder::DefaultPath());
    // The receipt and the slip are two files of one business, which is listed once.
    EXPECT_THAT(receipts.Bans(false), ElementsAre(kBan));
    const components::RecordFile declarations = receipts.LoadReceipts(kBan).value();
    ASSERT_EQ(declarations.RecordCount(), 2);
    // Reading the second record shows that the first one ended where it should.
    EXPECT_EQ(declarations[1]["DECLNT"].AsString(), "陳四");
    EXPECT_EQ(declarations[1]["SP_BK_5_TAX"].AsInteger(), 10);
    EXPECT_EQ(declarations[1]["PAID_TAX_N10"].AsInteger(), 500);
    EXPECT_EQ(declarations[1]["P_S_ITEM_NUMS"].AsString(), "12");
    // The time comes from the 1130310093000 of the filing part, whose last six digits are
    // 09:30:00.
    EXPECT_THAT(receipts.GetB64FLG_DATE(kBan), Has("09:30"));
    const components::RecordFile slip = receipts.LoadPayment(kBan).value();
    EXPECT_EQ(slip[0]["FLG_TAX_N10"].AsInteger(), 500);
}

}  // namespace
}  // namespace converters
