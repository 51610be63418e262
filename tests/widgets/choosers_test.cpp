/*
 * Opens the dialogs in which businesses, files, agents and periods are chosen, works them by
 * keyboard and mouse, and checks the selection returned. Each test first prepares the businesses,
 * files or settings that decide what is listed, then queues the dialog's handler, and then calls
 * the chooser, which returns after the dialog has closed. A cancelled file chooser gives an empty
 * optional, yet the folder and display options chosen in it are kept for the next call.
 */
#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "common/settings_files.h"
#include "common/work_period.h"
#include "platform/files.h"
#include "support/database_sandbox.h"
#include "support/drawn_bars.h"
#include "support/windows.h"
#include "widgets/choosers/database_chooser.h"
#include "widgets/choosers/file_chooser.h"
#include "widgets/period_dialog.h"

namespace widgets {
namespace {

using support::Child;
using support::Click;
using support::kAgentBan;
using support::kBan;
using support::OnNextDialog;
using support::Press;
using support::Type;
using testing::ElementsAre;

class Choosers : public testing::Test, protected support::DatabaseSandbox {
protected:
    // The files are empty because the choosers tested here list them by name.
    static void Touch(const QString& folder, const QStringList& names) {
        platform::MakeFolder(folder);
        for (const QString& name : names) {
            platform::WriteFile(platform::JoinPath(folder, name), "");
        }
    }

    static int LineCount(QWidget& dialog) { return Child<QListWidget>(dialog, "clbSelectBAN").count(); }

