/*
 * Drives the return forms with keys, clicks and answers to their questions, then checks the boxes
 * on screen against the rows in kReturnTable. A test first lays down its data, either through a
 * passed audit of made-up invoice files or through AddSales, AddPurchases and the like, and only
 * then opens the form, which fills its boxes from that data. Keys go to whatever has the focus, so
 * the order of the steps matters. Answers and dialog handlers are set up before the key or call
 * that raises the question. Stored returns one string for a row, its columns joined by "|".
 */
#include <QTest>

#include "audit/invoice_audit.h"
#include "database/codes.h"
#include "declarations/entry_prompts.h"
#include "entry_screens_fixture.h"
#include "platform/files.h"
#include "support/caught_reports.h"
#include "support/made_up_filing.h"
#include "support/real_box.h"

namespace declarations {
namespace {

class ReturnFormsTest : public EntryScreensTest {
protected:
    // Goes through the boxes in the order of BoxesOf, not the order in which they turned pink, so
    // a test can compare the result with ElementsAre.
    static std::vector<int> PinkBoxes(const ReturnForm& form) {
        std::vector<int> pink;
        for (const rules::Box& box : rules::BoxesOf(form.Return().Kind())) {
            if (IsPink(form.Box(box.number))) {
                pink.push_back(box.number);
            }
        }
        return pink;
    }
};

using support::RealBoxFor;

// The parameter pairs a form with the tax payable, as text, that the made-up filing must give on
// that form.
class AuditedReturnTest : public ReturnFormsTest,
                          public testing::WithParamInterface<std::pair<rules::FormKind, const char*>> {};

TEST_P(AuditedReturnTest, FillsFromTheAuditSavesWithoutForcingAndPrints) {
    const auto [kind, payable] = GetParam();
    const support::MadeUpFiling filing(*this, kind);
    filing.WriteInvoices();
    // The form takes its amounts from what the audit leaves behind, so a failed audit ends the
    // test here instead of showing up later as wrong boxes.
    ASSERT_TRUE(audit::RunQav210InConsole(filing.Folder(), kBan).passed);
    const support::CaughtReports reports;

    ReturnForm& form = OpenFilled(kind);
    // Nothing is saved yet, so F6 has nothing to print. The count of one report further down also
    // proves that this press printed none.
    Press(Qt::Key_F6);
    EXPECT_TRUE(prompter.Saw("查無列印資料"));
    // The first Enter moves on from the field that has the focus at opening; the 3 lands in the
    // invoice copies and is read back as USE_INVO_COPY_N10.
    Type("\n3\n");
    PressAnswering(Qt::Key_F2, {Yes});
    EXPECT_TRUE(prompter.Saw("存檔成功!!"));
    // Appending a second time must replace the row and not add another: the single element
    // expected below would not match two rows.
    PressAnswering(Qt::Key_F2, {Yes});
    EXPECT_THAT(Stored("DATA_TP, DATA_YYMM_X5, USE_INVO_COPY_N10, FLG_TAX_S10", kReturnTable),
                ElementsAre(rules::DataTpOf(kind) + "|11302|3|" + payable));
    Press(Qt::Key_F6);
    EXPECT_EQ(reports.printed.size(), 1);

    // Every box of the form is on the screen.
    for (const rules::Box& box : rules::BoxesOf(kind)) {
        widgets::RevealAndFocus(form.Box(box.number));
        EXPECT_TRUE(form.Box(box.number).isVisible());
        // Pictures are taken at a few boxes only. A number that the form at hand does not have is
        // simply never met by the loop.
        if (std::ranges::count(std::array{1, 4, 28, 50, 52, 74, 101, 116}, box.number) > 0) {
            Snapshot(form, QString("return_%1_box_%2").arg(rules::GetDeclFormName(kind)).arg(box.number));
        }
    }
}

// After a fresh audit the form offers to refill a saved return from the statistics, deleting it. The Enter
// that the screens teach must answer No and keep the return; after a failed audit nothing may be offered.
TEST_P(AuditedReturnTest, KeepsASavedReturnThroughAnEnterAfterAFreshAuditAndAfterAFailedOne) {
    const rules::FormKind kind = GetParam().first;
    const support::MadeUpFiling filing(*this, kind);
    filing.WriteInvoices();
    ASSERT_TRUE(audit::RunQav210InConsole(filing.Folder(), kBan).passed);
    OpenFilled(kind);
    Type("\n3\n");
    PressAnswering(Qt::Key_F2, {Yes});
    Leave();
    const QString saved = "USE_INVO_COPY_N10, FLG_TAX_S10";
    const QStringList savedReturn = Stored(saved, kReturnTable);
    ASSERT_EQ(savedReturn.size(), 1);

    // This second passed audit is what makes the form offer the refill when it is opened again.
    ASSERT_TRUE(audit::RunQav210InConsole(filing.Folder(), kBan).passed);
    {
        // Shows this one question as a real box, so that its focused button can be checked. The
        // block ends it before the second half, which looks for the same question among the
        // prompter's texts.
        const RealBoxFor refill("是否由進銷資料統計帶回", prompter);
        // The handler has to be in place before the form is opened, because the question comes up
        // during the opening.
        OnNextDialog([](QWidget&) {
            EXPECT_EQ(QApplication::focusWidget()->objectName(), "No");
            Press(Qt::Key_Return);
        });
        OpenDeclarationForm(kind, {});
        Newest<ReturnForm>();
        EXPECT_EQ(Stored(saved, kReturnTable), savedReturn);
        Leave();
    }

    // A text file this short makes the next audit fail, while the saved return stays in the
    // database.
    platform::WriteFile(filing.Path(".TXT"), "too short\n");
    EXPECT_FALSE(audit::RunQav210InConsole(filing.Folder(), kBan).passed);
    // Empties the recorded texts, so that the check below sees only what is asked after the failed
    // audit.
    prompter.TakeTexts();
    OpenDeclarationForm(kind, {});
    Newest<ReturnForm>();
    EXPECT_FALSE(prompter.Saw("是否由進銷資料統計帶回"));
    Leave();
    EXPECT_EQ(Stored(saved, kReturnTable), savedReturn);
}

// After F11 the append writes over the stored return: its question says so and has No focused, so that the
// Enter keeps the return and the boxes just keyed. With nothing stored, the question and its Yes stay.
TEST_P(AuditedReturnTest, AnAppendOverTheStoredReturnSaysSoAndAnEnterKeepsIt) {
    const rules::FormKind kind = GetParam().first;
    const support::MadeUpFiling filing(*this, kind);
    filing.WriteInvoices();
    ASSERT_TRUE(audit::RunQav210InConsole(filing.Folder(), kBan).passed);
    ReturnForm& form = OpenFilled(kind);
    // Lives to the end of the test and so covers both append questions, the one with Yes focused
    // and the one with No.
    const RealBoxFor appending("您確定要新增資料嗎?", prompter);
    Type("\n3\n");
    AnswerByEnter("Yes", "您確定要新增資料嗎?", "append_question_Yes");
    Press(Qt::Key_F2);
    support::ShowActive(form);
    const QString saved = "USE_INVO_COPY_N10, FLG_TAX_S10";
    const QStringList savedReturn = Stored(saved, kReturnTable);
    ASSERT_EQ(savedReturn.size(), 1);
    EXPECT_TRUE(savedReturn.front().startsWith("3|"));

    Press(Qt::Key_F11);
    // No Enter is needed first this time: after F11 the focus is already in the invoice copies.
    Type("7");
    AnswerByEnter("No", WorkPeriodText() + "已有存檔的申報書，新增將取代原申報書。", "append_question_No");
    Press(Qt::Key_F2);
    support::ShowActive(form);
    // The row still begins with 3 while the form holds 7, both in its amounts and on screen, so
    // the declined append neither wrote nor reloaded anything.
    EXPECT_EQ(Stored(saved, kReturnTable), savedReturn);
    EXPECT_EQ(form.Return().Amounts()[kInvoiceCopiesBox], 7);
    EXPECT_EQ(form.Box(kInvoiceCopiesBox).Text(), "7");
    Leave();
}

INSTANTIATE_TEST_SUITE_P(Forms, AuditedReturnTest,
                         testing::Values(std::pair{Form401, "3000"}, std::pair{Form403, "8500"},
                                         std::pair{Form404, "5000"}),
                         [](const auto& test) {
                             // Names each test after its form, so that a failure shows the form
                             // and not just an index.
                             return rules::GetDeclFormName(test.param.first).toStdString();
                         });

TEST_F(ReturnFormsTest, AWrongTotalTurnsItsFormulaPinkAndIsSavedOnlyByForce) {
    AddBusiness();
    AddSales(1000);
    ReturnForm& form = OpenFilled(Form401);
    Press(Qt::Key_F3);
    EXPECT_TRUE(prompter.Saw("發票份數為0"));
    Type("3\n");

    prompter.Answer(Yes);
    // Box 1 holds 1000 and the other parts of the total are 0, so 999 breaks the formula. The Yes
    // queued above keeps the focus in box 21, and the parts turn pink together with the total.
    Key(form.Box(21), "999\n");
    EXPECT_TRUE(form.Box(21).Focused());
    EXPECT_THAT(PinkBoxes(form), ElementsAre(1, 5, 9, 13, 17, 21));
    Snapshot(form, "return_401_wrong");
    // Answering No to the same question lets the wrong total stand and moves on to box 22.
    PressAnswering(Qt::Key_Return, {No});
    EXPECT_TRUE(form.Box(22).Focused());

    // The first answer agrees to save, the second declines to force. Box 25 is reported too,
    // although only box 21 was keyed.
    PressAnswering(Qt::Key_F3, {Yes, No});
    EXPECT_TRUE(prompter.Saw("是否強迫存檔？\r錯誤欄位--> 欄 21. 欄 25."));
    EXPECT_THAT(Stored("BAN", kReturnTable), IsEmpty());
    PressAnswering(Qt::Key_F3, {Yes, Yes});
    EXPECT_THAT(Stored("TXL_S_AMT_TOT", kReturnTable), ElementsAre("999"));

    Key(form.Box(1), "1-2");
    Press(Qt::Key_F3);
    EXPECT_TRUE(prompter.Saw("格式錯誤"));
    // The first F11 empties the boxes and the second brings the amounts back: box 21 reads 0, then
    // box 1 reads 1000 in place of the malformed "1-2".
    Press(Qt::Key_F11);
    EXPECT_EQ(form.Box(21).Text(), "0");
    Press(Qt::Key_F11);
    EXPECT_EQ(form.Box(1).Text(), "1000");
    PressAnswering(Qt::Key_F4, {Yes});
    EXPECT_THAT(Stored("BAN", kReturnTable), IsEmpty());
    EXPECT_EQ(form.Box(1).Text(), "0");
}

TEST_F(ReturnFormsTest, TypingReplacesAnAmountThatWasClickedOrHasJustBeenRecomputed) {
    AddBusiness();
    AddSales(1000);
    ReturnForm& form = OpenFilled(Form401);
    AmountBox& sales = form.Box(5);
    // The click goes to the window, so the centre of the box is first mapped to the form's
    // coordinates.
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, sales.mapTo(&form, sales.rect().center()));
    Type("5");
    EXPECT_EQ(sales.Text(), "5");

