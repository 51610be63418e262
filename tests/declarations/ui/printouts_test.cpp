/*
 * Drives the print screens as a user would and checks the documents they preview. Each test stores
 * rows in the sandbox, scripts the dialog that is to come, and calls a Show function, which
 * returns once that dialog is done; then it reads the caught previews or the messages. Only the
 * wait window test stores its rows later, from within the call. The expected sums follow from the
 * stored amounts, so a change to a row or to a usual value of the fixture changes them too.
 */
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "common/amounts.h"
#include "common/settings_files.h"
#include "database/codes.h"
#include "declarations/ui/printouts/screens.h"
#include "declarations/ui/printouts_fixture.h"
#include "rules/declaration/boxes.h"
#include "support/caught_reports.h"
#include "support/database_sandbox.h"
#include "support/real_box.h"
#include "support/test_shell.h"
#include "support/windows.h"
#include "widgets/wait_window.h"

namespace declarations {
namespace {

using platform::SqlRow;
using support::kBan;
using support::Shows;
using testing::ElementsAre;

// Both halves rest on the business having no rows: the gate turns it away, and then each list says
// in its own words that there is nothing to print.
TEST_F(Printouts, TheGateRefusesInOrderAndABusinessWithoutDataGetsNoPreview) {
    support::OnNextDialog([&](QWidget&) {
        EXPECT_FALSE(shell.menuEnabled);
        support::Press(Qt::Key_Delete);
        // Four entries, each ended by Enter, bring the four messages below in the same order: an
        // empty field, an unknown number, the agent's number, and last the business itself, which
        // has no data.
        support::Type(QString("\n12345678\n") + support::kAgentBan + "\n" + kBan + "\n");
        support::Press(Qt::Key_Escape);
    });
    ShowDeclarationPrint(DeclarationPrintout::Declaration);
    // Taking the texts also empties the prompter. ERR2208 is expected again below, exactly once in
    // each of two cases, so a text left over would be counted twice.
    EXPECT_THAT(sandbox.prompter.TakeTexts(),
                ElementsAre(database::GetErrorText("ERR2323"), database::GetErrorText("ERR2102"),
                            database::GetErrorText("ERR2003"), database::GetErrorText("ERR2208")));
    EXPECT_TRUE(shell.menuEnabled);

    const std::vector<std::tuple<std::function<void()>, QStringList, QString>> cases{
        {[] { ShowVoucherListPrint(VoucherList::Purchases); }, {}, "無相關條件之進項資料"},
        {[] { ShowVoucherListPrint(); }, {"銷燬清冊"}, "無相關條件之銷項資料"},
        {[] { ShowDeclarationPrint(DeclarationPrintout::Schedules); }, {}, database::GetErrorText("ERR2208")},
        {[] { ShowAdjustmentPrint(); }, {}, database::GetErrorText("ERR2208")},
        {ShowRefundListPrint, {}, "無相關條件之零稅率資料"},
        {ShowRefundListPrint, {"固定資產"}, "無符合資料"},
        {ShowBasicDataPrint, {}, "無代理人基本資料"},
        {ShowBasicDataPrint, {"營業人基本資料", "稅籍前2碼"}, "皆為數字"}};
    for (const auto& [show, choices, message] : cases) {
        Choose(choices);
        show();
        EXPECT_EQ(sandbox.prompter.TakeTexts().filter(message).size(), 1) << message;
    }
    EXPECT_TRUE(caught.previewed.empty());
}

// The first page holds 50 rows: 47 plain ones, one marked "A", one of levy "2" and one of levy
// "F". The plain ones make 47 x 1,000 = 47,000 and 47 x 50 = 2,350, the marked one goes to the
// line of buyers that are no businesses, and the "F" row adds nothing although it carries the
// usual 1,000.
TEST_F(Printouts, EachPageOfSalesHasItsOwnSums) {
    AddInvoices("31", 47);
    AddInvoices("31", 1, {{"SUMY_MK", "A"}});
    AddInvoices("31", 1, {{"LEVY_TP", "2"}, {"SALE_AMT_N12", 70}});
    AddInvoices("31", 1, {{"LEVY_TP", "F"}});
    // The fifty-first row falls on the second page, whose sums are therefore its own 2,220 and 50.
    AddInvoices("31", 1, {{"INVO_B_NO", "10000002"}, {"SALE_AMT_N12", 2220}});
    Choose({}, "voucher_list_dialog");
    ShowVoucherListPrint(VoucherList::Sales);
    ExpectPrinted(0, "sales", {"AB10000002 87654322 2,220 1 50", "列印日期；"});
    ASSERT_EQ(caught.previewed[0].PageCount(), 2);
    EXPECT_TRUE(Shows(caught.previewed[0], "|售予營業人|47,000|2,350|售予非營業人|1,000|50|0|70|"));
    EXPECT_TRUE(Shows(caught.previewed[0], "|售予營業人|2,220|50|售予非營業人|0|0|0|0|", 1));
}

/// Presses Escape in the next wait window as soon as it looks at its events, unless `wanted` is cleared
/// first.
void PressEscapeInTheWaitWindow(const std::shared_ptr<bool>& wanted) {
    auto* wait = dynamic_cast<widgets::TfrmWait*>(QApplication::activeModalWidget());
    // The flag is looked at first, so a call still queued after it was cleared presses nothing in
    // a later wait window.
    if (!*wanted) {
        return;
    }
    if (!wait) {
        // The wait window is not up yet, so the check queues itself again for the next turn of the
        // event loop. Each queued call holds its own share of the flag, which thus lives as long
        // as any call needs it.
        QTimer::singleShot(0, [wanted] { PressEscapeInTheWaitWindow(wanted); });
        return;
    }
    support::Snapshot(*wait, "list_reading");
    QTest::keyClick(wait, Qt::Key_Escape);
    *wanted = false;
}

TEST_F(Printouts, ALongListIsReadUnderTheWaitWindowWhoseEscapeStopsIt) {
    AddInvoices("21", ListQuery::kRowsWorthAWait);
    // The real window is needed here, since the Escape has to reach a widget that is the active
    // modal one.
    const support::RealWaitWindow waiting(sandbox.prompter);
    support::OnNextDialog([](QWidget& window) {
        const auto wanted = std::make_shared<bool>(true);
        // Has to start before the click, which returns only when the reading has ended or was
        // stopped.
        PressEscapeInTheWaitWindow(wanted);
        support::Click(window, "執行");
        // Stopped before the reading ended: back to the choices, with nothing shown.
        EXPECT_FALSE(*wanted);
        *wanted = false;
        // The choices are in front again, so the same dialog can execute a second time, now
        // without an Escape.
        EXPECT_EQ(QApplication::activeModalWidget(), &window);
        support::Click(window, "執行");
    });
    ShowVoucherListPrint(VoucherList::Purchases);
    // Stopping is no error and brings no message, and only the second run leaves a preview.
    EXPECT_TRUE(sandbox.prompter.Texts().isEmpty());
    ASSERT_EQ(caught.previewed.size(), 1);
    // More than one page for every 50 rows, which a list cut short by the earlier Escape would not
    // reach.
    EXPECT_GT(caught.previewed[0].PageCount(), ListQuery::kRowsWorthAWait / 50);
}

/// Runs `onFirstWait` when the wait window first comes up.
class FirstWait : public support::ScriptedPrompter {
public:
    explicit FirstWait(std::function<void()> onFirstWait) : onFirstWait_(std::move(onFirstWait)) {}

