/*
 * Drives the list windows the way a user does, with keys and clicks, and checks the focus, the
 * prompts, the totals on screen and the stored rows. A test opens a list through the launcher or
 * the business dialog, and the fixture keeps a pointer to that window for its helpers. Dialogs are
 * handled by callbacks that must be registered before the call that shows the dialog, and answers
 * to prompts must likewise be queued before the key that raises them. Typed line breaks move from
 * field to field, so one string can fill most of a form.
 */
#include "common/settings_files.h"
#include "database/codes.h"
#include "invoices/lists/list_rows.h"
#include "invoices/ui/lists/list_form.h"
#include "invoices/ui/lists/screens.h"
#include "invoices/ui/screens.h"
#include "support/database_sandbox.h"
#include "support/test_shell.h"
#include "support/windows.h"

namespace invoices {
namespace {

using platform::Button;
using platform::SqlRow;
using support::kBan;
using support::Press;
using support::Type;
using testing::ElementsAre;
using testing::IsEmpty;

// Set up as a business in some tests and deliberately left unknown in others, where it is an owner
// number or the holder of foreign rows.
constexpr char kOtherBan[] = "87654322";

class ListFormsTest : public testing::Test {
protected:
    // DCRD_MK is what lets the auction form show DEDU_CODE for this business. A business added
    // without it keeps that field hidden, as a test below relies on.
    ListFormsTest() {
        sandbox.AddBusiness(kBan, {{"DCRD_MK", "Y"}});
        sandbox.AddTrack("AB", {"21", "31", "35"});
    }

    // Makes the window the one that Field, Label, Stored and the other helpers work on. It must be
    // a ListForm, since the cast is used unchecked. A maximised window is first brought back to
    // normal, so that the fixed size takes effect.
    void Activate(QWidget* window) {
        form = dynamic_cast<ListForm*>(window);
        form->showNormal();
        form->resize(1350, 660);
        support::ShowActive(*form);
    }

    // The handler is registered first because the launcher appears during the call on the last
    // line. The current business is set beforehand, so nothing has to be typed into the launcher.
    void Launch(const QString& button, const QString& ban = kBan) {
        common::SetCurrBan(ban);
        support::OnNextDialog([&](QWidget& launcher) {
            support::Snapshot(launcher, "list_launcher");
            support::Click(launcher, button);
        });
        ShowPurchaseLauncher([] {});
    }

    // Takes the newest child window, so it suits a launch that opens a window and not one that
    // returns to an existing one.
    void OpenFromLauncher(const QString& button, const QString& ban = kBan) {
        Launch(button, ban);
        Activate(shell.MdiChildren().back());
    }

    // Answers the next dialog that appears, so it must come directly before the call that asks for
    // the business.
    static void ChooseBusiness() {
        support::OnNextDialog([](QWidget&) { Type(QString(kBan) + "\n"); });
    }

    void OpenZeroTax() {
        ChooseBusiness();
        OpenZeroTaxList();
        Activate(shell.MdiChildren().back());
    }

    widgets::DataControl& Field(const QString& column) const { return form->Panel().Control(column); }
    // Casting to a reference throws if the field is not a code box, so a wrong name fails at once.
    widgets::TRDXCodeComboBox& Box(const QString& name) const {
        return dynamic_cast<widgets::TRDXCodeComboBox&>(Field(name));
    }
    QString Label(const QString& name) const { return support::Child<QLabel>(*form, name).text(); }

    // Starts at the given column, and each line break in the text goes on to the next field.
    // "100000\n5000" from SALE_AMT thus fills the tax as well.
    void Enter(const QString& column, const QString& text) const {
        Field(column).Focus();
        Type(text);
    }

    /// The columns of the current row as it is stored, with "/" between them.
    QString Stored(const QString& columns) const {
        QStringList texts;
        for (const QString& column : columns.split(' ')) {
            // Reads the row behind the form. Field(...).Text() would give what stands on the
            // screen, which may be cleared or not yet saved.
            texts << form->Panel().GetFieldText(column);
        }
        return texts.join('/');
    }

