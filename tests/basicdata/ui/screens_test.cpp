/*
 * Works the basic data screens as a user does, with function keys and typed text, inside a shell
 * that stands in for the main program. A screen's questions go to the scripted prompter, so an
 * answer must be queued before the key that triggers the question. TakeTexts hands over the
 * messages so far and starts afresh, which lets each step be checked for exactly its own. The
 * results are then read from the database, the marks and the shell.
 */
#include "basicdata/ui/screens.h"

#include "common/audit_marks.h"
#include "database/applicants.h"
#include "database/codes.h"
#include "platform/settings.h"
#include "support/database_sandbox.h"
#include "support/test_shell.h"
#include "support/windows.h"
#include "widgets/form/entry_form.h"

namespace basicdata {
namespace {

using database::GetErrorText;
using platform::Button;
using support::kAgentBan;
using support::kBan;
using support::Press;
using support::Type;
using testing::ElementsAre;

constexpr char kSaved[] = "存檔成功!!";

class BasicDataTest : public testing::Test {
protected:
    // Takes the form opened last, so a screen must be open already. The tests type into whatever
    // has the focus, hence the form is made active here.
    void Activate() {
        form = dynamic_cast<widgets::EntryForm*>(shell.MdiChildren().back());
        support::ShowActive(*form);
    }

    void OpenApplicants() {
        // Writes each notice down as one line, starting with whether it came from the link or from
        // saving.
        OpenApplicantForm([this](bool byLink, const LosnNotice& notice) {
            notices << QStringList{byLink ? "link" : "saved", notice.year, notice.month, notice.county,
                                   notice.losn}
                           .join('/');
        });
        Activate();
    }

    void Enter(const QString& column, const QString& text) {
        form->Panel().Control(column).Focus();
        Type(text);
    }

    static QString Stored(const QString& ban, const char* column) {
        // value() throws if the business is not stored, which fails the test instead of comparing
        // an empty text.
        return database::FilterApplyerByBan(ban).value().Text(column);
    }

