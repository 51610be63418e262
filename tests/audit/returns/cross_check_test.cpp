/*
 * Runs the cross-check of a filing against made-up files and statistics, breaks something in them,
 * and looks at which files are passed on or which message appears. A test builds its filing with
 * Make or MakeGroup, lets WriteAudited or RunQav210InConsole audit the invoices, and calls
 * CrossChecked, whose empty result means failure. CrossCheckFilings is the step over several
 * businesses and shows their counts. The tests share state through `made`, `branch`, the
 * statistics and the prompter: answers are queued before the call that asks, and Told removes the
 * messages it reads.
 */
#include "audit/invoice_audit.h"
#include "audit/returns/companion_files.h"
#include "audit/returns/return_steps.h"
#include "audit/statistics_rows.h"
#include "common/audit_marks.h"
#include "common/layouts/invoice.h"
#include "common/layouts/lists.h"
#include "components/record_builder.h"
#include "database/codes.h"
#include "platform/files.h"
#include "platform/progress.h"
#include "returns_fixture.h"
#include "support/invoice_lines.h"

namespace audit {
namespace {

using common::AuditedFile;
using platform::Button;
using support::kBan;
using testing::ElementsAre;
using testing::IsEmpty;
using enum rules::FormKind;

// The helpers write into the folder of `made`, so a filing must have been made before they are
// called.
class CrossCheckTest : public ReturnsTest {
protected:
    void WriteMarked(const QString& ending, AuditedFile kind, const QString& line,
                     const QString& ban = kBan) {
        // A branch's files lie in the head office's folder too; the `ban` in front of the ending
        // tells them apart.
        const QString path = made->Folder() + ban + ending;
        platform::WriteFile(path, components::EncodeRecordLines({line}));
        // The mark is taken from the file at `path`, so it has to follow the write. A file altered
        // after its mark is refused as changed.
        common::MarkAudited(ban, kind, path);
    }

    /// An audited refund list that claims the filing's first invoice.
    void WriteAssetList(int64_t amount, int64_t tax) {
        // Reads the invoice file back, so WriteInvoices or WriteAudited must have run and left at
        // least one line for invoices[0].
        const auto invoices = components::RecordFile::Load(made->Path(".TXT"), common::kInvoiceLayout);
        components::RecordBuilder line(common::kFixedAssetLayout);
        line.Set("BL_YR", "113").Set("BL_MM", "02").Set("BAN", kBan).Set("VAT_LOSN_X9", support::kLosn);
        line.Set("INVO_TRACK_NO", RawText(invoices[0], "P_FIELD3"))
            .Set("FA_REF_AMT", amount)
            .Set("FA_REF_TAX", tax);
        WriteMarked(".T08_U", AuditedFile::FixedAsset, line.Line());
    }

    /// A head office that files the invoices of one branch.
    void MakeGroup(const support::MadeUpInvoice& branchInvoice) {
        // Make comes first because the branch's invoice is added to the head office's list in
        // `made`.
        Make(Form403, {{"TOTAL_PAID_MK", "1"}, {"PS_TO_HEAD_MK", "Y"}});
        branch.emplace(*this, Form401, support::MadeUpBan(1),
                       database::SqlRow{{"TOTAL_PAID_MK", "2"}, {"PS_TO_HEAD_MK", "Y"}, {"HEAD_BAN", kBan}});
        made->invoices.push_back(branchInvoice);
        // The unit makes the invoice the branch's although it stands in the head office's .TXT.
        // The branch has no .TXT of its own, and its list of files shows none.
        made->invoices.back().unit = branch->Ban();
        made->WriteInvoices();
        // The audit runs between the invoices and the returns. A failed ASSERT leaves this helper
        // but not the test that called it, so the checks that follow would then run without the
        // returns.
        ASSERT_TRUE(RunQav210InConsole(made->Folder(), kBan).passed);
        made->WriteReturn();
        branch->WriteReturn();
    }