    // Declared ahead of the shell and so destroyed after it. The references below also need it to
    // exist first.
    support::DatabaseSandbox sandbox;
    support::TestShell shell;
    support::ScriptedPrompter& prompter = sandbox.prompter;
    platform::SqlConnection& db = sandbox.Period();
    // Does not own the window. Null until Activate has run, so the helpers that read fields cannot
    // be used earlier.
    ListForm* form = nullptr;
};

TEST_F(ListFormsTest, AnAuctionVoucherIsKeyedInWithoutAMouse) {
    // The other business already holds number 57, so the first voucher keyed in below is stored as
    // 58.
    db.Insert(kAuctionTable, {{"BAN", kOtherBan}, {"ITEM_NO", 57}, {"OWNER_BAN", kBan}});
    OpenFromLauncher("法院");
    Press(Qt::Key_Down);
    Type("\n\n112\n");
    // The choices in this box depend on the court picked in the first one: three here, seven for
    // the last court at the end of the test.
    EXPECT_EQ(Box("crdxCB_NO_3").Codes().size(), 3);
    Press(Qt::Key_Down);
    // The amount of 1000000 includes tax: 1000000 / 1.05 rounds to 952381, which leaves 47619.
    // Both fields are filled without being typed.
    Type("\n\n123\n87654322\n虛構商行\nBob's 車床\n1130105\n1000000\n1130104\n");
    EXPECT_EQ(Field("PRS_TAX").Text(), "47619");
    EXPECT_EQ(Field("PRS_AMT").Text(), "952381");
    EXPECT_FALSE(Field("DEDU_CODE").IsShown());
    // Raising the tax by one to 47620 lowers the net amount to 952380, so that the two still add
    // up to 1000000. DEDU_CODE has appeared by the time the last key is typed, and takes it.
    Type("47620\n2\n1");
    Press(Qt::Key_F2);
    EXPECT_THAT(prompter.TakeTexts(),
                ElementsAre("[證(明)書發文日期]不得小於[拍定或承受日期]!\n\r請回原欄位修改"));
    // Typed without choosing a field first, because the refusal has put the focus on the
    // certificate date.
    Type("1130120");
    Press(Qt::Key_F2);
    EXPECT_EQ(Stored("ITEM_NO CB_NO_1 CB_NO_3 GOODS_NAME PRS_AMT PRS_TAX DEDU_CODE HSN_CD VAT_LOSN_X9 BL_YM "
                     "CREATE_DATE"),
              "58/臺灣臺北地方法院/司執/Bob's 車床/952380/47620/1/A/123412345/11302/1130310");
    EXPECT_TRUE(Field("crdxCB_NO_1").Focused());
    support::Snapshot(*form, "list_auction");

    // A number is not given out again, even once its row has gone.
    prompter.Answer({Button::Yes, Button::Yes});
    // This append takes 59, F4 removes it again, and the next append gets 60. Both queued answers
    // go to the one deletion.
    Press(Qt::Key_F2);
    Press(Qt::Key_F4);
    Press(Qt::Key_F2);
    EXPECT_EQ(Stored("ITEM_NO"), "60");

    // Nothing is stored for a business that has been deleted meanwhile.
    prompter.TakeTexts();
    sandbox.Main().Delete("QAVDB1_APPLYER", {{"BAN", kBan}});
    Press(Qt::Key_F2);
    EXPECT_THAT(prompter.TakeTexts(), ElementsAre("找不到營業人建檔資料"));
    EXPECT_EQ(Stored("ITEM_NO"), "60");

    // Picking another court must empty the dependent box, since its old choice may not exist
    // there.
    Field("crdxCB_NO_1").Focus();
    Press(Qt::Key_End);
    EXPECT_EQ(Field("CB_NO_3").Text(), "");
    EXPECT_EQ(Box("crdxCB_NO_3").Codes().size(), 7);
}

TEST_F(ListFormsTest, AQueryByOwnerNeverFindsAnotherBusinessesRows) {
    const std::tuple<const char*, const char*, const char*, const char*> lists[] = {
        {"法院", kAuctionTable, "ITEM_NO", "OWNER_BAN"},
        {"機車", kUsedVehicleTable, "SERIAL_NO_N7", "O_C_OWNER_BAN"}};
    for (const auto& [button, table, number, owner] : lists) {
        // The business's own row has no owner, and the foreign row has the owner that is searched
        // for. The query therefore finds nothing, and the form must go on showing its own single
        // row.
        db.Insert(table, {{"BAN", kBan}, {number, 1}});
        db.Insert(table, {{"BAN", kOtherBan}, {number, 2}, {owner, "11111111"}});
        OpenFromLauncher(button);
        Press(Qt::Key_F11);
        Enter(owner, "11111111");
        Press(Qt::Key_F5);
        EXPECT_THAT(prompter.TakeTexts(), ElementsAre(database::GetErrorText("ERR2208")));
        EXPECT_EQ(form->Panel().RecordCount(), 1);
        EXPECT_EQ(Stored("BAN"), kBan);
    }
}

TEST_F(ListFormsTest, TheLauncherPrefersAWindowThatTheBusinessHasOpen) {
    sandbox.AddBusiness(kOtherBan);
    // The entry window for purchases is open, so asking for the court list returns to it and the
    // count stays at one. The other business has nothing open and gets a window of its own, which
    // the repeated launch then reuses.
    Launch("進項資料登錄");
    Launch("法院");
    EXPECT_EQ(shell.MdiChildren().size(), 1);
    Launch("法院", kOtherBan);
    Launch("法院", kOtherBan);
    EXPECT_EQ(shell.MdiChildren().size(), 2);
}

TEST_F(ListFormsTest, AnAuctionVoucherWhoseDeductionUseStaysHiddenStoresNone) {
    sandbox.AddBusiness(kOtherBan);  // It states no use of its vouchers.
    OpenFromLauncher("法院", kOtherBan);
    Press(Qt::Key_Down);
    Type("\n\n112\n");
    Press(Qt::Key_Down);
    Type("\n\n123\n12345675\n虛構商行\n車床\n1130105\n1000000\n1130120\n47619\n1");
    EXPECT_FALSE(Field("DEDU_CODE").IsShown());
    Press(Qt::Key_F2);
    EXPECT_THAT(prompter.TakeTexts(), IsEmpty());
    // Read directly from the table, because null has to be told apart from empty text.
    const std::optional<SqlRow> stored = db.First(
        "SELECT CREDIT_DED_CD, DEDU_CODE FROM " + QString(kAuctionTable) + " WHERE BAN = ?", {kOtherBan});
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Text("CREDIT_DED_CD"), "1");
    EXPECT_TRUE(stored->IsNull("DEDU_CODE"));
}

TEST_F(ListFormsTest, AUsedVehicleTakesItsAmountsFromItsInvoiceOnce) {
    // A sale without a buyer, whose 210000 includes the tax. The form must turn it into 200000 and
    // 10000.
    db.Insert("QAVDB1_BUYSALE", {{"BAN", kBan},
                                 {"SERIAL_NO_N7", 0},
                                 {"FORMAT_CD", "32"},
                                 {"INVO_TRACK", "AB"},
                                 {"INVO_B_NO", "00000001"},
                                 {"SALE_AMT_N12", 210000}});
    OpenFromLauncher("機車");
    // The empty lines accept the amounts that the form works out: the sale and its tax from the
    // invoice, then 100000 and 5000 from the purchase at 105000. The car number is stored in
    // capitals.
    Type("ab\n00000001\n1130115\nabc-1234\n\n\n87654322\n王虛構\n1121201\n105000\n\n\n5000\n5\n讓渡書\n1\n1");
    Press(Qt::Key_F2);
    EXPECT_THAT(prompter.TakeTexts(), IsEmpty());
    EXPECT_EQ(Stored("SERIAL_NO_N7 DATA_YYMM_X5 CAR_NO SALE_AMT S_ITEM_TAX PRS_AMT PRS_TAX OTH_VOUCH_NM "
                     "VAT_LOSN HSN_CD"),
              "0/11302/ABC-1234/200000/10000/100000/5000/讓渡書/123412345/A");
    support::Snapshot(*form, "list_vehicle");

    // After the amounts are changed by hand, passing through the invoice number again must not
    // fetch 200000 back. Changing VOUCH_TP from 5 to 1 also empties the name of the other voucher.
    Enter("SALE_AMT", "100000\n5000");
    Enter("INVO_NO", "\n");
    Enter("VOUCH_TP", "1");
    // The No leaves the stored 200000 in place while the typed 100000 stays on the screen, so the
    // second F3 can save it.
    prompter.Answer({Button::No, Button::Yes});
    Press(Qt::Key_F3);
    EXPECT_EQ(Stored("SALE_AMT"), "200000");
    Press(Qt::Key_F3);
    EXPECT_EQ(Stored("SERIAL_NO_N7 SALE_AMT OTH_VOUCH_NM"), "0/100000/");
}

TEST_F(ListFormsTest, TheBusinessDialogStaysUntilTheBusinessIsKnown) {
    // The first number is rejected for its form. The second is well formed but belongs to no known
    // business. The dialog has to survive both, or the click to leave would find nothing.
    support::OnNextDialog([](QWidget& dialog) {
        Type("12345678\n87654322\n");
        support::Snapshot(dialog, "list_dialog");
        support::Click(dialog, "離開");
    });
    OpenZeroTaxList();
    EXPECT_THAT(prompter.TakeTexts(),
                ElementsAre(database::GetErrorText("ERR2102"), "找不到營業人建檔資料！"));
    EXPECT_THAT(shell.MdiChildren(), IsEmpty());
    EXPECT_TRUE(shell.menuEnabled);
}

TEST_F(ListFormsTest, ZeroTaxTotalsFollowEveryChange) {
    db.Insert("QAVDB1_BUYSALE", {{"BAN", kBan},
                                 {"SERIAL_NO_N7", 0},
                                 {"FORMAT_CD", "35"},
                                 {"LEVY_TP", "2"},
                                 {"DATA_YYMM_X5", "11301"},
                                 {"INVO_TRACK", "AB"},
                                 {"INVO_B_NO", "00000001"},
                                 {"PCTS_MODE", "1"},
                                 {"SALE_AMT_N12", 3000}});
    // Gives format 35 a second kind of invoice. The form must then show the name of that kind for
    // the copied row.
    sandbox.Codes().Execute("UPDATE QAVDB1_INVOWORD SET INVO_TYPE = '6' WHERE FORMAT_CD = '35'");
    // The first figure adds up the rows with PCTS_MODE 2 and the second those with mode 1.
    const auto totals = [&] { return Label("Panel2") + " " + Label("Panel3"); };
    // Accepts the offer to copy the stored sale, which comes up while the list opens.
    prompter.Answer(Button::Yes);
    OpenZeroTax();
    EXPECT_EQ(totals(), "0 3,000");
    EXPECT_EQ(Box("FORMAT_CD").CodeName(), "銷項三聯式收銀機統一發票");

    Press(Qt::Key_F11);
    Type("31\n11302\nab\n00000002\nO'Hara Ltd\n00000000\n");
    EXPECT_EQ(prompter.TakeTexts().back(), "統一編號不得為八個零");
    // The leading line break leaves the refused buyer number empty, and it is stored that way.
    // Lower-case g5 and aa are stored as G5 and AA.
    Type("\n螺絲\n10箱\n1\n2\ng5\naa  1312300001\n5000\n1130210\n");
    support::Snapshot(*form, "list_zero_tax");
    Press(Qt::Key_F2);
    EXPECT_THAT(prompter.TakeTexts(), IsEmpty());
    EXPECT_EQ(Stored("ITEM_NO BUYER_NM BUYER_BAN BILL_OF_SIGHT_TP BILL_OF_SIGHT_NO"),
              "2/O'Hara Ltd//G5/AA  1312300001");
    EXPECT_EQ(Field("ZTX_S_AMT").Text(), "");
    EXPECT_EQ(totals(), "5,000 3,000");

    // The screen is blank after the append, so F11 brings the new row back for changing. Format 36
    // has no invoice number, so the month, number and customs entries typed earlier must vanish
    // from the row.
    Press(Qt::Key_F11);
    Enter("FORMAT_CD", "36");
    Enter("EXPORT_MODE", "8\n1\n\nX1\n700");
    Field("FGN_EXCH_DATE").Clear();
    Press(Qt::Key_F3);
    // The missing date is pointed out but does not stop the update. The row moves from 5,000 in
    // the first total to 700 in the second, making 3,700 there.
    EXPECT_THAT(prompter.TakeTexts(), ElementsAre("\"輸出或結匯日\"未填寫!"));
    EXPECT_EQ(Stored("INVO_YM INVO_NO BILL_OF_SIGHT_NO CERT_DOCU_NM"), "///銷售契約及出口報單");
    EXPECT_EQ(totals(), "0 3,700");

    prompter.Answer({Button::Yes, Button::Yes});
    Press(Qt::Key_F4);
    EXPECT_EQ(totals(), "0 3,000");
}

TEST_F(ListFormsTest, AZeroTaxQueryRenumbersNothingAndAnUpdateKeepsTheEnteredFormatsMonth) {
    // Opening the list closes the gaps, turning 4 and 9 into 1 and 2. A query showing just the
    // second row must leave it as 2.
    for (const int itemNo : {4, 9}) {
        db.Insert(kZeroTaxTable, {{"BAN", kBan},
                                  {"ITEM_NO", itemNo},
                                  {"FORMAT_CD", "36"},
                                  {"INVO_YM", "11301"},
                                  {"EXPORT_MODE", "1"},
                                  {"PCTS_MODE", "1"},
                                  {"CERT_DOCU_NM", "水單"},
                                  {"CERT_DOCU_NO", itemNo},
                                  {"ZTX_S_AMT", 100},
                                  {"FGN_EXCH_DATE", "1130210"}});
    }
    OpenZeroTax();
    prompter.TakeTexts();
    // Format 36 carries no invoice month, so this update clears the stored 11301. Changing the
    // other row to 31 further down makes its month count, and 11302 is kept.
    Press(Qt::Key_F3);
    EXPECT_EQ(Stored("ITEM_NO INVO_YM"), "1/");

    Press(Qt::Key_F11);
    Enter("PCTS_MODE", "1\n\n9");
    Press(Qt::Key_F5);
    EXPECT_EQ(form->Panel().RecordCount(), 1);
    Enter("FORMAT_CD", "31\n11302\nAB\n00000001");
    Press(Qt::Key_F3);
    EXPECT_THAT(prompter.TakeTexts(), IsEmpty());
    EXPECT_EQ(Stored("ITEM_NO FORMAT_CD INVO_YM"), "2/31/11302");
}

TEST_F(ListFormsTest, AFixedAssetShowsTheFieldsOfItsFormatAndStoresItsUseOnOneLine) {
    // Two dialogs follow one another, first the choice of business and then the list itself, so
    // their handlers are registered in that order.
    ChooseBusiness();
    support::OnNextDialog([&](QWidget& window) {
        Activate(&window);
        const auto shown = [&] {
            QString marks;
            for (const char* column : {"INVO_NO", "CS_COLL_VAT_NO", "OTH_VOUCH_NO"}) {
                marks += Field(column).IsShown() ? 'Y' : '-';
            }
            return marks;
        };
        // A customs number goes with 28, an invoice number or another voucher with 22, and an
        // invoice number alone with 21. The test goes on with 21, the last one tried.
        for (const auto& [format, fields] : {std::pair{"28", "-Y-"}, {"22", "Y-Y"}, {"21", "Y--"}}) {
            Enter("FORMAT_CD", format);
            EXPECT_EQ(shown(), fields) << format;
        }
        Type("\n1130105\nab\n00000001\nBob's 車床\n1\n1000\n50\n");
        Press(Qt::Key_F2);
        EXPECT_THAT(prompter.TakeTexts(), ElementsAre("[用途]不可為空白！\n\r請回原欄位修改"));
        EXPECT_EQ(Box("INVO_TRACK").Codes().size(), 1);
        auto& use = dynamic_cast<QPlainTextEdit&>(Field("FIXED_ASSETS_USE"));
        // Four characters, one of them a line break, and 400 more make 404. The field stops at
        // 300, so 296 of the repeated ones remain, and the line break is stored as a space.
        use.insertPlainText("生產\n線" + QString(400, u'用'));
        EXPECT_TRUE(Label("lbUseLength").contains("已輸入300個字"));
        support::Snapshot(window, "list_fixed_asset");
        Press(Qt::Key_F2);
        EXPECT_EQ(Stored("ITEM_NO FIXED_ASSETS_NM FIXED_ASSETS_USE"),
                  "1/Bob's 車床/生產 線" + QString(296, u'用'));
        EXPECT_EQ(Field("FIXED_ASSETS_NM").Text(), "");
        prompter.Answer(Button::Yes);
        Press(Qt::Key_F12);
    });
    ShowFixedAssetList();
    EXPECT_TRUE(shell.menuEnabled);
}

}  // namespace
}  // namespace invoices
