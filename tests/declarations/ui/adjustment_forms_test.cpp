/*
 * Operates the tax adjustment sheet by keyboard, both from an open return and from the launcher
 * for annual adjustment. Scripts for coming dialogs are queued first, then a key or click opens
 * the dialog and the script acts inside it. The tests compare labels, focus and prompts with the
 * rows stored in the adjustment and return tables. They also check that a sheet's result reaches
 * the return and that refused changes leave the rows as they were.
 */
#include <QApplication>

#include "declarations/ui/adjustment_form.h"
#include "entry_screens_fixture.h"
#include "support/real_box.h"

namespace declarations {
namespace {

using enum rules::AdjustmentMethod;

class AdjustmentFormsTest : public EntryScreensTest {
protected:
    // A period is three digits of year and two of month, so 11212 is month 12 of year 112. The row
    // starts in 11204 unless a test saves over it.
    void AddRow(const QString& period, const char* DCRD_MK = "1") {
        Period().Insert(kAdjustmentTable, {{"BAN", kBan},
                                           {"DCRD_MK", DCRD_MK},
                                           {"DATA_YR", period.left(3)},
                                           {"DATA_MM", period.right(2)},
                                           {"DATA_BG_YR", "112"},
                                           {"DATA_BG_MM", "04"},
                                           {"BEGIN_DATE", "1000101"},
                                           {"TXL_S_AMT", 1},
                                           {"XMP_S_AMT", 1}});
    }

    QStringList Rows() {
        return Stored("DATA_YR || DATA_MM, DATA_BG_YR || DATA_BG_MM, BEGIN_DATE", kAdjustmentTable);
    }