    std::optional<support::MadeUpFiling> branch;
};

// The three filings of the loop stay in the folder when `made` is replaced, so the step at the end
// can run over them and kBan: 3 + 1 = 4 businesses, 4 passed, 0 failed.
TEST_F(CrossCheckTest, CorrectFilingsOfEveryFormPassInSilence) {
    QStringList bans;
    for (const auto kind : {Form401, Form403, Form404}) {
        bans << support::MadeUpBan(static_cast<int>(kind));
        made.emplace(*this, kind, bans.last()).WriteInvoices();
        ASSERT_TRUE(RunQav210InConsole(made->Folder(), bans.last()).passed);
        made->WriteReturn();
        EXPECT_EQ(CrossChecked(bans.last()), ".TET_U .TXT .PAY");
    }
    Make(Form403, {{"DCRD_MK", "Y"}}).enteredBoxes = {{105, support::MadeUpFiling::kAdjustmentTax}};
    made->WriteAudited();
    made->WriteAdjustment();
    // The invoice file is found under the lower-case ending as well, and the result still names it
    // .TXT.
    platform::MoveFile(made->Path(".TXT"), made->Path(".txt"));
    WriteMarked(".T09_U", AuditedFile::Auction, "A|11302");
    EXPECT_EQ(CrossChecked(), ".TET_U .TXT .T01 .PAY .T07 .T09_U");
    // Has to precede the step below, which shows its counts as a message.
    EXPECT_THAT(prompter.Texts(), IsEmpty());

    CrossCheckFilings(made->Folder(), bans << kBan, Reports());
    EXPECT_TRUE(Told("勾稽審核件數有4家\r\n成功件數4家\r\n異常件數0家"));
}

TEST_F(CrossCheckTest, AFileChangedSinceItsAuditFails) {
    Make(Form401).WriteAudited();
    made->Change(common::kInvoiceLayout, "SERIAL_NO_N7", 9);
    EXPECT_EQ(CrossChecked(), "");
    EXPECT_TRUE(Told("進銷項資料檔已被異動"));

    // Auditing anew clears the first fault, so that the unmarked files below are the only reason
    // left to fail.
    made->WriteAudited();
    for (const auto& [ending, message] :
         {std::pair{".T03_U", "汽車憑證資料檔已被異動"}, {".T09_U", "之法院拍賣貨物"}}) {
        platform::WriteFile(made->Path(ending), "never|audited");
        EXPECT_EQ(CrossChecked(), "");
        EXPECT_TRUE(Told(message));
        // Otherwise the .T03_U would still be there to fail the .T09_U case.
        platform::RemoveFile(made->Path(ending));
    }
}

// The statistics move away from the return in two stages. A difference of 100 in amount and 5 in
// tax still passes. After that the sales amount is off by 101 and the purchase tax by 6, which
// fails, while the sales tax stays at 5.
TEST_F(CrossCheckTest, FiguresMayDifferOnlyWithinTheirTolerance) {
    Make(Form401).WriteAudited();
    AddToStatistics({.BAN = kBan, .FORMAT_CD = "31", .LEVY_TP = "1", .TXL_S_AMT = 100, .TXL_TAX = 5});
    EXPECT_NE(CrossChecked(), "");

    AddToStatistics({.BAN = kBan, .FORMAT_CD = "31", .LEVY_TP = "1", .TXL_S_AMT = 1});
    AddToStatistics({.BAN = kBan, .FORMAT_CD = "21", .LEVY_TP = "1", .CREDIT_DED_CD = "2", .TXL_TAX = 6});
    EXPECT_EQ(CrossChecked(), "");
    EXPECT_THAT(reportedFigures, ElementsAre(ElementsAre(1, 29, 45)));
}

TEST_F(CrossCheckTest, AWrongDeclarationFailsThoughItMatchesTheStatistics) {
    Make(Form401).WriteAudited();
    // The invoices and their statistics stay as audited, so the failure comes from this one field
    // of the return.
    Declare("FLG_TAX_S10", 1);
    EXPECT_EQ(CrossChecked(), "");
}

TEST_F(CrossCheckTest, AFieldOfTheWrongSizeFailsOnlyItsOwnBusiness) {
    const support::MadeUpFiling other(*this, Form401, support::MadeUpBan(1));
    other.WriteAudited();
    Make(Form401).WriteAudited();
    Declare("VAT_PFN_X8", "0");
    CrossCheckFilings(made->Folder(), {kBan, other.Ban()}, Reports());
    // Texts leaves the messages in place, so they are counted before Told takes them. The single
    // hit shows that the fault was not reported for the other business too.
    EXPECT_EQ(prompter.Texts().filter("第1列第2欄的長度不正確").size(), 1);
    EXPECT_TRUE(Told("成功件數1家\r\n異常件數1家"));
}

TEST_F(CrossCheckTest, ARequestToStopOutlastsTheAuditOfTheAdjustment) {
    Make(Form403).enteredBoxes = {{105, support::MadeUpFiling::kAdjustmentTax}};
    made->WriteAudited();
    made->WriteAdjustment();
    // Set before the check starts: the audit of the adjustment inside it must neither stop at the
    // flag nor clear it.
    platform::gStopFlag = true;
    EXPECT_EQ(CrossChecked(), ".TET_U .TXT .PAY .T07");
    // The exchange also resets the flag, which is global and would otherwise carry over into later
    // tests.
    EXPECT_TRUE(std::exchange(platform::gStopFlag, false));
}

TEST_F(CrossCheckTest, AuditedVehicleAndAuctionVouchersAreCountedAndFiled) {
    Make(Form401).invoices = {{"31", 200'000}};
    made->WriteInvoices();
    // The vehicle line quotes the number of this sale, so the invoices must be written before it.
    const QString sale = RawText(Open().Invoices()[0], "P_FIELD3");
    platform::WriteFile(made->Path(".T03_U"), support::UsedVehicleLine(sale).toUtf8());
    platform::WriteFile(made->Path(".T09_U"), support::AuctionLine().toUtf8());
    // Runs once both voucher files are in place, so that their lines enter the statistics.
    ASSERT_TRUE(RunQav210InConsole(made->Folder(), kBan).passed);
    made->WriteReturn();
    EXPECT_EQ(Open().Declaration()[0]["OTH_PE_TAX"].AsInteger(), 5000 + 50);
    EXPECT_EQ(CrossChecked(), ".TET_U .TXT .T03_U .PAY .T09_U");
    CrossCheckFilings(made->Folder(), {kBan}, Reports());
    EXPECT_TRUE(Told("成功件數1家"));

    // The statistics still count the vehicle line, so the lines left in the files fall short of
    // them.
    platform::RemoveFile(made->Path(".T03_U"));
    CrossCheckFilings(made->Folder(), {kBan}, Reports());
    EXPECT_TRUE(Told("進銷項媒體檔筆數與統計資料檔不符"));
}

TEST_F(CrossCheckTest, SpecialRatesAreHeldAgainstTheInvoicesThemselves) {
    Make(Form404).invoices.push_back({.format = "38", .amount = 1000, .specialRate = "1"});
    made->WriteAudited();
    EXPECT_NE(CrossChecked(), "");
    // The three boxes move together: 251 + 4,749 = 5,000. The return still adds up, and 64 is the
    // only figure starred.
    Declare("SP_RTN_S_TAX", 251);
    Declare("SP_TAX_TOT", 4749);
    Declare("FLG_TAX_S10", 4749);
    EXPECT_EQ(CrossChecked(), "");
    EXPECT_THAT(reportedFigures, ElementsAre(ElementsAre(64)));

    // The made-up invoice has rate code 1, so the invoices give 0 for code 6 against the 1,000
    // declared here.
    Declare("SP_BK_5_AMT", 1000);
    EXPECT_EQ(CrossChecked(), "");
    EXPECT_TRUE(
        Told("1.銷項資料中，特種稅額稅率代號6的銷售金額合計數(0)，需與404申報書的84欄位的金額(1,000)相符．"));
}

TEST_F(CrossCheckTest, ANilReturnPassesWithoutAnInvoiceFile) {
    // Only the return is written; neither WriteInvoices nor the invoice audit runs.
    Make(Form401).WriteReturn();
    CrossCheckFilings(made->Folder(), {kBan}, Reports());
    EXPECT_TRUE(Told("成功件數1家"));
    // The step leaves a .TXT although the test wrote none, yet the list of files below does not
    // name it.
    EXPECT_TRUE(platform::FileExists(made->Path(".TXT")));

    platform::WriteFile(made->Path(".T02"), "stray");
    // One answer for each of the next two calls: Cancel fails the check and leaves the stray file,
    // Yes moves it to a dated name and lets the filing pass.
    prompter.Answer({Button::Cancel, Button::Yes});
    EXPECT_EQ(CrossChecked(), "");
    EXPECT_EQ(CrossChecked(), ".TET_U .PAY");
    EXPECT_EQ(platform::ReadFile(made->Path(".T02.20240310")), "stray");

    // Invoices without amounts, such as voided ones, are filed all the same.
    made->invoices = {{"31", 0, "F"}};
    made->WriteAudited();
    platform::WriteFile(made->Path(".T02"), "stray");
    prompter.Answer(Button::Yes);
    EXPECT_EQ(CrossChecked(), ".TET_U .TXT .PAY");
}

TEST_F(CrossCheckTest, AmountsThatCancelOutAreNoNilReturn) {
    Make(Form401).invoices = {{.format = "23", .amount = 1000, .deduction = "1"}};
    made->WriteAudited();
    // With the .TXT and the statistics both gone, as for a nil return, the return itself is all
    // that still tells of the invoice. That must be enough to refuse it.
    platform::RemoveFile(made->Path(".TXT"));
    DeleteBanStatistics({kBan});
    EXPECT_EQ(CrossChecked(), "");
    EXPECT_TRUE(Told(database::GetErrorText("ERR2205")));
}

TEST_F(CrossCheckTest, AHeadOfficeAndItsBranchPass) {
    MakeGroup({"31", 50'000});
    EXPECT_EQ(CrossChecked(), ".TET_U .TXT .PAY");
    EXPECT_EQ(CrossChecked(branch->Ban()), ".TET_U .PAY");

    // The branch's invoices count in its own return and in the consolidated one, but not in the head
    // office's.
    AddToStatistics({.BAN = branch->Ban(), .FORMAT_CD = "31", .LEVY_TP = "1", .TXL_TAX = 6});
    EXPECT_EQ(CrossChecked(), "");
    EXPECT_EQ(CrossChecked(branch->Ban()), "");
    // One report for each call, although the head office files two returns: the consolidated one
    // differs and its own does not. The tax of 6 is one above the difference that still passes.
    EXPECT_THAT(reportedFigures, ElementsAre(ElementsAre(2), ElementsAre(2)));
}

TEST_F(CrossCheckTest, ABranchListsItsOwnZeroRateSales) {
    MakeGroup({.format = "31", .amount = 700, .levy = "2", .customs = "1"});
    const QString ban = branch->Ban();
    EXPECT_EQ(CrossChecked(), ".TET_U .TXT .PAY");
    EXPECT_EQ(CrossChecked(ban), "");
    EXPECT_TRUE(Told(database::GetErrorText("ERR2214")));

    // The list is the branch's, so both the file and its mark go under the branch's ban.
    WriteMarked(".T02", AuditedFile::ZeroTax, ban.leftJustified(83), ban);
    // Half of the 700 sold. Added once, the 350 does not match the invoices; added a second time
    // it makes 700 and the branch passes.
    StatisticsRow listed{.BAN = ban, .FORMAT_CD = "ZT", .LEVY_TP = "2", .PCTS_MODE = "1", .ZTX_AMT = 350};
    AddToStatistics(listed);
    EXPECT_EQ(CrossChecked(ban), "");
    EXPECT_TRUE(Told("之進銷項零稅率金額與零稅率資料統計金額不符！"));
    AddToStatistics(listed);
    EXPECT_EQ(CrossChecked(ban), ".TET_U .T02 .PAY");
}

TEST_F(CrossCheckTest, ZeroRateSalesNeedAnAuditedList) {
    Make(Form401).invoices.push_back({.format = "31", .amount = 700, .levy = "2", .customs = "2"});
    made->WriteAudited();
    EXPECT_EQ(CrossChecked(), "");
    platform::WriteFile(made->Path(".T02"), "never audited");
    EXPECT_EQ(CrossChecked(), "");
    EXPECT_TRUE(Told("零稅率資料檔已被異動"));
    // The content is no real list: the mark, and not what the file says, makes the difference from
    // the failure above.
    WriteMarked(".T02", AuditedFile::ZeroTax, "audited");
    EXPECT_EQ(CrossChecked(), ".TET_U .TXT .T02 .PAY");
}

// A purchase of 10,000 with 500 of tax and no sale gives a refund, which makes the list necessary.
// A list of 10,001 and 501 is too high by one on both counts; equal figures pass.
TEST_F(CrossCheckTest, ARefundOnFixedAssetsNeedsAListThatFitsTheReturn) {
    Make(Form401).invoices = {{.format = "21", .amount = 10'000, .deduction = "2"}};
    made->WriteAudited();
    EXPECT_EQ(CrossChecked(), "");
    EXPECT_TRUE(Told("需要固定資產媒體檔(12345675.T08_U)"));

    WriteAssetList(10'001, 501);
    EXPECT_EQ(CrossChecked(), "");
    EXPECT_TRUE(
        Told(" 固定資產退稅資料的內容摘要金額總計( 10,001 )大於申報書(42+46)欄( 10,000 )，\r"
             " 及 內容摘要稅額總計( 501 )大於申報書(43+47)欄( 500 )。"));
    WriteAssetList(10'000, 500);
    EXPECT_EQ(CrossChecked(), ".TET_U .TXT .PAY .T08_U");

    // With tax to pay the list is optional, but one that is there must have been audited.
    made->invoices.push_back({"31", 50'000});
    made->WriteAudited();
    // The list written above is still on disk. Without its mark it fails the check even though
    // none would be needed.
    common::DeleteAuditCrc(kBan, AuditedFile::FixedAsset);
    EXPECT_EQ(CrossChecked(), "");
    EXPECT_TRUE(Told("固定資產退稅資料尚未通過審核"));
}

// The list's 10,500 includes the tax: 10,500 / 1.05 = 10,000, which leaves 500 of tax, just what
// the return holds. 10,501 gives 10,000.95, rounded to 10,001, and again 500 of tax, so the
// message complains of the amount alone.
TEST_F(CrossCheckTest, AssetsBoughtTaxIncludedAreSplitBeforeTheyAreCompared) {
    Make(Form401).invoices = {{.format = "22", .amount = 10'500, .deduction = "2"}};
    made->WriteInvoices();
    // Changed before the audit, since afterwards the file would count as altered.
    made->Change(common::kInvoiceLayout, "BUSI_TAX_N10", 0);
    ASSERT_TRUE(RunQav210InConsole(made->Folder(), kBan).passed);
    made->WriteReturn();
    WriteAssetList(10'500, 0);
    EXPECT_EQ(CrossChecked(), ".TET_U .TXT .PAY .T08_U");
    WriteAssetList(10'501, 0);
    EXPECT_EQ(CrossChecked(), "");
    EXPECT_TRUE(Told("的內容摘要金額總計( 10,001 )大於申報書(42+46)欄( 10,000 )。"));
}

TEST_F(CrossCheckTest, TheConsolidatedReturnDecidesOnTheFixedAssetList) {
    using enum FixedAssetNeed;
    struct Case {
        std::map<QString, int64_t> boxes;
        bool hasList;
        // Empty where the decision is expected without a question.
        std::optional<Button> answer;
        FixedAssetNeed need;
    };
    const std::map<QString, int64_t> noAssetTax = {{"DTN_CREDIT_TAX_S10", 0}, {"FA_TAX_TOT", 0}};
    // Until it is changed, the return claims a refund of 500 on its fixed assets.
    const Case cases[] = {
        {{}, false, Button::Yes, Required},
        {{}, false, Button::No, Excluded},
        {{{"ZTX_S_AMT_TOT", 10'000}}, false, {}, Optional},
        {{{"ZTX_S_AMT_TOT", 10'000}}, true, {}, Required},
        {{{"ZSP_SH_REF", 0}}, true, {}, Excluded},
        {noAssetTax, true, Button::Cancel, Required},
        {noAssetTax, true, Button::Yes, Excluded},
    };
    Make(Form401, {{"TOTAL_PAID_MK", "1"}}).invoices = {{.format = "21", .amount = 10'000, .deduction = "2"}};
    made->WriteAudited();
    // Files outlast a case, so the cases without a list come first; the loop itself deletes no
    // .T08_U. The boxes changed by one case are undone by WriteReturn in the next.
    for (const Case& c : cases) {
        made->WriteReturn();
        for (const auto& [field, amount] : c.boxes) {
            Declare(field, amount, 1);
        }
        if (c.hasList) {
            WriteAssetList(10'000, 500);
        }
        if (c.answer) {
            prompter.Answer(*c.answer);
        }
        EXPECT_EQ(CheckNeedT08(Open()), c.need) << &c - cases;
    }
    // The last case answers Yes while a list is present, and that sets the list aside.
    EXPECT_FALSE(platform::FileExists(made->Path(".T08_U")));
}

TEST_F(CrossCheckTest, AConsolidatedReturnWithoutTheBranchesInvoicesHasOnlyBox64Checked) {
    Make(Form403, {{"TOTAL_PAID_MK", "1"}}).WriteAudited();
    EXPECT_NE(CrossChecked(), "");
    // Both changes go to the second record, so the head office's own return stays correct.
    Declare("SP_RTN_S_TAX", 1, 1);
    Declare("SP_ED_P_25_TAX", 5001, 1);
    EXPECT_EQ(CrossChecked(), "");
    EXPECT_TRUE(Told("申報書(總機構彙總報繳)的64 欄金額有誤!"));
}

TEST_F(CrossCheckTest, StrayFilesAreSetAsideOnlyWithConsent) {
    Make(Form401).WriteAudited();
    for (const QString ending : {".T02", ".T08_U", ".T07"}) {
        platform::WriteFile(made->Path(ending), "stray|file");
        prompter.Answer({Button::Cancel, Button::Yes});
        EXPECT_EQ(CrossChecked(), "") << ending.toStdString();
        EXPECT_EQ(CrossChecked(), ".TET_U .TXT .PAY");
        EXPECT_EQ(platform::ReadFile(made->Path(ending + ".20240310")), "stray|file");
    }
    // A second stray file of the day keeps the first.
    platform::WriteFile(made->Path(".T02"), "second stray");
    prompter.Answer(Button::Yes);
    EXPECT_EQ(CrossChecked(), ".TET_U .TXT .PAY");
    EXPECT_EQ(
        platform::ReadFile(made->Path(".T02.20240310")) + platform::ReadFile(made->Path(".T02.20240310_2")),
        "stray|filesecond stray");

    platform::WriteFile(made->Path(".T02"), "stray");
    // Both earlier copies are removed, as the folder made next takes the name of the first.
    platform::RemoveFile(made->Path(".T02.20240310"));
    platform::RemoveFile(made->Path(".T02.20240310_2"));
    // With a folder under the dated name the renaming fails, and then even consent does not let
    // the filing pass.
    platform::MakeFolder(made->Path(".T02.20240310/in the way"));
    prompter.Answer(Button::Yes);
    EXPECT_EQ(CrossChecked(), "");
    EXPECT_TRUE(Told("T02檔更名失敗"));
}

TEST_F(CrossCheckTest, TheStepSkipsAbolishedOfficesAndEndsAtAWrongLineCount) {
    const QString old = support::MadeUpBan(1);
    AddBusiness(old, {{"HSN_CD", "H"}, {"VAT_LOSN_X9", "393500001"}});
    Make(Form401).WriteAudited();
    // The abolished office is returned and counted as abnormal, and the step goes on to pass kBan.
    EXPECT_THAT(CrossCheckFilings(made->Folder(), {old, kBan}, Reports()), ElementsAre(old));
    EXPECT_TRUE(Told("成功件數1家\r\n異常件數1家"));

    // Written without a new audit, so the file is a line shorter than the statistics say. This
    // ends the step before it shows its counts, hence no 件數 in the messages.
    made->invoices.pop_back();
    made->WriteInvoices();
    CrossCheckFilings(made->Folder(), {kBan}, Reports());
    EXPECT_FALSE(prompter.Saw("件數"));
    EXPECT_TRUE(Told("進銷項媒體檔筆數與統計資料檔不符"));
}

}  // namespace
}  // namespace audit
