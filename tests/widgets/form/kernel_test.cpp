/*
 * Drives a form of linked controls with simulated keys and checks what reaches the controls, the
 * database and the message prompter. The fixture creates a small table, builds the controls, a
 * navigator and a record grid around one kernel, and then opens the table, so a test starts on row
 * A1. Typed text goes to the focused control, while function keys make the kernel save, delete,
 * query or move. Successful actions are collected in a list, and messages are answered and read
 * back through the sandbox.
 */
#include "widgets/form/kernel.h"

#include <QTabWidget>
#include <QTest>

#include "support/sandbox.h"
#include "support/windows.h"
#include "widgets/form/field_grid.h"
#include "widgets/form/form_validator.h"
#include "widgets/form/navigator.h"
#include "widgets/form/record_grid.h"
#include "widgets/form/warning_window.h"

namespace widgets {
namespace {

using platform::Button;
using platform::SqlRow;
using support::Press;
using support::Type;
using testing::ElementsAre;
using testing::IsEmpty;
using enum TRDXStateType;

/// A form with one control of each kind over two rows.
class KernelTest : public testing::Test {
protected:
    KernelTest() {
        platform::SqlConnection::CreateDatabase(sandbox.Path("form.fdb"));
        db.Open(sandbox.Path("form.fdb"));
        db.Execute(
            "CREATE TABLE ITEMS (CODE VARCHAR(4) NOT NULL PRIMARY KEY, NAME VARCHAR(20), AMOUNT BIGINT, "
            "YM VARCHAR(5), KIND VARCHAR(2), MARK VARCHAR(1), SIDE VARCHAR(1))");
        // A1 leaves YM, KIND and MARK null, and its 13-character name is longer than the six that
        // the NAME control accepts. B2 has a null AMOUNT. Several tests rely on these gaps.
        db.Insert("ITEMS", {{"CODE", "A1"}, {"NAME", "O'Hara & sons"}, {"AMOUNT", 1234567}, {"SIDE", "L"}});
        db.Insert("ITEMS",
                  {{"CODE", "B2"}, {"NAME", "xABy"}, {"YM", "11301"}, {"KIND", "32"}, {"SIDE", "R"}});

        auto* fields = new FieldGrid(2, &kernel);
        code = fields->Add<TRDXEdit>({.column = "CODE",
                                      .label = "代號",
                                      .filter = kCapitalsAndDigits,
                                      .required = true,
                                      .checkAlways = true});
        name = fields->Add<TRDXEdit>({.column = "NAME", .label = "名稱", .maxLength = 6});
        amount = fields->Add<TRDXEdit>({.column = "AMOUNT", .label = "金額", .money = true});
        month = fields->Add<TRDXMaskEdit>({.column = "YM", .label = "年月", .mask = "999年99月"});
        // Two entries share the code 31 and differ in name and tag, so a code alone does not
        // identify an entry.
        kind = fields->Add<TRDXCodeComboBox>({.column = "KIND",
                                              .label = "格式",
                                              .codes = {{"31", "甲", "1"}, {"31", "乙", "5"}, {"32", "丙"}}});
        mark = fields->Add<TRDXCheckBox>({.column = "MARK", .label = "註記", .uncheckedValue = "N"});
        left = fields->Add<TRDXRadioButton>({.column = "SIDE", .label = "左", .checkedValue = "L"});
        right = fields->Join<TRDXRadioButton>({.column = "SIDE", .label = "右", .checkedValue = "R"});
        navigator = new TRDXNavigator(kernel, &kernel);
        grid = new RecordGrid(kernel, {{"CODE"}, {"NAME"}, {"AMOUNT"}}, &kernel);
        auto* layout = new QVBoxLayout(&kernel);
        for (QWidget* part : std::initializer_list<QWidget*>{fields, navigator, grid}) {
            layout->addWidget(part);
        }
        // Keeps the order of successful actions, so that a test can also prove that nothing
        // succeeded.
        kernel.OnActionSuccess = [this](TRDXStateType state) { done.push_back(state); };
        kernel.Open(db, {.table = "ITEMS"});
        support::ShowActive(kernel);
        kernel.FocusFirst();
    }

    // Empties the list after the key, so that later expectations on it cover only what follows the
    // clearing.
    void Clear() {
        Press(Qt::Key_F11);
        done.clear();
    }

    int64_t StoredRows() { return db.Scalar("SELECT COUNT(*) FROM ITEMS").Int(); }