    void InSheetOf(ReturnForm& form, const std::function<void(AdjustmentForm&)>& drive) {
        // Queued before the click, because the click is what opens the sheet. The cast to a
        // reference throws if another dialog turns up instead.
        OnNextDialog([&drive](QWidget& sheet) { drive(dynamic_cast<AdjustmentForm&>(sheet)); });
        support::Click(form, "兼營稅額調整表");
    }
};

// One deduction method: the business mark, the mark of a row of the opposite method, the amounts
// typed last, and the tax that must result.
struct SheetCase {
    const char* DCRD_MK;
    const char* otherMethod;
    const char* amounts;
    int tax;
};

class AdjustmentMethodTest : public AdjustmentFormsTest, public testing::WithParamInterface<SheetCase> {};

TEST_P(AdjustmentMethodTest, ComputesItsTaxWhichGoesToBox105) {
    const SheetCase& method = GetParam();
    AddBusiness(kBan, {{"DCRD_MK", method.DCRD_MK}});
    AddSales(20'000);
    AddStatistics("31", {{"LEVY_TP", "3"}, {"XMP_AMT", 150}});
    // A row of the opposite method makes the sheet ask about destroying it; the single Yes queued
    // below answers that.
    AddRow("11212", method.otherMethod);
    ReturnForm& form = OpenFilled(Form403);
    prompter.Answer(Yes);
    InSheetOf(form, [&](AdjustmentForm& sheet) {
        EXPECT_TRUE(prompter.AskedAsDestructive("已有 1 筆以"));
        Type(QString("113\n1\n1000101\n113\n2\n800\n200\n150\n50\n") + method.amounts);
        Press(Qt::Key_F2);
        EXPECT_EQ(support::Child<QLabel>(sheet, "NoCreditRate").text(), "16");
        // For N the second amount is compared with the creditable part of the first: at a rate of
        // 16, 84% of 1000 is 840, and 900 - 840 = 60.
        EXPECT_EQ(support::Child<QLabel>(sheet, "AdjTax").text(), QString::number(method.tax));
        EXPECT_TRUE(sheet.Panel().Control("DATA_MM").Focused());
        Snapshot(sheet, QString("adjustment_") + method.DCRD_MK);
        PressAnswering(Qt::Key_F12, {Yes, Yes, Yes});
    });
    EXPECT_THAT(Stored("DATA_YR || DATA_MM, DATA_ED_YR || DATA_ED_MM, VAT_LOSN_X9, BUY_SRV_PYBL_TAX",
                       kAdjustmentTable),
                ElementsAre("11302|11302|123412345|0"));

    support::ShowActive(form);
    Type("\n3");
    PressAnswering(Qt::Key_F2, {Yes});
    // Box 105 adds to the sales tax: 20,000 of sales give 1000, so a tax of 60 is stored as 1060.
    EXPECT_THAT(Stored("SUPLE_TAX_S10, FLG_TAX_S10", kReturnTable),
                ElementsAre(QString("%1|%2").arg(method.tax).arg(1000 + method.tax)));
    // A box 105 that no longer matches the sheet must be reported when F3 is pressed.
    Key(form.Box(105), "1");
    Press(Qt::Key_F3);
    EXPECT_TRUE(prompter.Saw("應與稅額調整表之調整稅額值"));
}

INSTANTIATE_TEST_SUITE_P(Methods, AdjustmentMethodTest,
                         testing::Values(SheetCase{"Y", "1", "1000\n300\n500", 280},
                                         SheetCase{"N", "0", "1000\n900", 60}),
                         [](const auto& test) { return std::string(test.param.DCRD_MK); });

TEST_F(AdjustmentFormsTest, TabOutOfTheLastAmountWithZeroAsksAndTheReturnGoesOnAfterwards) {
    AddBusiness(kBan, {{"DCRD_MK", "N"}});
    AddSales(20'000);
    ReturnForm& form = OpenFilled(Form403);
    InSheetOf(form, [&](AdjustmentForm& sheet) {
        // This question is shown as a real message box, so that focus after Escape and after Enter
        // can be tested.
        const support::RealBoxFor question("輸入的金額欄位為0或空白", prompter);
        const widgets::DataControl& last = sheet.Panel().Control("BUY_SRV_PYBL_TAX");
        Key(sheet.Panel().Control("BUY_SRV_PYBL_TAX"), "0");
        OnNextDialog([](QWidget& box) {
            Snapshot(box, "adjustment_zero_question");
            Press(Qt::Key_Escape);
        });
        Press(Qt::Key_Tab);
        support::ShowActive(sheet);
        // Escape means going back to correct the amount, so Tab must not have moved on. With Enter
        // the zero is accepted and the focus leaves.
        EXPECT_TRUE(last.Focused());
        OnNextDialog([](QWidget&) { Press(Qt::Key_Return); });
        Press(Qt::Key_Tab);
        support::ShowActive(sheet);
        EXPECT_FALSE(last.Focused());
        // A script still waiting would mean that the second Tab raised no question and the focus
        // check proved nothing.
        EXPECT_EQ(support::DiscardDialogScripts(), 0) << "the question was not asked";
        PressAnswering(Qt::Key_F12, {Yes, Yes});
    });
    support::ShowActive(form);
    Type("\n3");
    PressAnswering(Qt::Key_F2, {Yes});
    EXPECT_THAT(Stored("BAN", kReturnTable), ElementsAre(kBan));
}

TEST_F(AdjustmentFormsTest, ExemptSalesThatTheReturnLacksLeadToTheSalesEntry) {
    AddBusiness();
    AddSales(1000);
    // The row has exempt sales of 1 while the statistics have none. Saving the sheet therefore
    // opens the sales entry for this BAN and closes the return.
    AddRow("11302");
    InSheetOf(OpenFilled(Form403), [this](AdjustmentForm&) { PressAnswering(Qt::Key_F12, {Yes, Yes, Yes}); });
    EXPECT_THAT(salesEntryBans, ElementsAre(kBan));
    EXPECT_THAT(shell.MdiChildren(), IsEmpty());
}

TEST_F(AdjustmentFormsTest, OtherRowsChangeOnlyTogetherWithTheSavedOne) {
    AddBusiness();
    for (const char* period : {"11204", "11206", "11208", "11210"}) {
        AddRow(period);
    }
    const QStringList before = Rows();
    OnNextDialog([](QWidget&) { Type("\n"); });
    OnNextDialog([&](QWidget& window) {
        const widgets::TRDXKernel& panel = dynamic_cast<AdjustmentForm&>(window).Panel();
        // Blank entries keep the proposed years, so this asks for a start in 11208 and data of
        // 11210, a period that already has a row.
        Type("\n8\n1010101\n\n10");
        PressAnswering(Qt::Key_F2, {Yes, Yes});
        EXPECT_TRUE(prompter.Saw("是否刪除不在區間內的資料"));
        EXPECT_TRUE(prompter.Saw("無法新增，因為相同[所屬年月]的資料已經存在!"));
        // The deletion was confirmed before the insert failed on the duplicate. Unchanged rows
        // show that both belong to one transaction.
        EXPECT_EQ(Rows(), before);

        Key(panel.Control("DATA_MM"), "12");
        // A No to the second question must cancel the save as well, not just the deletion.
        PressAnswering(Qt::Key_F3, {Yes, No});
        EXPECT_EQ(Rows(), before);
        PressAnswering(Qt::Key_F3, {Yes, Yes});
        // 11204 and 11206 lie before the new start and are gone. The rows that remain take over
        // the new start and opening date.
        EXPECT_THAT(Rows(), ElementsAre("11208|11208|1010101", "11210|11208|1010101", "11212|11208|1010101"));
        EXPECT_EQ(panel.RecordCount(), 3);
        EXPECT_EQ(panel.RecNo(), 2);

        Press(Qt::Key_F11);
        // F11 empties the entry but keeps the opening date. Joining both texts shows in one
        // comparison that the year is blank.
        EXPECT_EQ(panel.Control("BEGIN_DATE").Text() + panel.Control("DATA_YR").Text(), "1010101");
        prompter.Answer(No);
        Key(panel.Control("TXL_S_AMT"), "\n");
        EXPECT_TRUE(panel.Control("TXL_S_AMT").Focused());
        Leave();
    });
    ShowAnnualAdjustment(Proportional);
    EXPECT_TRUE(shell.menuEnabled);
}

TEST_F(AdjustmentFormsTest, ARefusedDeletionUndoesTheSaveAndTellsTheEnginesCode) {
    AddBusiness();
    for (const char* period : {"11204", "11206", "11208"}) {
        AddRow(period);
    }
    Period().Execute("CREATE EXCEPTION ADJU_KEPT 'kept'");
    // The trigger makes the engine refuse every deletion from the table, so the failure comes in
    // the middle of an otherwise valid save.
    Period().Execute(
        "CREATE TRIGGER ADJU_KEEP FOR QAVDB1_ADJU_TAX BEFORE DELETE AS BEGIN EXCEPTION ADJU_KEPT; END");
    const QStringList before = Rows();
    OnNextDialog([](QWidget&) { Type("\n"); });
    OnNextDialog([&](QWidget&) {
        Type("\n8\n1010101\n\n12");
        PressAnswering(Qt::Key_F2, {Yes, Yes});
        // -836 is the code Firebird reports for a raised exception; the user must see it with the
        // message.
        EXPECT_TRUE(prompter.Saw("資料寫入失敗，錯誤代碼：-836\r\n錯誤訊息："));
        EXPECT_EQ(Rows(), before);
        Leave();
    });
    ShowAnnualAdjustment(Proportional);
}

TEST_F(AdjustmentFormsTest, EnterKeepsTheRowsOfTheOtherMethodAndOpensNoSheet) {
    AddBusiness();
    AddRow("11302", "0");
    AddRow("11304", "0");
    const QStringList before = Rows();
    const support::RealBoxFor question("將刪除這些資料", prompter);
    OnNextDialog([](QWidget&) { Type("\n"); });
    OnNextDialog([](QWidget& box) {
        Snapshot(box, "adjustment_other_method");
        // The button with the focus is No, so a careless Enter keeps the rows. No script for a
        // sheet is queued, as none may open.
        EXPECT_EQ(QApplication::focusWidget()->objectName(), "No");
        Press(Qt::Key_Return);
    });
    ShowAnnualAdjustment(Proportional);
    EXPECT_EQ(Rows(), before);
    EXPECT_TRUE(shell.menuEnabled);
}

TEST_F(AdjustmentFormsTest, TheLauncherTurnsAwayBranchesAndTheOtherMethod) {
    AddBusiness();
    AddBranch(kBan, support::kAgentBan, "123400001");
    AddRow("11302");
    OnNextDialog([](QWidget& launcher) {
        Snapshot(launcher, "adjustment_launcher");
        // Four entries give the four messages in order: the proposed BAN with the wrong method, a
        // branch, a number without a business, and a malformed number.
        Type(QString("\n%1\n%2\n1\n").arg(support::kAgentBan, support::MadeUpBan(9)));
        support::Click(launcher, "離開");
    });
    ShowAnnualAdjustment(Direct);
    EXPECT_THAT(prompter.Texts(),
                ElementsAre("該營業人基本資料之扣抵註記非為直接扣抵法，請改以比例法稅額調整方式進入!",
                            "無法繼續, 請確認該營業人基本資料之總繳代號是否為總機構或單一機構",
                            "找不到營業人建檔資料", "統一編號登打錯誤"));
    EXPECT_EQ(Rows().size(), 1);
}

}  // namespace
}  // namespace declarations