    const QString other = support::MadeUpBan(1);
    const FileChooserOptions invoices{
        .patterns = {"*.TXT"}, .caption = "審核", .offerErrorListPreview = true};
};

// The pattern ignores letter case, so .txt and .TXT both count. ABC.TXT has no business number for
// a name, and the other two have the wrong extension, which leaves two of five files.
TEST_F(Choosers, MediaFilesAreListedByBusinessAndPickedByKeyboard) {
    AddBusiness();
    Touch(common::gDefaultPath,
          {"12345675.txt", "87654321.TXT", "11111111.txt.bak", "ABC.TXT", "22222222.T03_U"});
    OnNextDialog([](QWidget& dialog) {
        EXPECT_EQ(LineCount(dialog), 2);
        // OK stays disabled until a line is ticked. Down and the blank then tick the second line,
        // and Enter accepts.
        EXPECT_FALSE(Child<QPushButton>(dialog, "btnOk").isEnabled());
        Press(Qt::Key_Down);
        Type(" ");
        support::Snapshot(dialog, "file_chooser");
        Type("\n");
    });
    const std::optional<BanSelection> selection = SelectFiles(invoices);
    ASSERT_TRUE(selection);
    EXPECT_EQ(selection->folder, common::gDefaultPath);
    EXPECT_THAT(selection->bans, ElementsAre("87654321"));
}

// The first dialog changes folder, filter and preview option and is cancelled; the second must
// open with those choices.
TEST_F(Choosers, FolderAndDisplayChoicesAreRememberedEvenAfterCancel) {
    AddBusiness();
    AddBusiness(other);
    Touch(Path("mine"), {"12345675.TXT", other + ".TXT"});
    // A receipt for this period marks business 12345675 as already filed, which the filter 尚未申報
    // relies on.
    Touch(common::gApplyTETPath + "11302", {"1234567511303.b64"});
    OnNextDialog([&](QWidget& dialog) {
        Press(Qt::Key_Down);
        Type("\n");
        Press(Qt::Key_A, Qt::ControlModifier);
        // The folder "min" does not exist and is refused. Going back and adding an "e" makes it
        // "mine", whose two files are then listed.
        Type(Path("min") + "\n");
        EXPECT_THAT(prompter.TakeTexts(), ElementsAre("目錄或磁碟片不存在, 無法讀取檔案列表, 請重新選擇."));
        Press(Qt::Key_Backtab);
        Press(Qt::Key_End);
        Type("e\n");
        EXPECT_EQ(LineCount(dialog), 2);
        Click(dialog, "尚未申報");
        Click(dialog, "預覽錯誤清單");
        Press(Qt::Key_Escape);
    });
    EXPECT_FALSE(SelectFiles(invoices));
    EXPECT_FALSE(WantsErrorListPreview());

    // The blank ticks the first line. That is the second business, since the remembered filter
    // hides the one already filed.
    OnNextDialog([](QWidget&) { Type(" \n"); });
    const BanSelection selection = SelectFiles(invoices).value();
    EXPECT_EQ(selection.folder, Path("mine/"));
    EXPECT_THAT(selection.bans, ElementsAre(other));
}

// With an empty list there is no line to put the focus on, so it goes to the radio button of the
// folder in use; the value 9 makes that the user's own folder.
TEST_F(Choosers, WithNothingToListTheFocusIsOnTheChosenFolder) {
    common::WriteOwnerPathKey(common::gPathSelectedKey, "9");
    OnNextDialog([](QWidget& dialog) {
        EXPECT_EQ(QApplication::focusWidget()->objectName(), "rbSelectPath");
        Press(Qt::Key_Up);
        EXPECT_TRUE(Child<QRadioButton>(dialog, "rbDefaultPath").isChecked());
        Press(Qt::Key_Escape);
    });
    EXPECT_FALSE(SelectFiles(invoices));
}

// Both businesses are ticked before the filter is set. The one that passes keeps its tick, and the
// hidden one is not returned although it was ticked too.
TEST_F(Choosers, TheFilterNarrowsApplicantsAndKeepsTheirTicks) {
    AddBusiness(kBan, {{"BAN_NM_X30", "甲商行"}});
    AddBusiness(other, {{"BAN_NM_X30", "乙公司"}});
    OnNextDialog([](QWidget& dialog) {
        Click(dialog, "全選");
        support::Snapshot(dialog, "applicant_chooser");
        // Has to be queued before the click, because the filter opens as a dialog of its own. The
        // number part 1234 and the name part 商行 both match 甲商行.
        OnNextDialog([](QWidget&) { Type("1234\t\t商行\n"); });
        Click(dialog, "篩選");
        Click(dialog, "確定");
    });
    EXPECT_THAT(SelectApplicants("轉出").value().bans, ElementsAre(kBan));
}

// Each business differs in one condition: the first is a client with a file, the second has a file
// but no agent, and the third is a client without a file. The first alone is offered.
TEST_F(Choosers, ABatchOffersOnlyTheAgentsClientsWithADeclarationFile) {
    AddAgent();
    AddBusiness(kBan, {{"AGENT_BAN_IDN", kAgentBan}});
    AddBusiness(other);
    AddBusiness(support::MadeUpBan(2), {{"AGENT_BAN_IDN", kAgentBan}});
    Touch(common::gDefaultPath, {"12345675.TET_U", other + ".TET_U"});
    OnNextDialog([](QWidget&) { Type(" \n"); });
    const BanSelection agent = SelectOneAgent("整批申報上傳").value();
    EXPECT_THAT(agent.bans, ElementsAre(kAgentBan));

    OnNextDialog([](QWidget& dialog) {
        Click(dialog, "全選");
        support::Snapshot(dialog, "batch_chooser");
        Click(dialog, "確定");
    });
    // Takes over the folder returned with the agent, so that both dialogs look in the same place.
    EXPECT_THAT(SelectSameAgentBAN({agent.folder, kAgentBan, "整批申報上傳", 50}).value().bans,
                ElementsAre(kBan));
}

// Every chooser needs at least one line to measure, hence the agent, the client linked to it and
// the row in QAVDB1_ZTX_S_AMT.
TEST_F(Choosers, TheBarsOfEachLineStandUnderThoseOfTheHeader) {
    AddAgent();
    AddBusiness(kBan, {{"AGENT_BAN_IDN", kAgentBan}});
    Period().Insert("QAVDB1_ZTX_S_AMT", {{"BAN", kBan}, {"ITEM_NO", 1}});
    const std::pair<const char*, std::function<void()>> choosers[] = {
        {"applicants", [] { SelectApplicants("轉出"); }},
        {"numbered", [] { SelectBansOfTable("QAVDB1_ZTX_S_AMT", "轉出"); }},
        {"agents", [] { SelectAgents("轉出"); }},
        {"one agent", [] { SelectOneAgent("整批申報上傳"); }},
    };
    for (const auto& [name, choose] : choosers) {
        SCOPED_TRACE(name);
        OnNextDialog([](QWidget& dialog) {
            const support::DrawnBars bars = support::MeasureBars(dialog, Child<QLabel>(dialog, "plSelectAll"),
                                                                 Child<QListWidget>(dialog, "clbSelectBAN"));
            // Guards the comparison below, which two empty measurements would also pass.
            EXPECT_FALSE(bars.line.empty());
            EXPECT_EQ(bars.line, bars.header);
            Press(Qt::Key_Escape);
        });
        choose();
    }
}

// The dialog proposes 11302, and Enter accepts it. In the second run month 13, an empty field and
// the bare year 114 are refused in turn, each with its message and the dialog still open, until
// 11412 is accepted.
TEST_F(Choosers, ThePeriodDialogOffersLastMonthAndRefusesAnythingButAPeriod) {
    OnNextDialog([](QWidget& dialog) {
        support::Snapshot(dialog, "period_dialog");
        Type("\n");
    });
    EXPECT_EQ(AskPeriod(), "11302");
    OnNextDialog([](QWidget&) {
        Type("11413\n");
        Press(Qt::Key_A, Qt::ControlModifier);
        Press(Qt::Key_Delete);
        Type("\n114\n11412\n");
    });
    EXPECT_EQ(AskPeriod(), "11412");
    EXPECT_THAT(prompter.Texts(),
                ElementsAre("日期輸入錯誤，請重新輸入！", "所屬年月不可為空白，請重新輸入！",
                            "日期輸入錯誤，請重新輸入！"));
}

}  // namespace
}  // namespace widgets
