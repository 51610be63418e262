/*
 * Tests the two schedules that belong to form 403, opened either from buttons on the form or
 * through a launcher that asks for the business and a percentage. Both schedules write to one row
 * of kScheduleTable for a business, so saving or clearing one must respect the amounts of the
 * other. A saved schedule also changes boxes on an open return of the same business. Dialog
 * handlers are registered before the call that opens the dialog, because the keying happens while
 * that call is still running.
 */
#include "database/codes.h"
#include "declarations/entry_prompts.h"
#include "declarations/ui/schedule_form.h"
#include "entry_screens_fixture.h"
#include "support/real_box.h"

namespace declarations {
namespace {

class ScheduleFormsTest : public EntryScreensTest {
protected:
    // Gives kBan the direct deduction mark, without which the launcher turns a business away.
    ScheduleFormsTest() { AddBusiness(kBan, {{"DCRD_MK", "Y"}}); }

    // Types the keys into the launcher and returns the schedule it opens. With "\n30\n" the first
    // Enter accepts the business already offered and 30 becomes the percentage, later found in
    // NO_CREDIT_RATE.
    ScheduleForm& Launch(void (&open)(), const QString& keys) {
        OnNextDialog([keys](QWidget&) { Type(keys); });
        open();
        return Newest<ScheduleForm>();
    }