    void ShowWait(const platform::WaitState& state) override {
        // The callback is emptied before it runs, so a later wait, or one raised by the callback
        // itself, does not store the rows again.
        if (const auto first = std::exchange(onFirstWait_, {})) {
            first();
        }
        // The base class still gets the state, which keeps `waiting` up to date for the test to
        // look at.
        ScriptedPrompter::ShowWait(state);
    }

private:
    std::function<void()> onFirstWait_;
};

// Rows that are stored only once the wait window is up are in the preview: the window came before the engine
// was asked anything, even of a list too short to show how far its reading is.
TEST_F(Printouts, EachListShowsTheWaitWindowBeforeItCounts) {
    // Each case pairs the function that stores its rows with the screen that lists them. A screen
    // that counted first would find an empty table and give a message instead of a preview, and
    // one that showed no wait window would never have its rows stored.
    const std::vector<std::tuple<QString, std::function<void()>, std::function<void()>, QStringList>> cases{
        {"purchases",
         [this] { AddInvoices("21", 3); },
         [] { ShowVoucherListPrint(VoucherList::Purchases); },
         {}},
        {"zero tax", [this] { AddZeroTaxSales("1", "1", 2); }, ShowRefundListPrint, {}},
        {"fixed assets",
         [this] {
             Add("QAVDB1_FIXED_ASSETS_REFUND", {{"FIXED_ASSETS_NM", "車床"}, {"INVO_YMD", "1130201"}});
         },
         ShowRefundListPrint,
         {"固定資產"}},
        {"agents", [this] { sandbox.AddAgent(); }, ShowBasicDataPrint, {}},
        {"adjustment", [this] { AddAdjustmentMonths({"11302"}); }, [] { ShowAdjustmentPrint(); }, {}}};
    for (const auto& [list, store, show, choices] : cases) {
        // A new prompter for each case, because its callback is spent after one wait.
        const FirstWait waiting(store);
        Choose(choices);
        show();
        // The wait window must also be gone again once the screen has returned.
        EXPECT_FALSE(waiting.waiting) << list.toStdString();
        EXPECT_EQ(caught.previewed.size(), 1)
            << list.toStdString() << ": " << waiting.Texts().join(", ").toStdString();
        // The sandbox keeps the rows of earlier cases, but the previews have to go for the count
        // of one to hold in the next case.
        caught.previewed.clear();
    }
}

// Format 22 fills the first page with four rows. The 45 rows of format 25 start on a new page and
// run over to a third, where the last of them stands alone with sums of 1,000 and 50.
TEST_F(Printouts, PurchasesBreakAtEachFormatAndKeepToTheEntryDates) {
    AddInvoices("22", 1, {{"SUMY_MK", "B"}, {"CREDIT_DED_CD", "1"}});
    AddInvoices("22", 1,
                {{"INVO_TRACK", ""}, {"INVO_B_NO", ""}, {"OTH_VOUCH_NO", "X1"}, {"BUSI_TAX_N10", 0}});
    AddInvoices("22", 2,
                {{"INVO_TRACK", ""}, {"INVO_B_NO", ""}, {"OTH_VOUCH_NO", "X2"}, {"BUSI_TAX_N10", 5}});
    AddInvoices("25", 45, {{"CREATE_DATE", "1130310"}});
    // Entered a day later than the others of its kind and outside the period: if it were listed,
    // format 28 would open a fourth page.
    AddInvoices("28", 1, {{"CREATE_DATE", "1130311"}});
    support::OnNextDialog([](QWidget& window) {
        support::Click(window, "資料登錄期間");
        // Without a start date, the period is bounded only by the end date that the dialog
        // proposes.
        support::Child<QLineEdit>(window, "cdedStartDate").clear();
        support::Click(window, "執行");
    });
    ShowVoucherListPrint(VoucherList::Purchases);
    ExpectPrinted(0, "purchases", {"AB10000001 113/02 1 1,000 50 12345675 1 B (分攤)"});
    ASSERT_EQ(caught.previewed[0].PageCount(), 3);
    // Vouchers without an invoice number are summed apart by whether they carry tax: one of 1,000
    // with none, and two of 1,000 with 5 each, hence 2,000 and 10.
    EXPECT_TRUE(Shows(caught.previewed[0],
                      "|二聯式收銀機|1,000|50|其他憑證 稅額＝0|1,000|0|其他憑證 稅額≠0|2,000|10|"));
    EXPECT_TRUE(Shows(caught.previewed[0], "|格式代號 25|1,000|50|", 2));
}

TEST_F(Printouts, VoucherListsEndInTheSumsOfAllTheirRows) {
    Add("QAVDB1_MOTOPRS",
        {{"DATA_YYMM_X5", "11302"},
         {"CAR_TYPE", "6"},
         {"CAR_NO", "AAA-0001"},
         {"INVO_DATE", "1130215"},
         {"INVO_TRACK", "AB"},
         {"INVO_NO", "10000001"},
         {"SALE_AMT", 30000},
         {"S_ITEM_TAX", 1500},
         {"O_C_OWNER_NAME", "林虛構"},
         {"O_C_OWNER_BAN", "A123456789"},
         {"BUY_DATE", "1130105"},
         {"BUYER_AMT", 21000},
         {"PRS_AMT", 20000},
         {"PRS_TAX", 1000},
         {"PT_CRD_PURCHS", 999},
         {"VOUCH_TP", "5"},
         {"OTH_VOUCH_NM", "切結書"}},
        16);
    // Two rows of code "1" and one of code "2", so the sums below are 20,000 and 1,000 for the
    // first code, 10,000 and 500 for the second.
    for (const char* code : {"1", "1", "2"}) {
        Add("QAVDB1_AUC_EVIDENCE", {{"CB_NO_2", "112"},
                                    {"CB_NO_3", "司執"},
                                    {"CB_NO_4", "77"},
                                    {"GOODS_NAME", "車床"},
                                    {"OWNER_NAME", "虛構工廠"},
                                    {"OWNER_BAN", support::kAgentBan},
                                    {"AUC_DATE", "1130201"},
                                    {"AUC_AMT", 10500},
                                    {"CERT_DATE", "1130202"},
                                    {"CREDIT_DED_CD", code},
                                    {"PRS_AMT", 10000},
                                    {"PRS_TAX", 500}});
    }
    Choose({"舊乘人"});
    ShowVoucherListPrint(VoucherList::Purchases);
    ExpectPrinted(0, "vehicles",
                  {"16 6 AAA-0001 113/02/15 AB10000001 30,000 1,500 林虛構 A123456789 113/01/05 21,000 "
                   "20,000 1,000 999 5.切結書"});
    // The sums stand on the second page alone: 16 x 20,000 = 320,000 and 16 x 999 = 15,984.
    EXPECT_FALSE(Shows(caught.previewed[0], "320,000"));
    EXPECT_TRUE(Shows(caught.previewed[0], "|320,000|15,984|", 1));
    support::Snapshot(caught.previewed[0], "vehicles_end", 1);

    Choose({"法院拍賣"});
    ShowVoucherListPrint();
    ExpectPrinted(1, "auctions",
                  {"3 112年司執字第77號 車床 虛構工廠 87654322 1130201 10,500 1130202 2 10,000 500",
                   "36 20,000 37 1,000", "38 10,000 39 500"});
}

// Three invoices share the track "CD", and each of the last two misses one condition: the second
// lacks levy "D", the third has format 32. So the track may occur just once on the page.
TEST_F(Printouts, OnlyBlankCashRegisterInvoicesAreListedForDestruction) {
    // The "(6)" in the expected line comes from this entry's INVO_TYPE, as the invoices themselves
    // store no type.
    sandbox.Codes().Insert("QAVDB1_INVOWORD", {{"INVO_YYMM", "11302"},
                                               {"INVO_TRACK", "CD"},
                                               {"INVO_KIND", "1"},
                                               {"FORMAT_CD", "35"},
                                               {"INVO_TYPE", "6"}});
    AddInvoices("35", 1, {{"LEVY_TP", "D"}, {"INVO_TRACK", "CD"}, {"INVO_E_NO", "10000249"}});
    AddInvoices("35", 1, {{"INVO_TRACK", "CD"}});
    AddInvoices("32", 1, {{"LEVY_TP", "D"}, {"INVO_TRACK", "CD"}});
    Choose({"銷燬清冊"});
    ShowVoucherListPrint(VoucherList::Sales);
    ExpectPrinted(0, "destruction", {"113年02月空白", "123412345 (6) CD 10000001 ~ 10000249"});
    EXPECT_EQ(support::PageText(caught.previewed[0]).count("|CD|"), 1);
}

// The 48 sales of 1,000 fall into two parts by provision, with "4" in the second. By customs mode
// they are 25 + 10 = 35 of "1" and 3 + 10 = 13 of "2", which gives the letter its 35,000, 13,000
// and 48,000.
TEST_F(Printouts, TheCoverLetterCountsThePagesThatWerePrinted) {
    AddZeroTaxSales("1", "1", 25);
    AddZeroTaxSales(std::nullopt, "2", 3);
    AddZeroTaxSales("4", "1", 10);
    AddZeroTaxSales("4", "2", 10);
    Choose({"人工申報", "申報副聯"}, "refund_list_dialog");
    ShowRefundListPrint();

    ASSERT_EQ(caught.previewed.size(), 4) << "two copies of two parts";
    ExpectPrinted(
        0, "zero_tax",
        {"第二聯：申報副聯", "25 11302 AB10000001 Example Ltd 螺絲 12 1 水單 N-1 1,000 113年02月20日 備"});
    // The first page takes 24 rows and the last the three of mode "2", which leaves the
    // twenty-fifth to the page between.
    ASSERT_EQ(caught.previewed[0].PageCount(), 3);
    EXPECT_TRUE(Shows(caught.previewed[0], "|合   計|24,000|0|"));
    EXPECT_TRUE(Shows(caught.previewed[0], "|合   計|0|3,000|", 2));
    EXPECT_TRUE(Shows(caught.previewed[0], "結果|1|11302|", 2));
    // The letter counts the pages of the lists, 3 for the first part and 1 for the second, and not
    // itself.
    ExpectPrinted(
        3, "zero_tax_part2",
        {"第三聯：收執聯", "應附證明文件者新臺幣35,000元", "13,000元，總計新臺幣48,000元", "清單共4頁"});
    support::Snapshot(caught.previewed[3], "zero_tax_letter", 1);
}

// The second asset keeps the customs number of the first and gains a voucher number, which is the
// one printed. It comes first in the list, as its date sorts lower.
TEST_F(Printouts, FixedAssetsShowWhicheverNumberTheyHave) {
    SqlRow asset{{"FIXED_ASSETS_NM", "車床"},
                 {"FIXED_ASSETS_QTY", 2},
                 {"FIXED_ASSETS_AMT", 200000},
                 {"FIXED_ASSETS_TAX", 10000},
                 {"FIXED_ASSETS_USE", QString("生產用").repeated(133)},
                 {"INVO_YMD", "1130201"},
                 {"CS_COLL_VAT_NO", "AAI12345678901"}};
    Add("QAVDB1_FIXED_ASSETS_REFUND", asset);
    // Six digits make no full date, so the line goes from its number straight to "X9" with no date
    // between.
    asset.Set("INVO_YMD", "113011");
    asset.Set("OTH_VOUCH_NO", "X9");
    Add("QAVDB1_FIXED_ASSETS_REFUND", asset);
    Choose({"固定資產", "日期+號碼"});
    ShowRefundListPrint();
    ExpectPrinted(
        0, "fixed_assets",
        {"1 X9 車床 2 200,000 10,000", "2 113/02/01 AAI12345678901", "400,000 20,000", "第1頁／共1頁"});
}

TEST_F(Printouts, TheCheckCopyOfEachFormShowsEveryStoredAmount) {
    using enum rules::FormKind;
    for (const rules::FormKind form : {Form401, Form403, Form404}) {
        const QString name = rules::GetDeclFormName(form);
        SCOPED_TRACE(name.toStdString());
        SqlRow declaration{{"DATA_TP", rules::DataTpOf(form)}, {"DATA_YYMM_X5", "11302"}, {"HSN_CD", "A"}};
        QStringList pieces{"清單(" + name + ")", "113 年 2 月", "陳申報 A12345**** 02-00000002"};
        for (const rules::Box& box : rules::BoxesOf(form)) {
            // Eights fill the box to its width, and the box number tells boxes of equal width
            // apart: width 4 and number 12 give 8,888 + 12 = 8,900. Nines would spill into a
            // further digit.
            const int64_t longest = std::stoll(std::string(box.width, '8')) + box.number;
            const QString line = box.line == 0 ? "" : QString("(%1)").arg(box.line);
            declaration.Set(box.column, longest);
            pieces << QString::number(box.PrintedNumber()) + line + common::FormatAmount(longest);
        }
        // The forms share the business and the period, so the rows of the form before have to go
        // first.
        sandbox.Period().Execute("DELETE FROM QAVDB1_TAX_RTN");
        for (const int filing : {1, 5}) {
            declaration.Set("FLG_TMS", filing);
            // The number of copies equals the filing, which lets the last check tell the pages
            // apart: filing 5 is printed first, filing 1 after it.
            declaration.Set("USE_INVO_COPY_N10", filing);
            Add("QAVDB1_TAX_RTN", declaration);
        }
        caught.previewed.clear();
        Choose({"縮印版"}, "declaration_dialog");
        ShowDeclarationPrint(DeclarationPrintout::Declaration);
        ExpectPrinted(0, "check_copy_" + name, pieces);
        EXPECT_TRUE(sandbox.prompter.Saw("僅供核對用"));
        // Form 404 is printed at full size even though the reduced style was chosen.
        EXPECT_EQ(caught.previewed[0].reduced, form != Form404);
        EXPECT_TRUE(Shows(caught.previewed[0], "|5 份|") && Shows(caught.previewed[0], "|1 份|", 1));
    }
}

TEST_F(Printouts, TheSchedulesShowEveryStoredAmountOnce) {
    SqlRow schedule;
    QStringList amounts;
    // The columns come from the table itself, so a new amount column whose name fits is tested
    // without a change here.
    for (const platform::SqlColumn& column : sandbox.Period().Columns("QAVDB1_DEDUCT")) {
        if (column.name.contains("_TAX") || column.name.contains("_IM_") || column.name.endsWith("_TOT") ||
            column.name == "PT_CRD_PURCHS" || column.name == "IM_SERV_PRS_AMT") {
            // Amounts count up from 7,000, so no two columns share one. The size is the same in
            // both statements, as the list grows only at the end of the second.
            schedule.Set(column.name, 7000 + amounts.size());
            amounts << common::FormatAmount(7000 + amounts.size());
        }
    }
    // Two filings with the same amounts: if both were printed, each amount would be found twice.
    for (const int filing : {1, 5}) {
        schedule.Set("FLG_TMS", filing);
        Add("QAVDB1_DEDUCT", schedule);
    }
    Choose();
    ShowDeclarationPrint(DeclarationPrintout::Schedules);
    ExpectPrinted(0, "schedule1", {"【各單位分別報繳】", "【彙總報繳】"});
    ExpectPrinted(1, "schedule2", {"403 附表二"});
    const QString both = support::PageText(caught.previewed[0]) + support::PageText(caught.previewed[1]);
    for (const QString& amount : amounts) {
        // The bars make the match a whole cell, so an amount inside a longer number does not
        // count.
        EXPECT_EQ(both.count("|" + amount + "|"), 1) << amount;
    }
}

TEST_F(Printouts, TheAdjustmentOfThisYearIncludesLastYearsMonths) {
    // Stored out of order, while the printout has to list them by month, 113/01 before 113/02.
    AddAdjustmentMonths({"11302", "11212", "11301"});
    Choose();
    ShowAdjustmentPrint();
    ExpectPrinted(0, "adjustment_last_year", {"比例=0%", "調整稅額=0", "第1頁"});
    // Sales count this year's two months: 2 x 8,000 = 16,000, and 2,000 of each 10,000 makes 20%.
    // The tax takes in last year's month as well: 3 x (300 - 80% of 1,000) = -1,500, where two
    // months would give only -1,000.
    ExpectPrinted(1, "adjustment",
                  {"113/01 8,000 0 2,000 0 1,000 300 0 0 113/02", "16,000 (A)", "比例=20%", "調整稅額=-1,500",
                   "第2頁"});
    Choose();
    ShowAdjustmentPrint(rules::AdjustmentMethod::Direct);
    // The direct method puts 100 in the place of 1,000: 3 x (300 - 80% of 100) = 660. Its two
    // previews follow the two from before, so this year's is at index 3.
    ExpectPrinted(3, "adjustment_direct", {"200 (G)", "調整稅額=660"});
}

TEST_F(Printouts, BasicDataListsKeepToTheirScope) {
    // A second business whose tax number begins with 2, there to be left out by the prefix "1"
    // below.
    sandbox.AddBusiness(support::MadeUpBan(1), {{"VAT_LOSN_X9", "200000001"}});
    sandbox.AddAgent(
        support::kAgentBan,
        {{"AGENT_BANTEL_AREA_NO", "03"}, {"AGENT_BANTEL_NO", "1"}, {"AGENT_BANTEL_EXT_NO", "9"}});
    Choose();
    ShowBasicDataPrint();
    ExpectPrinted(0, "agents", {support::kAgentBan, "03-1#9"});

    support::OnNextDialog([](QWidget& window) {
        support::Click(window, "營業人基本資料");
        support::Child<QLineEdit>(window, "EdVat").setFocus();
        support::Type("1");
        support::Snapshot(window, "basic_data_dialog");
        // Enter in the field starts the printing here, in place of a click on the button.
        support::Type("\n");
    });
    ShowBasicDataPrint();
    ExpectPrinted(
        1, "businesses",
        {"稅籍編號前兩碼：1", "123412345 王虛構 按期申報 單一機構報繳 無 無", "A123456789 自行申報"});
    EXPECT_FALSE(Shows(caught.previewed[1], "200000001"));
}

}  // namespace
}  // namespace declarations
