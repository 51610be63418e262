/*
 * Plays the payment, card, upload and reissue screens the way a user would, typing into whichever
 * widget has the focus and clicking buttons by caption, then checks stored rows, messages and
 * labels. The fixture is itself the database sandbox, so tests call its helpers directly. A form
 * is shown active before any typing, as the keys would otherwise not reach it. Modal dialogs are
 * answered by handlers queued in the order in which the dialogs will open. Card payments run
 * against scripted replies, uploads against a test server that can be told to fail.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QListWidget>
#include <QTableWidget>

#include "common/settings_files.h"
#include "common/work_period.h"
#include "support/made_up_filing.h"
#include "support/scripted_payments.h"
#include "support/server/filing_server.h"
#include "support/windows.h"
#include "upload/ui/payment/credit_card_form.h"
#include "upload/ui/payment/payment_method_form.h"
#include "upload/ui/screens.h"
#include "widgets/choosers/ban_check_list.h"

namespace upload {
namespace {

using support::Child;
using support::Click;
using support::kBan;
using support::OnNextDialog;
using support::Press;
using support::Snapshot;
using support::Type;
using testing::ElementsAre;
using testing::IsEmpty;

class StepScreensTest : public testing::Test, public support::DatabaseSandbox {
protected:
    // Joins the columns of each row into one string, so that a single comparison also shows which
    // are empty: C, 1130308, B, A, 999 and 0001 give C1130308BA9990001, while a row with just
    // mode, date and kind gives C1130308S.
    QStringList Stored() {
        return Period().Texts(
            "SELECT PAY_MODE || PAY_DATE || BANK_KIND || BANK_HSN_CD || HEAD_BANK || BRANCH_BAN"
            " FROM QAVDB1_ATBANKPAY ORDER BY BAN");
    }

    // The head bank is upserted because a test may add several branches of the same bank 999; the
    // branch is a plain insert.
    void AddBranchOffice(const char* county, const char* branch) {
        Codes().Upsert("QAVDB1_HEAD_BANK",
                       {{"BANK_KIND", "B"}, {"HEAD_BANK", "999"}, {"HEAD_BANKNM", "虛構銀行"}});
        Codes().Insert("QAVDB1_HBRANCH_BANK", {{"BANK_KIND", "B"},
                                               {"BANK_HSN_CD", county},
                                               {"HEAD_BANK", "999"},
                                               {"BRANCH_BANK", branch},
                                               {"BANK_NAME", "虛構銀行測試分行"}});
    }

    // Queues answers for two dialogs, Enter for the first and the account password for the second.
    // Call it after queuing handlers for dialogs that open earlier, and before the action that
    // opens these.
    static void AnswerCertificateDialogs() {
        OnNextDialog([](QWidget&) { Press(Qt::Key_Return); });
        OnNextDialog([](QWidget&) { Type(support::kAccountPassword + QString("\n")); });
    }
};

// Each line break confirms a field and moves on. A refused value keeps the focus and is replaced
// by what is typed next, so the script enters the right date and the right bank straight after
// each message.
TEST_F(StepScreensTest, APaymentAtABankIsKeyedInCheckedAndLoadedAgain) {
    AddBusiness();
    AddBranchOffice("A", "0001");
    TfrmQAVWS310 form;
    support::ShowActive(form);
    Type(kBan);
    Click(form, "已赴代收");
    Type("\n1130318\n");
    EXPECT_THAT(prompter.TakeTexts(), ElementsAre("繳款日期有誤，繳款日期須在申報期限內，請檢查！！"));
    Type("1130308\n\nB\nA\n998\n");
    EXPECT_THAT(prompter.TakeTexts(), ElementsAre("該總行代號未存在"));
    Type("999\n0001\n\n");
    EXPECT_THAT(prompter.TakeTexts(), IsEmpty());
    EXPECT_THAT(Stored(), ElementsAre("C1130308BA9990001"));
    EXPECT_EQ(Child<QTableWidget>(form, "sgShowDetail").item(0, 8)->text(), "虛構銀行測試分行");

    // Typing the same business number again loads the stored payment back into the form.
    Type(kBan);
    Snapshot(form, "payment_method_bank");
    EXPECT_EQ(Child<QLineEdit>(form, "edBranch").text(), "0001");
    // Changing the kind must also clear county, bank and branch; otherwise the old bank codes
    // would stay in the row.
    Child<widgets::TRDXCodeComboBox>(form, "cbKind").SetText("S");
    Click(form, "更 新");
    EXPECT_THAT(Stored(), ElementsAre("C1130308S"));
}

TEST_F(StepScreensTest, OnlyMarkedBusinessesAreUpdated) {
    for (int index = 0; index < 3; ++index) {
        AddBusiness(support::MadeUpBan(index));
    }
    TfrmQAVWS310 form;
    support::ShowActive(form);
    // Deleting one digit leaves an incomplete number, which must not count as a chosen business.
    Type(support::MadeUpBan(0));
    Press(Qt::Key_Backspace);
    Click(form, "更 新");
    EXPECT_THAT(prompter.TakeTexts(), ElementsAre("請先選擇統一編號"));

    Click(form, "多選");
    Child<QPushButton>(form, "btnMarkAll").click();
    // The keys go to the focused widget. Down moves from the first row to the second and Space
    // removes its mark, so businesses 0 and 2 are updated and 1 is not.
    Child<QTableWidget>(form, "sgShowDetail").setFocus();
    Press(Qt::Key_Down);
    Press(Qt::Key_Space);
    Click(form, "尚未繳納");
    Snapshot(form, "payment_method_unpaid");
    Click(form, "更 新");
    EXPECT_THAT(Period().Texts("SELECT BAN FROM QAVDB1_ATBANKPAY WHERE PAY_MODE = 'W' ORDER BY BAN"),
                ElementsAre(support::MadeUpBan(0), support::MadeUpBan(2)));
}

// Both branches belong to bank 999, so the county F typed in the picker decides for 0002. The
// payment stored beforehand has kind S and no bank, which shows that all the bank fields were
// filled in by the picker.
TEST_F(StepScreensTest, ThePickerFillsInTheBranchOfTheChosenCounty) {
    AddBusiness();
    AddBranchOffice("A", "0001");
    AddBranchOffice("F", "0002");
    SavePaymentMethod({kBan}, {PayWay::PaidAtBank, "1130308", {"S"}});
    TfrmQAVWS310 form;
    support::ShowActive(form);
    Type(kBan);
    OnNextDialog([](QWidget& picker) {
        Type("\nF\n999");
        Snapshot(picker, "bank_picker");
        Type("\n\n\n");
    });
    Click(form, "選擇公庫代號");
    Click(form, "更 新");
    EXPECT_THAT(Stored(), ElementsAre("C1130308BF9990002"));
}

TEST_F(StepScreensTest, TheCardFormTakesAPastedNumberAndPaysOnlyOnce) {
    support::ScriptedPayments payments;
    // The first payment is answered with code 1 and fails, the second with code 4 and succeeds.
    payments.codes = {1, 4};
    payments.paidBefore = 1200;
    const auto session = payments.Open(PayWay::CreditCard);
    CreditCardPayment payment(*session, {.cityCode = "A", .orgCode = "05", .ban = kBan, .amount = 3000});
    TWSCreditCard form(payment);
    support::ShowActive(form);
    Type("\t4000111122223333");
    Snapshot(form, "credit_card");
    Click(form, "企業卡");
    Click(form, "確定");
    EXPECT_EQ(Child<QLabel>(form, "lbMsg").text(), "交易失敗。");

    // Blanks and hyphens are dropped from the pasted number, the digits spread over the fields and
    // the focus ends in the last one. The clipboard is emptied so that the card number does not
    // stay there.
    QGuiApplication::clipboard()->setText(" 4000-1234 5678 - 9017");
    Child<QLineEdit>(form, "edCardNo1").setFocus();
    Press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(Child<QLineEdit>(form, "edCardNo4").hasFocus());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "");
    Click(form, "確定");
    Snapshot(form, "credit_card_paid");

    ASSERT_EQ(payments.orders.size(), 2U);
    EXPECT_EQ(payments.orders[0].card.number, "4000111122223333");
    // The test enters no expiry date, so the 2401 after the sixteen digits is what the form itself
    // offers.
    EXPECT_EQ(payments.orders[1].card.number + payments.orders[1].card.expiry, "40001234567890172401");
    EXPECT_TRUE(payment.IsPaid());
    EXPECT_FALSE(Child<QPushButton>(form, "Button1").isVisible());
    EXPECT_EQ(Child<QLabel>(form, "Label9").text(), "已繳納稅額：1,200元");
}

TEST_F(StepScreensTest, AnUploadAndItsReissueRunThroughTheirWindows) {
    support::FilingServer server;
    server.ConfigureClient();
    const support::MadeUpFiling filing(*this, rules::FormKind::Form401);
    filing.WriteAudited();
    SavePaymentMethod({kBan}, {PayWay::NotYetPaid});
    common::WriteOwnerPath(filing.Folder(), common::kUpLoadPathIndex);
    // The value 9 selects the user's own folder, whose path the line above stores, instead of the
    // default one.
    common::WriteOwnerPathKey(common::gPathSelectedKey, "9");
    // Losing the second upload request leaves the filing unfinished: the summary says 尚未完成 and a
    // reissue becomes possible.
    server.FailNext(support::kSecondUploadPath, {.delivery = support::WebReply::Delivery::Dropped});

    prompter.Answer(platform::Button::OK);
    OnNextDialog([](QWidget& chooser) {
        dynamic_cast<widgets::BanCheckList&>(*chooser.findChild<QListWidget*>()->parent()).Tick(kBan);
        Snapshot(chooser, "upload_chooser");
        Click(chooser, "確");
    });
    AnswerCertificateDialogs();
    OnNextDialog([](QWidget& summary) {
        const auto& grid = Child<QTableWidget>(summary, "DBGrid1");
        EXPECT_EQ(grid.item(0, 1)->text() + grid.item(0, 2)->text(), "尚未繳納尚未完成");
        Press(Qt::Key_Return);
    });
    RunQav250();
    ASSERT_TRUE(HasReissuableUpload());

    OnNextDialog([](QWidget& form) {
        Type(kBan);
        Snapshot(form, "reissue");
        // Queued from within the form, because the Enter that follows opens the certificate
        // dialogs while this handler is still running.
        AnswerCertificateDialogs();
        Press(Qt::Key_Return);
    });
    ShowReissueForm();
    EXPECT_TRUE(prompter.Saw("補發收執聯成功"));
    EXPECT_FALSE(HasReissuableUpload());
}

// Opens the agent list, the client list and the two certificate dialogs in turn. The declaration
// has to name the agent, since the batch works on that agent's clients.
TEST_F(StepScreensTest, ABatchRunsThroughItsWindows) {
    support::FilingServer server;
    server.ConfigureClient();
    AddAgent();
    const support::MadeUpFiling filing(*this, rules::FormKind::Form401, kBan,
                                       {{"AGENT_BAN_IDN", support::kAgentBan}});
    filing.WriteAudited();
    common::WriteOwnerPath(filing.Folder(), common::kUpLoadPathIndex);
    common::WriteOwnerPathKey(common::gPathSelectedKey, "9");

    prompter.Answer({platform::Button::OK, platform::Button::Cancel});
    OnNextDialog([](QWidget&) { Type(" \n"); });
    OnNextDialog([](QWidget& clients) {
        Click(clients, "全選");
        Click(clients, "確定");
    });
    AnswerCertificateDialogs();
    RunQav280();
    EXPECT_TRUE(prompter.Saw("大包上傳成功件數：1"));
}

}  // namespace
}  // namespace upload
