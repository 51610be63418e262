// A filing's whole way: rows as the entry forms store them, exported, and put through every audit.

#include "audit/invoice_audit.h"
#include "audit/lists/list_audits.h"
#include "audit/returns/cross_check.h"
#include "audit/returns/return_steps.h"
#include "common/work_period.h"
#include "declarations/apportionment.h"
#include "declarations/return_supplements.h"
#include "transfer/transfer_fixture.h"

namespace transfer {
namespace {

using declarations::TaxReturn;
using rules::FormKind;
using support::kLosn;
using support::kPeriod;

constexpr char kPartner[] = "87654322";
constexpr char kForTaxableSales[] = "1";

// Turns each finding that an audit reports into a test failure. ADD_FAILURE does not end the test,
// so the audits run on and one run can show wrong boxes, wrong cells and differences together.
// AuditReturn hands the same object to the declaration audit and to both cross-checks.
class NoFindings : public audit::ReturnReports {
    void PrtRtnError(const components::Record&, const rules::Columns&,
                     const std::vector<int>& boxes) override {
        ADD_FAILURE() << "Wrong boxes: " << testing::PrintToString(boxes);
    }
    void PrtDEDUError(const components::Record&, const QSet<QString>& fields) override {
        ADD_FAILURE() << "Wrong cells: " << fields.values().join(' ').toStdString();
    }
    void PrintError230(const components::Record&, const audit::Comparison&) override {
        ADD_FAILURE() << "The return differs from the statistics.";
    }
};

class AuditedExport : public TransferTest {
protected:
    // The rows depend on one another: the car voucher and the two lists repeat the track, number
    // and amounts of invoices 1, 3 and 4, so a change to one of these has to be made in both
    // places. Serial 7 is left for the exempt sale of SaveDirectDeductionReturn.
    AuditedExport() {
        AddTrack("AB", {"21", "26", "31"});
        AddTrack("CD", {"32"});
        AddSale(kBan, 1, {{"BUYER_BAN", kPartner}, {"SALE_AMT_N12", 200'000}, {"BUSI_TAX_N10", 10'000}});
        // The tax of this sale lies within its amount: the row stores 105 and no tax, yet 5 of it
        // is tax on 100. With the 10,000 of the first sale that makes the 10,005 of output tax in
        // the general return.
        AddSale(kBan, 2,
                {{"FORMAT_CD", "32"},
                 {"INVO_TRACK", "CD"},
                 {"SUMY_MK", "A"},
                 {"INVO_E_NO", "10000049"},
                 {"SALE_AMT_N12", 105},
                 {"BUSI_TAX_N10", 0}});
        AddSale(kBan, 3,
                {{"SALE_AMT_N12", 90'000}, {"BUSI_TAX_N10", 0}, {"LEVY_TP", "2"}, {"PCTS_MODE", "2"}});
        AddPurchase(4, 900'000, {{"CREDIT_DED_CD", "2"}});
        AddPurchase(5, 1000, {{"FORMAT_CD", "26"}, {"SUMY_MK", "A"}, {"SUMY_COPY", 12}, {"SELLER_BAN", {}}});
        AddPurchase(6, 2000,
                    {{"FORMAT_CD", "28"},
                     {"CS_COLL_VAT_NO", "AAI11130000001"},
                     {"SELLER_BAN", {}},
                     {"INVO_TRACK", {}},
                     {"INVO_B_NO", {}}});
        AddVouchers();
        AddLists();
    }

    // Though stored through AddSale, the row is a purchase: FORMAT_CD is 21 unless changed, and
    // the business is the buyer. The tax is a twentieth of the amount by integer division, so 1000
    // gives 50 and 2000 gives 100; an amount that is no multiple of 20 loses the fraction.
    void AddPurchase(int serial, int64_t amount, const SqlRow& changes) {
        constexpr int kPricePerTaxDollar = 20;
        SqlRow row{{"FORMAT_CD", "21"},
                   {"BUYER_BAN", kBan},
                   {"SELLER_BAN", kPartner},
                   {"SALE_AMT_N12", amount},
                   {"BUSI_TAX_N10", amount / kPricePerTaxDollar},
                   {"CREDIT_DED_CD", "1"},
                   {"DEDU_CODE", kForTaxableSales}};
        // Applied after the defaults, so that a change wins over them. An empty value counts as a
        // change too, which is how a purchase loses its seller.
        for (const QString& column : changes.Names()) {
            row.Set(column, changes.Value(column));
        }
        AddSale(kBan, serial, row);
    }

    /// The car was sold on the first invoice.
    void AddVouchers() {
        // Amount and tax repeat the first sale, 200,000 and 10,000. The car was bought for
        // 105,000, which is 100,000 and 5000 of tax; this 5000 is part of the input tax that the
        // general return expects.
        Period().Insert(kUsedVehicleTable, {{"BAN", kBan},
                                            {"SERIAL_NO_N7", 1},
                                            {"HSN_CD", "A"},
                                            {"VAT_LOSN", kLosn},
                                            {"DATA_YYMM_X5", kPeriod},
                                            {"INVO_TRACK", "AB"},
                                            {"INVO_NO", "10000001"},
                                            {"CAR_NO", "ABC-1234"},
                                            {"INVO_DATE", "1130210"},
                                            {"SALE_AMT", 200'000},
                                            {"S_ITEM_TAX", 10'000},
                                            {"O_C_OWNER_BAN", "A123456789"},
                                            {"BUY_DATE", "1130105"},
                                            {"BUYER_AMT", 105'000},
                                            {"PRS_AMT", 100'000},
                                            {"PRS_TAX", 5000},
                                            {"PT_CRD_PURCHS", 5000},
                                            {"VOUCH_TP", "1"},
                                            {"CAR_TYPE", "1"},
                                            {"DEDU_CODE", kForTaxableSales}});
        // The price of 21,000 is 20,000 and 1000 of tax, and the 1000 enters the expected input
        // tax. The name of the goods contains a "|", so the round trip in the last test covers
        // that character as well.
        Period().Insert(kAuctionTable, {{"BAN", kBan},
                                        {"ITEM_NO", 1},
                                        {"HSN_CD", "A"},
                                        {"VAT_LOSN_X9", kLosn},
                                        {"BL_YM", kPeriod},
                                        {"CB_NO_1", "虛構地方法院"},
                                        {"CB_NO_2", "112"},
                                        {"CB_NO_3", "司執"},
                                        {"CB_NO_4", "123"},
                                        {"GOODS_NAME", "原料|一批"},
                                        {"OWNER_BAN", kPartner},
                                        {"OWNER_NAME", "虛構公司"},
                                        {"AUC_DATE", "1130110"},
                                        {"AUC_AMT", 21'000},
                                        {"CERT_DATE", "1130120"},
                                        {"PRS_AMT", 20'000},
                                        {"PRS_TAX", 1000},
                                        {"CREDIT_DED_CD", "1"},
                                        {"DEDU_CODE", kForTaxableSales}});
    }

    /// They list the third invoice and the fourth.
    void AddLists() {
        Period().Insert(kZeroTaxTable, {{"BAN", kBan},
                                        {"ITEM_NO", 1},
                                        {"VAT_LOSN_X9", kLosn},
                                        {"BL_YM", kPeriod},
                                        {"INVO_YM", kPeriod},
                                        {"INVO_TRACK", "AB"},
                                        {"INVO_NO", "10000003"},
                                        {"EXPORT_MODE", "1"},
                                        {"PCTS_MODE", "2"},
                                        {"BILL_OF_SIGHT_TP", "G5"},
                                        {"BILL_OF_SIGHT_NO", "AA  1312345678"},
                                        {"ZTX_S_AMT", 90'000},
                                        {"FGN_EXCH_DATE", "1130215"}});
        // The tax is the 900,000 / 20 = 45,000 that AddPurchase works out for the fourth invoice.
        // The use of the machine holds a line break, which the last test sends through export and
        // import.
        Period().Insert(kFixedAssetTable, {{"BAN", kBan},
                                           {"ITEM_NO", 1},
                                           {"BL_YM", kPeriod},
                                           {"INVO_YMD", "1130205"},
                                           {"INVO_TRACK", "AB"},
                                           {"INVO_NO", "10000004"},
                                           {"FIXED_ASSETS_NM", "車床"},
                                           {"FIXED_ASSETS_QTY", 1},
                                           {"FIXED_ASSETS_AMT", 900'000},
                                           {"FIXED_ASSETS_TAX", 45'000},
                                           {"FIXED_ASSETS_USE", "生產\n自用"}});
    }

    // Gathers the error files for the message of a failed step. ExpectNoFailure streams the result
    // into its assertion, which evaluates it only on failure, so a passing step reads no files.
    static QString ErrorLists() {
        QByteArray lists;
        for (const QString& name : platform::ListFiles(common::gDefaultPath, "*.ERR")) {
            lists += platform::ReadFile(common::gDefaultPath + name);
        }
        return lists;
    }

    void ExpectNoFailure(const QString& step) {
        // Taking the texts empties the prompter, so each step is judged by its own messages, and
        // this has to run right after its audit. Blanks are removed because each count is searched
        // for together with its caption as one run of characters: one business passed, none
        // irregular.
        const QString texts = prompter.TakeTexts().join('\n').remove(' ');
        EXPECT_TRUE(texts.contains("成功件數1家") && texts.contains("異常件數0家")) << step << '\n'
                                                                                    << texts << ErrorLists();
    }

    /// Leaves the return that the statistics fill, not yet saved.
    TaxReturn AuditInvoicesAndLists(FormKind kind) {
        // The audits work on the files that this export writes, so it comes first, and rows stored
        // later would be missing from them. Both list options are on because the two list audits
        // below need their files.
        ExportInvoicesAndLists(site, kBan, {.zeroTax = true, .fixedAssets = true});
        EXPECT_TRUE(audit::AuditInvoiceFiles({folder, {kBan}}).passed);
        ExpectNoFailure("invoices");
        audit::AuditZeroTaxLists(folder, {kBan});
        ExpectNoFailure("zero-rate list");
        audit::AuditFixedAssetLists(folder, {kBan});
        ExpectNoFailure("fixed-asset list");

        TaxReturn form(kind);
        prompter.Answer(Button::Yes);
        EXPECT_EQ(form.Load(kBan, {}), declarations::LoadResult::Loaded);
        form.Set(declarations::kInvoiceCopiesBox, 50);
        return form;
    }

    /// The extensions of the files that would be uploaded.
    QString AuditReturn() {
        NoFindings reports;
        // The form is not passed in: the export takes what is stored, so the caller must have
        // saved its return.
        ExportDeclarations(site, kBan);
        audit::AuditDeclarationFiles(folder, {kBan}, reports);
        ExpectNoFailure("return");
        audit::CrossCheckFilings(folder, {kBan}, reports);
        ExpectNoFailure("cross-check");

        QStringList extensions;
        for (const QString& path : audit::CrossCheck({folder, *database::LoadBanRec(kBan)}, reports)) {
            extensions << path.section('.', -1);
        }
        // Sorted, so that the expected text does not hang on the order in which the cross-check
        // names the files.
        extensions.sort();
        return extensions.join(' ');
    }

    void SaveDirectDeductionReturn() {
        // The mark, the exempt sale and the adjustment go in before AuditInvoicesAndLists, which
        // exports the invoices and loads the return; a sale added after it would be missing from
        // the audited invoice file.
        Main().Execute("UPDATE QAVDB1_APPLYER SET DCRD_MK = 'Y'");
        AddSale(kBan, 7, {{"SALE_AMT_N12", 50'000}, {"BUSI_TAX_N10", 0}, {"LEVY_TP", "3"}});
        // With 29 % of the sales exempt, 71 of the 100 may be deducted where 80 were.
        Period().Insert(kAdjustmentTable, {{"BAN", kBan},
                                           {"HSN_CD", "A"},
                                           {"VAT_LOSN_X9", kLosn},
                                           {"DCRD_MK", "0"},
                                           {"DATA_BG_YR", "113"},
                                           {"DATA_BG_MM", "01"},
                                           {"DATA_ED_YR", "113"},
                                           {"DATA_ED_MM", "02"},
                                           {"DATA_YR", "113"},
                                           {"DATA_MM", "02"},
                                           {"BEGIN_DATE", "1000101"},
                                           {"TXL_S_AMT", 71},
                                           {"XMP_S_AMT", 29},
                                           {"PT_CRD_PURCHS", 80},
                                           {"SJXMP_FAX", 100}});
        TaxReturn form = AuditInvoicesAndLists(FormKind::Form403);
        // The owner comes from the loaded form. Its ratio goes into the import of the schedule,
        // which is then saved under the same owner.
        const declarations::ScheduleOwner owner = declarations::ScheduleOwnerOf(form);
        const declarations::ScheduleCells schedule = declarations::ImportApportionment(kBan, owner.ratio);
        declarations::SaveSchedule(owner, schedule);
        // Box 51 has to agree with the saved schedule, so it takes that schedule's own cell and
        // not a figure written here.
        form.Set(51, schedule.at(declarations::kCreditableTaxCell));
        // What was deducted too much according to the adjustment above: 80 - 71 = 9.
        form.Set(105, 9);
        // The two boxes were set after loading, so the amounts computed from them are worked out
        // again before the return is stored.
        form.RecalcTaxComputation();
        form.Save();
    }
};

TEST_F(AuditedExport, AGeneralReturnPassesWithItsVouchersAndLists) {
    TaxReturn form = AuditInvoicesAndLists(FormKind::Form401);
    // 45,000 + 50 + 100 + 5,000 + 1,000 of input tax, less 10,005 of output tax.
    EXPECT_EQ(form.Amounts()[114], 41'145);
    form.Save();
    EXPECT_EQ(AuditReturn(), "PAY T02 T03_U T08_U T09_U TET_U TXT");
}

TEST_F(AuditedExport, ADirectDeductionReturnPassesWithItsScheduleAndAdjustment) {
    SaveDirectDeductionReturn();
    // Beside the seven files of the general return there are T01 and T07, as this filing also
    // stores a schedule and an adjustment.
    EXPECT_EQ(AuditReturn(), "PAY T01 T02 T03_U T07 T08_U T09_U TET_U TXT");
}

TEST_F(AuditedExport, EveryFileComesBackAsItWasFromAnEmptiedPeriod) {
    SaveDirectDeductionReturn();
    const auto exportInto = [](const QString& where) {
        platform::MakeFolder(where);
        ExportInvoicesAndLists({where}, kBan, {.zeroTax = true, .fixedAssets = true});
        ExportDeclarations({where}, kBan);
        return platform::ListFiles(where, "*");
    };
    const QString first = Path("first/");
    const QStringList names = exportInto(first);
    // A wrong count ends the test here, since with no names the comparison at the end would pass
    // without comparing anything.
    ASSERT_EQ(names.size(), 8);
    for (const char* table : {kInvoiceTable, kUsedVehicleTable, kAuctionTable, kZeroTaxTable,
                              kFixedAssetTable, kDeclarationTable, kDeductionTable, kAdjustmentTable}) {
        Period().Execute(QString("DELETE FROM ") + table);
    }
    // Drops the messages of the setup and the export, so that the search for an error below sees
    // only those of the imports.
    prompter.TakeTexts();
    // The used cars and the auctions have no import call of their own, so their rows must return
    // through one of these six, or the second export would differ.
    ImportInvoiceFiles(first, {kBan});
    ImportZeroTaxFiles(first, {kBan});
    ImportFixedAssetFiles(first, {kBan});
    ImportDeclarationFiles(first, {kBan});
    ImportDeductScheduleFiles(first, {kBan});
    ImportTaxAdjustmentFiles(first, {kBan});
    EXPECT_FALSE(prompter.Saw("錯誤")) << prompter.Texts().join('\n');

    const QString again = Path("again/");
    EXPECT_EQ(exportInto(again), names);
    for (const QString& name : names) {
        // Whole files are compared byte for byte, so a lost row, a changed order or a cut text
        // shows up without naming any column.
        EXPECT_EQ(platform::ReadFile(again + name), platform::ReadFile(first + name)) << name;
    }
}

}  // namespace
}  // namespace transfer