    support::DatabaseSandbox sandbox;
    support::TestShell shell;
    // Refers into sandbox and so has to be declared after it.
    support::ScriptedPrompter& prompter = sandbox.prompter;
    widgets::EntryForm* form = nullptr;
    QStringList notices;
};

TEST_F(BasicDataTest, ABusinessIsAddedChangedFoundAndDeletedByKeyboard) {
    sandbox.AddBusiness(kAgentBan);
    platform::WriteSetting("Links", "DirectRefund", "https://portal.example/refund");
    OpenApplicants();
    EXPECT_FALSE(shell.menuEnabled);

    Press(Qt::Key_F11);
    // Each line feed moves on to the next field, and an empty stretch leaves a field blank. The
    // name of the person in charge is left out on purpose.
    Type("12345675\n虛構A商行|\n123412345\n\na\n測試路1號\n李聯絡\n02\n00000001\n9\n0\n1\n\n\n\n\n1\n ");
    Press(Qt::Key_F2);
    EXPECT_THAT(prompter.TakeTexts(), ElementsAre("負責人姓名" + GetErrorText("ERR2107")));
    // The refusal has put the cursor into the field that lacks a value, so the name can be typed
    // at once.
    Type("王虛構");
    // Agrees to the question that follows the save and opens the refund page set above.
    prompter.Answer(Button::Yes);
    Press(Qt::Key_F2);
    EXPECT_EQ(prompter.TakeTexts().back(), kSaved);
    // Shows what saving does to the input: the A in the name becomes full-width, the bar is
    // dropped and the county letter is capitalized. The date is 10 March of year 113, that is
    // 2024.
    EXPECT_EQ(database::FilterApplyerByBan(kBan)
                  .value()
                  .Select({"BAN_NM_X30", "HSN_CD", "DECLNT", "DECLNT_TEL_EXT_NO", "PS_TO_HEAD_MK",
                           "REFU_ACC_MK", "UPD_DATE"})
                  .Values(),
              platform::SqlParams({"虛構Ａ商行", "A", "李聯絡", "9", "N", "Y", "1130310"}));
    EXPECT_THAT(sandbox.openedUrls, ElementsAre(QUrl("https://portal.example/refund")));
    EXPECT_TRUE(form->Panel().Control("BAN").Focused());
    support::Snapshot(*form, "applicant");

    shell.statusTexts.clear();
    Press(Qt::Key_F2);
    EXPECT_THAT(prompter.TakeTexts(), ElementsAre("該筆資料已存在 ,請執行修改功能修改該筆資料"));
    EXPECT_THAT(shell.statusTexts, ElementsAre("", ""));  // the last success is wiped, and none follows

    // The mark belongs to the other business. A change to this one clears it as well, as the
    // warning about all audited data says.
    common::WriteAuditCrc(kAgentBan, common::AuditedFile::Invoice, "0000ABCD");
    Type("\n新名稱");
    Press(Qt::Key_F3);
    EXPECT_THAT(prompter.TakeTexts(),
                ElementsAre("注意:營業人基本資料已變更，已審核過的資料皆須重新審核才能上傳 !!", kSaved));
    EXPECT_EQ(common::ReadAuditCrc(kAgentBan, common::AuditedFile::Invoice), "");

    Press(Qt::Key_F11);
    Type("\n新名稱");
    Press(Qt::Key_F5);
    EXPECT_EQ(form->Panel().RecordCount(), 1);

    sandbox.Period().Insert("QAVDB1_BUY_INVO",
                            {{"BAN", kBan}, {"INVO_TRACK", "AB"}, {"INVO_B_NO", "00000000"}});
    sandbox.Period().Insert("QAVDB1_BUYSALE", {{"BAN", kBan}, {"SERIAL_NO_N7", 0}});
    Press(Qt::Key_F4);  // Nothing is ticked yet.
    Press(Qt::Key_F9);
    prompter.Answer(Button::Yes);
    Press(Qt::Key_F4);
    // The single text below also proves that the first F4, with nothing ticked, asked no question.
    EXPECT_TRUE(prompter.AskedAsDestructive("將刪除 1 筆資料"));
    EXPECT_THAT(prompter.TakeTexts(), ElementsAre("將刪除 1 筆資料，是否執行？"));
    EXPECT_EQ(form->Panel().GetFieldText("BAN"), kAgentBan);
    // Deleting the business takes its row in QAVDB1_BUY_INVO along but leaves the one in
    // QAVDB1_BUYSALE.
    EXPECT_FALSE(sandbox.Period().Exists("SELECT 1 FROM QAVDB1_BUY_INVO"));
    EXPECT_TRUE(sandbox.Period().Exists("SELECT 1 FROM QAVDB1_BUYSALE"));

    // The first F12 is cancelled and the form stays, with the shell's menu still off. The second
    // closes it and gives the menu back.
    prompter.Answer({Button::Cancel, Button::OK});
    Press(Qt::Key_F12);
    EXPECT_FALSE(shell.menuEnabled);
    Press(Qt::Key_F12);
    EXPECT_TRUE(shell.menuEnabled);
}

TEST_F(BasicDataTest, BranchesFollowTheirHeadOffice) {
    sandbox.AddBusiness(
        kBan, {{"TOTAL_PAID_MK", "1"}, {"VAT_FLG_MODE", "2"}, {"DCRD_MK", "Y"}, {"REFU_ACC_MK", "Y"}});
    sandbox.AddBusiness(kAgentBan, {{"REFU_ACC_MK", "Y"}});
    OpenApplicants();

    // Goes on to the second business, the later branch; F7 below returns to the head office.
    Press(Qt::Key_F8);
    QWidget& below = form->Panel().Control("AGENT_BAN_IDN").Widget();
    const int place = below.mapTo(form, QPoint()).y();
    prompter.Answer(Button::Yes);
    Enter("TOTAL_PAID_MK", "2");
    // Lets the layout settle after the change. Without it the position would be read before a
    // field could have moved.
    QCoreApplication::processEvents();
    EXPECT_EQ(below.mapTo(form, QPoint()).y(), place);  // the fields below do not jump
    Press(Qt::Key_F3);
    EXPECT_EQ(prompter.TakeTexts().back(), "[總機構統編]" + GetErrorText("ERR2107"));
    Type(kBan);
    Press(Qt::Key_F3);
    // The branch had neither value set here: 2 and Y come from the head office it was just given.
    EXPECT_EQ(Stored(kAgentBan, "VAT_FLG_MODE") + Stored(kAgentBan, "DCRD_MK"), "2Y");
    support::Snapshot(*form, "applicant_branch");

    Press(Qt::Key_F7);
    // A space ticks the box, as the keyboard does.
    Enter("PS_TO_HEAD_MK", " ");
    EXPECT_TRUE(prompter.Saw("申請核准由總機構合併"));
    prompter.Answer(Button::OK);
    Press(Qt::Key_F3);
    EXPECT_TRUE(prompter.AskedAsDestructive("是否同步更正所有分支機構"));
    EXPECT_EQ(prompter.TakeTexts().back(), "已更新1筆資料");
    EXPECT_EQ(Stored(kAgentBan, "PS_TO_HEAD_MK"), "Y");
}

TEST_F(BasicDataTest, ARenumberedBusinessWithInvoicesGetsTheNoticeInsteadOfTheSteps) {
    sandbox.AddBusiness(kBan, {{"HSN_CD", "H"}, {"REFU_ACC_MK", "Y"}});
    OpenApplicants();
    Enter("VAT_LOSN_X9", "420112345");
    Press(Qt::Key_F3);
    // Without invoices the save explains the steps to take and sends no notice, which the two
    // entries at the end confirm.
    EXPECT_TRUE(prompter.TakeTexts().front().startsWith("\"稅籍編號\"已經變動"));

    // One row of invoices is enough to change the course: the save then reports success and hands
    // the notice to the callback.
    sandbox.Period().Insert("QAVDB1_BUYSALE", {{"BAN", kBan}, {"SERIAL_NO_N7", 0}});
    Enter("VAT_LOSN_X9", "420112346");
    Press(Qt::Key_F3);
    EXPECT_THAT(prompter.TakeTexts(), ElementsAre(kSaved));
    support::Click(*form, "修改蘆竹");
    EXPECT_THAT(notices, ElementsAre("saved/113/02/H 桃園市/420112346", "link/113/02/H 桃園市/420112346"));
}

TEST_F(BasicDataTest, AnAgentIsAddedChangedFoundAndDeletedByKeyboard) {
    sandbox.AddAgent();
    OpenAgentForm();
    // The second call must bring up the screen that is open instead of adding another.
    OpenAgentForm();
    ASSERT_EQ(shell.MdiChildren().size(), 1);
    Activate();

    // The form shows the stored agent, so adding it unchanged runs into its own key.
    Press(Qt::Key_F2);
    EXPECT_THAT(prompter.TakeTexts(),
                ElementsAre("鍵值重複.\r此筆資料可能已經存在,\r請執行修改功能修改該筆資料"));
    EXPECT_EQ(shell.statusTexts.join(""), "");

    Press(Qt::Key_F11);
    // Two mistakes at once: the name is empty and the last digit of the number is wrong. They are
    // reported one after the other, and each time the cursor waits in the field to correct.
    Type("a123456780\n\nB\n測試路2號\n04\n00000003\n\na@example.com\n林代理\n04\n00000004");
    Press(Qt::Key_F2);
    Type("事務所");
    Press(Qt::Key_F2);
    Type("a123456789");
    Press(Qt::Key_F2);
    EXPECT_THAT(prompter.TakeTexts(),
                ElementsAre("【代理人名稱】不可為空白，請重新輸入！", GetErrorText("ERR2116"), kSaved));
    Type("\n新事務所");
    Press(Qt::Key_F3);
    // The number was typed with a small a and is found under the capital one. Here the date is
    // stored as written text, unlike that of a business.
    EXPECT_EQ(
        database::FilterAgentContactByIdn("A123456789").value().Select({"AGENT_BAN_NM", "UPD_DATE"}).Values(),
        platform::SqlParams({"新事務所", "113年03月10日"}));
    support::Snapshot(*form, "agent");

    Press(Qt::Key_F11);
    // No agent matches 1, so the search says so and both records remain in the form.
    Type("1");
    Press(Qt::Key_F5);
    EXPECT_EQ(prompter.TakeTexts().back(), GetErrorText("ERR2208"));
    EXPECT_EQ(form->Panel().RecordCount(), 2);

    Press(Qt::Key_F11);
    Type("\n\nB");
    Press(Qt::Key_F5);
    // Deleting an agent asks twice, and both answers have to be queued before F4.
    prompter.Answer({Button::Yes, Button::Yes});
    Press(Qt::Key_F4);
    EXPECT_TRUE(prompter.AskedAsDestructive("是否刪除此筆資料"));
    EXPECT_TRUE(prompter.AskedAsDestructive("您確定要刪除資料嗎"));
    EXPECT_EQ(sandbox.Main().Texts("SELECT AGENT_BAN_IDN FROM QAVDB1_AGENTCONTACT"), QStringList{kAgentBan});
}

TEST_F(BasicDataTest, AModalScreenReturnsWhenItIsClosed) {
    // ShowAgentFormModal does not return until the screen is closed, so the keys have to come from
    // a handler set beforehand.
    support::OnNextDialog([this](QWidget&) {
        Press(Qt::Key_F4);  // An empty table asks nothing.
        prompter.Answer(Button::Yes);
        Press(Qt::Key_F12);
    });
    ShowAgentFormModal();
    EXPECT_THAT(prompter.Texts(), ElementsAre(widgets::kCloseQuestion));
}

TEST_F(BasicDataTest, TheConversionDialogConvertsTheEnteredBans) {
    sandbox.AddBusiness();
    sandbox.Period().Insert("QAVDB1_BUY_INVO",
                            {{"BAN", kAgentBan}, {"INVO_TRACK", "AB"}, {"INVO_B_NO", "00000000"}});
    support::OnNextDialog([](QWidget& dialog) {
        // The old number, the new one, and an Enter that starts the conversion. The click below
        // then closes the dialog, without which the call would not return.
        Type("87654322\n12345675\n\n");
        support::Snapshot(dialog, "conversion");
        support::Click(dialog, "離開");
    });
    ShowConversionDialog();
    EXPECT_EQ(sandbox.Period().Texts("SELECT BAN FROM QAVDB1_BUY_INVO"), QStringList{kBan});
}

}  // namespace
}  // namespace basicdata