    /// Clicks a schedule's button on form 403 and lets `drive` key and close the schedule.
    static void OpenFrom(ReturnForm& form, const char* button,
                         const std::function<void(ScheduleForm&)>& drive) {
        // Holding the callback by reference works because the click below returns only after the
        // schedule has closed. The cast to a reference throws if some other dialog comes up.
        OnNextDialog([&drive](QWidget& schedule) { drive(dynamic_cast<ScheduleForm&>(schedule)); });
        support::Child<QPushButton>(form, button).click();
        // Hands the focus back to the return, so that the keys which follow do not go astray.
        support::ShowActive(form);
    }
};

TEST_F(ScheduleFormsTest, OnlyASavedTotalReachesBox51) {
    AddSales(20'000);
    AddPurchases(2000);
    ReturnForm& form = OpenFilled(Form403);
    PressAnswering(Qt::Key_F12, {No});
    EXPECT_TRUE(prompter.Saw("附表檔尚未建立"));
    // Splits the purchase tax of 100, which is 5% of 2000, into 70 and 30 so that the line adds
    // up, then keys 70 as the deductible total.
    const auto keyLine29 = [](ScheduleForm& schedule) {
        EXPECT_EQ(schedule.Cell("INVO_PE_TAX").Text(), "100");
        Type("\n70\n\n\n\n30\n");
        Key(schedule.Cell("PT_CRD_PURCHS"), "70");
    };

    prompter.Answer(Yes);
    OpenFrom(form, "BTNDedu1", [&](ScheduleForm& schedule) {
        keyLine29(schedule);
        Leave();
    });
    // The schedule was left without saving, so the return keeps the full 100.
    EXPECT_EQ(form.Box(51).Text(), "100");

    OpenFrom(form, "BTNDedu1", [&](ScheduleForm& schedule) {
        keyLine29(schedule);
        PressAnswering(Qt::Key_F2, {Yes});
        Snapshot(schedule, "schedule_1");
        Leave();
    });
    EXPECT_EQ(form.Box(51).Text(), "70");
    // The tax on sales is 5% of 20,000, or 1000, and 1000 - 70 = 930.
    EXPECT_EQ(form.Box(111).Text(), "930");
    EXPECT_THAT(form.Return().Check(), IsEmpty());

    OpenFrom(form, "BTNDedu2", [&](ScheduleForm& schedule) {
        Key(schedule.Cell("MJXMP_IM_SRV_C_AMT"), "1000");
        Key(schedule.Cell("MJXMP_IM_SRV_I_TAX"), "50");
        PressAnswering(Qt::Key_F3, {Yes});
        Snapshot(schedule, "schedule_2");
        PressAnswering(Qt::Key_F12, {Yes, Yes});
    });
    EXPECT_EQ(form.Box(74).Text() + "|" + form.Box(75).Text() + "|" + form.Box(76).Text(), "1000|50|50");
    // A single row holds the 70 and 30 of the first schedule and the 50 of the second, so the
    // second save did not wipe the first.
    EXPECT_THAT(Stored("PT_CRD_PURCHS, MJXMP_PE_N_TAX, IM_SRV_PYBL_TAX", kScheduleTable),
                ElementsAre("70|30|50"));
}

TEST_F(ScheduleFormsTest, AScheduleLeavesTheReturnOfAnotherBusinessAlone) {
    AddPurchases(2000);
    AddBusiness(support::kAgentBan, {{"DCRD_MK", "Y"}});
    // Both businesses get the same 7, so the figure in box 51 tells whether a schedule was
    // applied, and the order of the loop below tells whose it was.
    for (const char* ban : {kBan, support::kAgentBan}) {
        Period().Insert(kScheduleTable,
                        {{"BAN", ban}, {"FLG_TMS", 1}, {"NO_CREDIT_RATE", 0}, {"PT_CRD_PURCHS", 7}});
    }
    const ReturnForm& form = OpenFilled(Form403);
    // The other business comes first, while box 51 still has its own 100. In the reverse order the
    // box would already read 7 and a wrong update would go unnoticed.
    for (const auto& [ban, box51] : {std::pair{support::kAgentBan, "100"}, std::pair{kBan, "7"}}) {
        Launch(OpenApportionmentSchedule, QString(ban) + "\n\n");
        Leave();
        EXPECT_EQ(form.Box(51).Text(), box51);
    }
}

TEST_F(ScheduleFormsTest, SchedulesOpenSideBySideKeepEachOthersAmountsUntilAnImport) {
    // One purchase with a tax of 1005 that is only partly deductible. At 30% not deductible, 1005
    // × 70% = 703.5, which is stored as 704.
    Period().Insert("QAVDB1_BUYSALE", {{"BAN", kBan},
                                       {"SERIAL_NO_N7", 1},
                                       {"FORMAT_CD", "21"},
                                       {"CREDIT_DED_CD", "1"},
                                       {"DEDU_CODE", "2"},
                                       {"BUSI_TAX_N10", 1005}});
    const auto stored = [this] {
        return Stored("NO_CREDIT_RATE, PT_CRD_PURCHS, IM_SERV_PRS_AMT", kScheduleTable);
    };
    ScheduleForm& first = Launch(OpenApportionmentSchedule, "\n30\n");
    ScheduleForm& second = Launch(OpenForeignServicesSchedule, "\n30\n");
    Key(second.Cell("MJTXL_IM_SRV_AMT"), "500");

    support::ShowActive(first);
    prompter.Answer(Yes);
    support::Click(first, "帶入");
    // The import fills only the cells on screen; the row comes with F3.
    EXPECT_THAT(stored(), IsEmpty());
    PressAnswering(Qt::Key_F3, {Yes});
    support::ShowActive(second);
    // The second schedule was opened before the 704 was saved, yet its own save has to keep that
    // amount.
    PressAnswering(Qt::Key_F2, {Yes});
    EXPECT_THAT(stored(), ElementsAre("30|704|500"));

    support::ShowActive(first);
    // Clears the first schedule alone: saving it sets its 704 to 0 and leaves the 500 of the
    // other.
    Press(Qt::Key_F11);
    PressAnswering(Qt::Key_F3, {Yes});
    EXPECT_THAT(stored(), ElementsAre("30|0|500"));
    prompter.Answer(Yes);
    // An import followed by a save starts the row afresh, so this time the 500 of the other
    // schedule goes.
    support::Click(first, "帶入");
    PressAnswering(Qt::Key_F3, {Yes});
    EXPECT_THAT(stored(), ElementsAre("30|704|0"));
    PressAnswering(Qt::Key_F4, {Yes, Yes});
    EXPECT_THAT(stored(), IsEmpty());
}

TEST_F(ScheduleFormsTest, AWrongLineMayBeForcedButAWrongTotalMayNot) {
    ScheduleForm& schedule = Launch(OpenApportionmentSchedule, "\n0\n");
    prompter.Answer(Yes);
    // The line says 100 = 60 + 0 + 0, which is wrong. The Yes queued above takes the focus back to
    // the first cell of the line.
    Type("100\n60\n\n\n\n\n");
    EXPECT_TRUE(prompter.Saw("公式:(1)=(2)+(3)+(6) "));
    EXPECT_TRUE(schedule.Cell("MJTXL_INV_PE_TAX").Focused());
    EXPECT_TRUE(IsPink(schedule.Cell("MJXMP_INV_PE_N_TAX")));

    // The deductible total does not agree yet, so the focus goes to it and nothing is saved.
    PressAnswering(Qt::Key_F3, {No});
    EXPECT_TRUE(schedule.Cell("PT_CRD_PURCHS").Focused());
    Type("60");
    // Now the total is right and only the line is wrong: the second answer decides whether to
    // force, No storing nothing and Yes storing 100 and 60.
    PressAnswering(Qt::Key_F3, {Yes, No});
    EXPECT_THAT(Stored("BAN", kScheduleTable), IsEmpty());
    PressAnswering(Qt::Key_F3, {Yes, Yes});
    EXPECT_THAT(Stored("PE_TAX_TOT, PT_CRD_PURCHS", kScheduleTable), ElementsAre("100|60"));
}

/// A schedule, and cells whose amounts keep its formulas when they are equal.
struct ScheduleCase {
    // Goes into the test's name and the names of its snapshots.
    const char* name;
    void (&open)();
    // The last entry must also be the name of a column, because the test reads the stored amount
    // back under it.
    std::vector<const char*> cells;

    // Lets GoogleTest print the case by name in its messages instead of as raw bytes.
    friend void PrintTo(const ScheduleCase& schedule, std::ostream* out) { *out << schedule.name; }
};

class ScheduleAppendTest : public ScheduleFormsTest, public testing::WithParamInterface<ScheduleCase> {
protected:
    // The same amount goes into each cell, so a total and its one part agree and no formula
    // question comes before the append question.
    void KeyCells(const ScheduleForm& schedule, const QString& amount) {
        for (const char* cell : GetParam().cells) {
            Key(schedule.Cell(cell), amount);
        }
    }
};

// After F11 the append writes over the stored row of both schedules: its question says so and has No
// focused, so that the Enter keeps the row and the amounts just keyed. With nothing stored, the question and
// its Yes stay.
TEST_P(ScheduleAppendTest, AnAppendOverTheStoredScheduleSaysSoAndAnEnterKeepsIt) {
    const ScheduleCase& schedule = GetParam();
    const QString cell = schedule.cells.back();
    ScheduleForm& form = Launch(schedule.open, "\n30\n");
    const support::RealBoxFor appending("您確定要新增資料嗎?", prompter);
    KeyCells(form, "40");
    AnswerByEnter("Yes", "您確定要新增資料嗎?", QString(schedule.name) + "_append_Yes");
    Press(Qt::Key_F2);
    support::ShowActive(form);
    const QStringList saved = Stored("NO_CREDIT_RATE, " + cell, kScheduleTable);
    EXPECT_THAT(saved, ElementsAre("30|40"));

    Press(Qt::Key_F11);
    KeyCells(form, "7");
    AnswerByEnter("No", WorkPeriodText() + "已有存檔的附表，新增將取代原附表。",
                  QString(schedule.name) + "_append_No");
    Press(Qt::Key_F2);
    support::ShowActive(form);
    // The row keeps 40 while the cell shows the 7 just keyed: the Enter on No neither saved nor
    // reloaded.
    EXPECT_EQ(Stored("NO_CREDIT_RATE, " + cell, kScheduleTable), saved);
    EXPECT_EQ(form.Cell(cell).Text(), "7");
    Leave();
}

INSTANTIATE_TEST_SUITE_P(
    Schedules, ScheduleAppendTest,
    testing::Values(
        ScheduleCase{"apportionment", OpenApportionmentSchedule, {"INVO_PE_TAX", "MJXMP_INV_PE_N_TAX"}},
        ScheduleCase{"foreign_services", OpenForeignServicesSchedule, {"MJTXL_IM_SRV_AMT"}}),
    [](const auto& test) { return std::string(test.param.name); });

// Deleting the return of form 403 offers to delete its schedule too. That Yes loses the schedule, so the
// Enter keeps it.
TEST_F(ScheduleFormsTest, AnEnterAfterDeletingTheReturnKeepsItsSchedule) {
    AddPurchases(2000);
    ReturnForm& form = OpenFilled(Form403);
    PressAnswering(Qt::Key_F2, {Yes});
    support::ShowActive(form);
    // Puts the schedule straight into the table, as only its survival matters here and not how it
    // was keyed.
    Period().Insert(kScheduleTable,
                    {{"BAN", kBan}, {"FLG_TMS", 1}, {"NO_CREDIT_RATE", 0}, {"PT_CRD_PURCHS", 7}});
    ASSERT_THAT(Stored("BAN", kReturnTable), ElementsAre(kBan));

    const support::RealBoxFor deleting("是否一併刪除直接扣抵附表檔？", prompter);
    AnswerByEnter("No", "是否一併刪除直接扣抵附表檔？", "delete_schedule_question");
    // The Yes is for deleting the return itself. The question about the schedule comes up as a
    // real box and gets the Enter on No.
    PressAnswering(Qt::Key_F4, {Yes});
    support::ShowActive(form);
    EXPECT_TRUE(prompter.Saw(kDeletedText));
    EXPECT_THAT(Stored("BAN", kReturnTable), IsEmpty());
    EXPECT_THAT(Stored("BAN, PT_CRD_PURCHS", kScheduleTable), ElementsAre(QString(kBan) + "|7"));
    Leave();
}

TEST_F(ScheduleFormsTest, TheLauncherWantsADirectDeductionBusinessAndAPercentage) {
    AddBusiness(support::kAgentBan);
    // The fixture has already added kBan, so the mark that makes the launcher ask for the kind of
    // filing is set afterwards.
    Main().Execute("UPDATE QAVDB1_APPLYER SET TOTAL_PAID_MK = '1' WHERE BAN = ?", {kBan});
    // The row carries FLG_TMS 5, so its 40 is found only once the combined filing has been chosen.
    Period().Insert(kScheduleTable, {{"BAN", kBan}, {"FLG_TMS", 5}, {"NO_CREDIT_RATE", 40}});
    OnNextDialog([this](QWidget& launcher) {
        Type("12345678\n" + support::MadeUpBan(9) + "\t" + support::kAgentBan + "\n");
        support::Click(launcher, "繼續");
        // The texts are compared in order, and taking them empties the record for the percentage
        // checks below.
        EXPECT_THAT(prompter.TakeTexts(),
                    ElementsAre(database::GetErrorText("ERR2102"), database::GetErrorText("ERR2003"),
                                database::GetErrorText("ERR2008"), database::GetErrorText("ERR2003")));
        Type(kBan);
        // Registered inside the launcher's handler, since the Enter typed next is what opens this
        // second dialog.
        OnNextDialog([](QWidget& question) {
            support::Click(question, "彙總報繳");
            support::Click(question, "確認");
        });
        Type("\n");
        support::ShowActive(launcher);
        EXPECT_EQ(support::Child<QLineEdit>(launcher, "edtDeduRate").text(), "40");
        Snapshot(launcher, "schedule_launcher");
        // A blank is refused as missing and 101 as out of range, while the 100 typed later is
        // still accepted.
        Type(" \n101\n");
        EXPECT_THAT(prompter.TakeTexts(),
                    ElementsAre("[不得扣抵比例] 必須輸入 !", "[不得扣抵比例] 輸入範圍錯誤 !"));
        // Declines to replace the stored 40 with the 100 typed next, so the schedule opens with a
        // ratio of 40.
        prompter.Answer(No);
        Type("100\n");
    });
    OpenForeignServicesSchedule();
    EXPECT_TRUE(prompter.Saw("舊值為；40 %"));
    EXPECT_EQ(Newest<ScheduleForm>().Owner().ratio, 40);
    EXPECT_EQ(Newest<ScheduleForm>().Owner().FLG_TMS, 5);
}

}  // namespace
}  // namespace declarations