    // Members are destroyed in reverse order: the kernel goes first, while the list its hook
    // writes to, the connection and the sandbox with the database file still exist.
    support::Sandbox sandbox;
    platform::SqlConnection db;
    std::vector<TRDXStateType> done;
    TRDXKernel kernel;
    TRDXEdit* code;
    TRDXEdit* name;
    TRDXEdit* amount;
    TRDXMaskEdit* month;
    TRDXCodeComboBox* kind;
    TRDXCheckBox* mark;
    TRDXRadioButton* left;
    TRDXRadioButton* right;
    TRDXNavigator* navigator;
    RecordGrid* grid;
};

TEST_F(KernelTest, ARowIsKeyedInWithEnterAndSavedWithF2) {
    Clear();
    // The filter turns a5- into A5, and the limit of six cuts the name to 名稱 too. After 31 a space
    // ticks the check box, one Enter passes the left radio button, and the last space selects the
    // right one, hence MARK Y and SIDE R.
    Type("a5-\n名稱 too long\n99,999,999,999\n11302\n31\n \n\n ");
    Press(Qt::Key_F2);

    const SqlRow expected{{"CODE", "A5"},  {"NAME", "名稱 too"}, {"AMOUNT", 99'999'999'999},
                          {"YM", "11302"}, {"KIND", "31"},       {"MARK", "Y"},
                          {"SIDE", "R"}};
    EXPECT_EQ(db.Find("ITEMS", {{"CODE", "A5"}}), expected);
    EXPECT_THAT(done, ElementsAre(csttAppend));
    // A5 falls between A1 and B2, so the new row is at index 1, not at the end.
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_EQ(amount->ShownText(), "99,999,999,999");
    EXPECT_EQ(month->displayText(), "113年02月");
    support::Snapshot(kernel, "kernel");
}

TEST_F(KernelTest, AStoredTextLongerThanTheEntryLimitSurvivesAnUpdate) {
    // Only the amount is touched. The update must not write the name back cut to six characters,
    // and an emptied amount must be stored as null, not as zero.
    amount->SetText("");
    Press(Qt::Key_F3);
    EXPECT_EQ(kernel.GetFieldText("NAME"), "O'Hara & sons");
    EXPECT_TRUE(kernel.Rows().Current().IsNull("AMOUNT"));
}

TEST(Edit, ARefusedKeyLeavesTheSelectedValueAlone) {
    TRDXEdit amount({.name = "amount", .filter = kDigits});
    support::ShowActive(amount);
    amount.SetText("5500");
    // A selection is normally replaced by the next key. If it were removed before the filter
    // refused the x, 5500 would be lost.
    Type("x");
    EXPECT_EQ(amount.Text(), "5500");
    // The value is still selected, so the 7 replaces it instead of giving 55007.
    Type("7");
    EXPECT_EQ(amount.Text(), "7");
    Press(Qt::Key_Backspace);
    EXPECT_EQ(amount.Text(), "");
}

TEST_F(KernelTest, TheFirstFailedCheckIsShownAndTakesTheFocus) {
    Clear();
    // Sets up three failures at once: an empty required code, the malformed amount 1- and the
    // unknown kind 33. Each F2 reports one of them, in the order of the controls, and the test
    // repairs it before the next F2.
    Type("\n\n1-\n\n33");
    Press(Qt::Key_F2);
    EXPECT_TRUE(code->Focused());
    Type("C");
    Press(Qt::Key_F2);
    EXPECT_TRUE(amount->Focused());
    Type("1");
    Press(Qt::Key_F2);
    EXPECT_THAT(sandbox.prompter.TakeTexts(),
                ElementsAre("【代號】不可為空白，請重新輸入！", "【金額】格式錯誤，請重新輸入！",
                            "【格式】資料錯誤，請重新輸入！"));
    EXPECT_THAT(done, IsEmpty());

    // The kind still holds 33 here. Returning true from the hook waives that failure; without the
    // hook, hiding the control has the same effect.
    kernel.OnCheckErrorResult = [](DataControl*, const QString&) { return true; };
    EXPECT_FALSE(kernel.HasError()) << "a waived failure";
    kernel.OnCheckErrorResult = nullptr;
    kind->SetShown(false);
    EXPECT_FALSE(kernel.HasError()) << "a hidden control";
}

TEST_F(KernelTest, AFailedSaveKeepsTheInputUndoesItsHooksAndReportsNoSuccess) {
    // The hook inserts a row through the same connection before the save itself fails on the
    // duplicate key B2. A count of two afterwards shows that the hook's row was rolled back too.
    kernel.BeforePost = [this](SqlRow&, bool) { db.Insert("ITEMS", {{"CODE", "HOOK"}}); };
    Clear();
    Type("B2\ntyped");
    Press(Qt::Key_F2);
    EXPECT_TRUE(sandbox.prompter.Saw("產生非預期錯誤"));

    // Returning true marks the error as handled, yet DBAppend must still return false.
    kernel.OnError = [](const std::exception&) { return true; };
    EXPECT_FALSE(kernel.DBAppend());
    EXPECT_EQ(StoredRows(), 2);
    EXPECT_EQ(name->Text(), "typed");
    EXPECT_THAT(done, IsEmpty());
    EXPECT_EQ(kernel.State(), csttNone);
}

TEST_F(KernelTest, OnlyYesDeletes) {
    // The answers are used up one per F4, so the rows survive No and Cancel, and Yes deletes A1
    // and brings up B2.
    sandbox.prompter.Answer({Button::No, Button::Cancel, Button::Yes});
    kind->ComboBox().setFocus();  // The list has its own use for F4.
    Press(Qt::Key_F4);
    Press(Qt::Key_F4);
    EXPECT_EQ(StoredRows(), 2);
    Press(Qt::Key_F4);
    EXPECT_EQ(code->Text(), "B2");
    EXPECT_THAT(done, ElementsAre(csttDelete));
}

TEST_F(KernelTest, AHeldKeySavesOnce) {
    // The last argument marks the event as an auto-repeat, as sent while a key is held down.
    QKeyEvent repeated(QEvent::KeyPress, Qt::Key_F3, {}, {}, true);
    Press(Qt::Key_F3);
    QApplication::sendEvent(code, &repeated);
    EXPECT_THAT(done, ElementsAre(csttUpdate));
}

TEST_F(KernelTest, KeysButtonsAndGridMoveTogetherWithoutChangeHooks) {
    using enum TRDXActionType;
    // Loading a row also sets the controls' values, but the hooks are meant for changes by the
    // user. Any run during the moves below fails the test.
    name->OnChange = kind->OnChange = right->OnChange = [] { ADD_FAILURE() << "ran while loading"; };
    EXPECT_FALSE(navigator->Button(cactPrior).isEnabled());
    Press(Qt::Key_F8, Qt::ShiftModifier);
    EXPECT_EQ(kind->CodeName(), "丙");
    EXPECT_FALSE(navigator->Button(cactNext).isEnabled());
    EXPECT_EQ(grid->currentIndex().row(), 1);

    Press(Qt::Key_F11);
    EXPECT_EQ(navigator->Button(cactClearShow).text(), "顯示[F11]");
    // The form is in its cleared state here, so the click must both select the row and load its
    // values again.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(0, 0)).center());
    EXPECT_EQ(code->Text(), "A1");
    EXPECT_TRUE(left->isChecked());

    // With cactQuit alone enabled, F8 must leave the record where the click put it, at RecNo 0.
    kernel.SetEnabledActions({cactQuit});
    Press(Qt::Key_F8);
    EXPECT_EQ(kernel.RecNo(), 0);
}

TEST_F(KernelTest, LeavingAControlWarnsOnlyGoingForwardAndRunsItsHookOnce) {
    int exits = 0;
    code->OnExit = [&] { ++exits; };
    Clear();
    // Enter leaves the empty required code, and the x already goes to the next field, so the
    // warning must outlast the change of focus. It goes once the code is typed into.
    Type("\n");
    Type("x");
    EXPECT_EQ(CurrentWarning(), "【代號】不可為空白，請重新輸入！");
    code->Focus();
    Type("a");
    EXPECT_EQ(CurrentWarning(), "");

    // The first F11 shows the record and the second clears it again, which leaves the code empty
    // for the backward move.
    Press(Qt::Key_F11);
    Press(Qt::Key_F11);
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    QApplication::processEvents();
    EXPECT_EQ(CurrentWarning(), "");

    code->Focus();
    // The hook takes the focus back while the control is losing it. That must not count as a
    // second exit, or the hook would run again and again.
    code->OnExit = [&] {
        ++exits;
        code->Focus();
    };
    exits = 0;
    Type("\t");
    QApplication::processEvents();
    EXPECT_TRUE(code->Focused());
    EXPECT_EQ(exits, 1);
}

TEST_F(KernelTest, AHintGoesWithItsFieldAndNeverCoversAWarning) {
    QString status;
    kernel.OnHint = [&](const QString& hint) { status = hint; };
    // Hints and warnings write to the same variable, so the later one wins. After the last Enter
    // both the warning for the code and the hint of the name are due, and the warning must remain.
    kernel.OnWarning = [&](DataControl&, const QString& message) { status = message; };
    name->Spec().hint = "全名";
    Type("\n");
    EXPECT_EQ(status, "全名");
    Type("\n");
    EXPECT_EQ(status, "");
    Clear();
    Type("\n");
    EXPECT_EQ(status, "【代號】不可為空白，請重新輸入！");
}

TEST_F(KernelTest, TheCodeBoxTellsEntriesOfOneCodeApart) {
    Clear();
    kind->Focus();
    Type("31");
    EXPECT_EQ(kind->CodeName(), "甲");
    Press(Qt::Key_Down);
    kind->ComboBox().hidePopup();
    EXPECT_EQ(kind->Selected()->tag, "5");
    // Setting the same list again must keep 乙. Finding the entry by its code 31 alone would fall
    // back to 甲.
    kind->SetCodes(kind->Codes());
    EXPECT_EQ(kind->CodeName(), "乙");
    kind->ComboBox().setCurrentIndex(2);
    EXPECT_EQ(kind->Text(), "32");
}

TEST_F(KernelTest, EachControlAddsItsOwnCondition) {
    Clear();
    name->SetText("O'Hara");
    amount->SetText("0");
    right->setChecked(true);
    // The hook throws, so the form must not enter query mode, though the condition built before it
    // can still be read. The amount 0 and the unticked box add nothing to that condition, and the
    // quote in the name is doubled.
    kernel.DoDBQuery = []() -> bool { throw platform::Error("查詢失敗"); };
    Press(Qt::Key_F5);
    EXPECT_EQ(kernel.GetExtendedQuerySQL(), "NAME='O''Hara' AND SIDE='R'");
    EXPECT_FALSE(kernel.InQuery());
    EXPECT_TRUE(sandbox.prompter.Saw("查詢失敗"));
}

TEST_F(KernelTest, WithoutAQueryHookTheMovesStepThroughTheMatches) {
    Clear();
    // Finds xABy, so this entry matches inside a value and regardless of case. B2 is the single
    // match, hence both Bof and Eof.
    name->SetText(" ab");
    Press(Qt::Key_F5);
    Press(Qt::Key_F7);
    EXPECT_EQ(code->Text(), "B2");
    EXPECT_TRUE(kernel.InQuery() && kernel.Bof() && kernel.Eof());

    Press(Qt::Key_F5);
    name->SetText("none");
    // The search for none finds nothing and asks a question. After Yes the form stays cleared for
    // another entry.
    sandbox.prompter.Answer(Button::Yes);
    Press(Qt::Key_F5);
    EXPECT_TRUE(kernel.InClear() && !kernel.InQuery());
}

TEST_F(KernelTest, EnterTurnsThePageAndAFailedCheckTurnsBack) {
    auto* tabs = new QTabWidget(&kernel);
    kernel.layout()->addWidget(tabs);
    std::vector<TRDXEdit*> edits;
    for (const char* page : {"一", "二"}) {
        auto* fields = new FieldGrid(1, tabs);
        tabs->addTab(fields, page);
        edits.push_back(fields->Add<TRDXEdit>({.label = page, .required = true}));
    }
    QApplication::processEvents();
    edits[0]->Focus();
    // Enter in the only field of the first page moves to the second page, where the x lands. The
    // first field is still empty, so the check brings its page back.
    Type("\nx");
    EXPECT_EQ(edits[1]->Text(), "x");
    EXPECT_TRUE(kernel.HasError());
    EXPECT_EQ(tabs->currentIndex(), 0);
}

TEST_F(KernelTest, AKernelInsideAnotherKeepsItsControlsAndKeys) {
    auto* inner = new TRDXKernel(&kernel);
    // The control belongs to the inner kernel. Clearing it there must neither clear the outer form
    // nor make the outer check fail on this empty required field.
    auto* own = new TRDXEdit({.column = "NAME", .label = "內層", .required = true}, inner);
    inner->Open(db, {.table = "ITEMS"});
    inner->show();
    own->Focus();
    Press(Qt::Key_F11);
    EXPECT_EQ(own->Text(), "");
    EXPECT_FALSE(kernel.InClear() || kernel.HasError());
}

TEST_F(KernelTest, AValidatorSeesTheEnteredValues) {
    components::TValidator validator;
    FormValidator rows(kernel, validator);
    // A rule returns true when the value passes.
    const auto isNotBad = [](const components::RuleCall& call) { return call.values.front().Value != "bad"; };
    validator.ValidateItems.push_back({.FieldNames = {"NAME"}, .source = &rows, .OnRunValidate = isNotBad});
    name->SetText("bad");
    EXPECT_FALSE(kernel.DBUpdate());
    EXPECT_THAT(sandbox.prompter.TakeTexts(), ElementsAre("【名稱】不可為空白且格式錯誤，請重新輸入！"));

    // The same rule must also block the save when it runs in Record mode.
    validator.ValidateItems.front().ValidateMode = components::TValidateMode::Record;
    EXPECT_FALSE(kernel.DBUpdate());
    name->SetText("good");
    EXPECT_TRUE(kernel.DBUpdate());
}

}  // namespace
}  // namespace widgets