    prompter.Answer(Yes);
    // Keying 20 into box 108 recomputes box 110, whose new text must be selected so that the next
    // key replaces it.
    Key(form.Box(108), "20\n");
    EXPECT_EQ(form.Box(110).selectedText(), "20");
}

TEST_F(ReturnFormsTest, ARefusedBusinessLeavesNothingToSave) {
    AddBusiness();
    // Form 401 refuses a business whose DCRD_MK is "Y"; the tests below and the 403 schedules rely
    // on the same mark.
    AddBusiness(support::kAgentBan, {{"DCRD_MK", "Y"}});
    AddPurchases(1000, "2");
    ReturnForm& form = OpenFilled(Form401);
    PressAnswering(Qt::Key_F2, {Yes, Yes});
    EXPECT_TRUE(prompter.Saw("應退金額在200元"));
    EXPECT_EQ(form.Box(115).Text(), "50");

    Key(form.Panel().Control("EdtBAN"), support::kAgentBan);
    EXPECT_TRUE(prompter.Saw(database::GetErrorText("ERR2007")));
    EXPECT_EQ(form.Box(115).Text(), "0");
    EXPECT_FALSE(form.Box(115).isEnabled());
    // With the refused business in the header F3 must write nothing: the only row is still that of
    // kBan with its 50, which is 5% of the purchases of 1000.
    Press(Qt::Key_F3);
    EXPECT_THAT(Stored("BAN, ZSP_ACU_DTN_CREDIT", kReturnTable), ElementsAre(QString(kBan) + "|50"));

    Type("1234567\n");
    EXPECT_TRUE(prompter.Saw(database::GetErrorText("ERR2003")));
    Key(form.Panel().Control("EdtBAN"), kBan);
    EXPECT_EQ(form.Box(115).Text(), "50");
}

TEST_F(ReturnFormsTest, TheBusinessIsShownWhileItsReturnAsksItsQuestions) {
    AddBusiness();
    AddBusiness(support::kAgentBan, {{"BAN_NM_X30", "虛構第二商行"}});
    AddPurchases(1000);
    ReturnForm& form = OpenFilled(Form401);
    const auto* name = form.findChild<QLabel*>("BAN_NM_X30");
    QStringList namesInSight;
    // Notes which name the header shows at the moment of each question, which a check after the
    // questions could not tell.
    prompter.onAsk = [&](const platform::Message&) { namesInSight << name->text(); };

    Key(form.Panel().Control("EdtBAN"), support::kAgentBan);
    // Must hold before the next check, since Each also passes on an empty list.
    ASSERT_TRUE(prompter.Saw("請按新增或修改，以更新申辦情形欄項資料。"));
    EXPECT_THAT(namesInSight, testing::Each(QString("虛構第二商行")));
    EXPECT_EQ(form.windowTitle(), "虛構第二商行");

    // A business that may not file this form leaves the header blank.
    namesInSight.clear();
    AddBusiness("20000014", {{"DCRD_MK", "Y"}});
    Key(form.Panel().Control("EdtBAN"), "20000014");
    EXPECT_THAT(namesInSight, ElementsAre(QString()));
    EXPECT_EQ(name->text(), "");
    // The handler refers to locals of this test, and the prompter outlives them.
    prompter.onAsk = nullptr;
}

TEST_F(ReturnFormsTest, AHeadOfficeIsLedToKeyBothReturns) {
    AddBusiness(kBan, {{"TOTAL_PAID_MK", "1"}});
    AddBranch(kBan, support::MadeUpBan(1), "123400001");
    AddSales(1000);
    AddSales(400, support::MadeUpBan(1));
    OnNextDialog([](QWidget& dialog) {
        support::Click(dialog, "彙總報繳");
        support::Click(dialog, "確認");
    });
    ReturnForm& form = OpenFilled(Form401);
    Type("\n6");
    // Cancel keeps the form open. Leaving now would skip the head office's own return, which is
    // what the question warns of.
    PressAnswering(Qt::Key_F12, {Cancel});
    EXPECT_TRUE(prompter.Saw("總機構本身之申報書尚未新增"));

    // Saves the combined return and goes on to the head office's own, where box 101 is no longer
    // shown.
    PressAnswering(Qt::Key_F2, {Yes, Yes});
    EXPECT_FALSE(form.Box(101).IsShown());
    Type("3");
    PressAnswering(Qt::Key_F2, {Yes});
    // The combined row was saved first but comes second: 1000 + 400 = 1400 in sales, 70 in tax and
    // the 6 copies keyed first. The own row has only the 1000.
    EXPECT_THAT(Stored("FLG_TMS, TOTAL_PAID_MK, USE_INVO_COPY_N10, TXL_S_AMT_TOT, FLG_TAX_S10", kReturnTable),
                ElementsAre("1|2|3|1000|0", "5|1|6|1400|70"));
    Leave();
    EXPECT_TRUE(shell.menuEnabled);
}

TEST_F(ReturnFormsTest, TheChooserOpensAFormOnceAndAWrongFormClosesItself) {
    ChangePeriod("11312");
    AddBusiness();
    AddStatistics("37", {{"SP_TAX_RATE", "1"}, {"TXL_S_AMT", 100}, {"TXL_TAX", 25}});
    const auto choose = [](Qt::Key key) {
        OnNextDialog([key](QWidget& chooser) {
            EXPECT_TRUE(support::Child<QLabel>(chooser, "Memo1").text().contains("提醒:"));
            Snapshot(chooser, "return_chooser");
            Press(key);
        });
        ChooseDeclarationForm({});
    };
    // Queued for the form that F1 opens, which does not suit this business and period and leaves
    // no window behind.
    prompter.Answer({Yes, Yes});
    choose(Qt::Key_F1);
    EXPECT_THAT(shell.MdiChildren(), IsEmpty());
    choose(Qt::Key_F4);
    // Choosing the form again must lead to the window already open, so the count stays at one.
    choose(Qt::Key_F4);
    EXPECT_EQ(shell.MdiChildren().size(), 1);
    EXPECT_EQ(Newest<TFrmQAVWS132_4B>().Box(111).Text(), "25");
}

}  // namespace
}  // namespace declarations
