/*
 * Drives the two converter windows with clicks and key presses and checks their messages, files
 * and stored rows. Tables and saved parameters are put into the sandbox before a window is made,
 * since the move window starts from the saved values. Answers and dialog handlers are set up
 * before the key or click that raises a question, because the window deals with the question while
 * that input is still being handled.
 */
#include "support/windows.h"

#include <QApplication>

#include "converters/old_table.h"
#include "converters/ui/db_move_window.h"
#include "converters/ui/tab_dump_window.h"
#include "support/database_sandbox.h"
#include "support/real_box.h"

namespace converters {
namespace {

using support::Child;
using support::Click;

TEST(ConverterWindows, DbMoveRunsWithItsLastValuesAndKeepsTheNewOnes) {
    support::DatabaseSandbox sandbox;
    WriteOldTable(sandbox.Path("old/QAVDB1_AgentContact.DB"), {"AGENT_BAN_IDN", "AGENT_BAN_NM"},
                  {{"22222222", "舊乙"}});
    // Only the source is given; the kind left at its default asks for the applicant table, which
    // is not there.
    MoveParameters{.SourcePath = sandbox.Path("old")}.Save();
    TfrmQavDbMove window;
    support::ShowActive(window);
    Click(window, "開始轉換");
    EXPECT_TRUE(sandbox.prompter.Saw("缺少QAVDB1_Applyer.DB檔案"));

    Child<QComboBox>(window, "cbKind").setFocus();
    // Down moves the choice on to the agents, whose table exists.
    support::Press(Qt::Key_Down);
    // Queued first, because Return starts the move and the question with it.
    sandbox.prompter.Answer(platform::Button::Yes);
    support::Press(Qt::Key_Return);
    support::Snapshot(window, "db_move");
    // The window closes itself after a successful move, whereas the refused start above left it
    // open for another try.
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(sandbox.Main().Exists("SELECT 1 FROM QAVDB1_AGENTCONTACT"));
    // The kind was changed only in the combo box, so reading it back shows that the move saved it.
    EXPECT_EQ(MoveParameters::Load().Kind, MoveKind::Agents);
}

TEST(ConverterWindows, EnterKeepsTheStoredRowsThatEmptyingWouldDelete) {
    support::DatabaseSandbox sandbox;
    sandbox.AddAgent();
    WriteOldTable(sandbox.Path("old/QAVDB1_AgentContact.DB"), {"AGENT_BAN_IDN", "AGENT_BAN_NM"},
                  {{"22222222", "舊乙"}});
    MoveParameters{
        .SourcePath = sandbox.Path("old"), .Kind = MoveKind::Agents, .ModeType = MoveMode::EmptyFirst}
        .Save();
    const auto agents = [&sandbox] {
        return sandbox.Main().Texts("SELECT AGENT_BAN_IDN FROM QAVDB1_AGENTCONTACT");
    };
    const QStringList before = agents();
    TfrmQavDbMove window;
    support::ShowActive(window);
    // Lets the question with this text appear as a real box, so that its focus can be tested. It
    // must stay alive until the key press below.
    const support::RealBoxFor question("清空資料庫重新寫入將刪除這些資料", sandbox.prompter);
    support::OnNextDialog([](QWidget& box) {
        support::Snapshot(box, "db_move_emptying");
        // Enter presses the focused button, so No must have the focus for the rows to survive.
        EXPECT_EQ(QApplication::focusWidget()->objectName(), "No");
        support::Press(Qt::Key_Return);
    });
    Child<QComboBox>(window, "cbKind").setFocus();
    support::Press(Qt::Key_Return);
    EXPECT_EQ(agents(), before);
    EXPECT_TRUE(window.isVisible());
    // A No also ends the run before a backup file is made.
    EXPECT_TRUE(platform::ListFiles(sandbox.Home() + "/DB", "QAV_MAIN_*.FDB").isEmpty());
}

TEST(ConverterWindows, TabDumpWantsAFormatAndFilesAndForgetsThemWithTheFormat) {
    support::Sandbox sandbox;
    TForm1 window;
    support::ShowActive(window);
    Click(window, "轉換");
    // Nothing sets the focus here, so the format list must already have it for Down to pick a
    // format.
    support::Press(Qt::Key_Down);
    // The files come after the format, because a change of format forgets them.
    window.SetFiles(
        {sandbox.Write("12345675.T03", QByteArray("A1234123450000001").leftJustified(168) + "\r\n")});
    Click(window, "預覽");
    support::Snapshot(window, "tab_dump");
    // The 17 characters are cut into widths of 1, 9 and 7.
    EXPECT_TRUE(Child<QPlainTextEdit>(window, "Memo1").toPlainText().contains("A|123412345|0000001|"));
    Click(window, "轉換");
    EXPECT_TRUE(platform::FileExists(sandbox.Path("12345675.T03_U")));
    // Another format drops the chosen files, so the next click asks for a source instead of
    // converting.
    support::Press(Qt::Key_Down);
    Click(window, "轉換");
    // The full list also shows that the preview raised no message.
    EXPECT_THAT(sandbox.prompter.Texts(),
                testing::ElementsAre("請先選取格式", "完成轉換", "請先選取檔案來源"));
}

TEST(ConverterWindows, TabDumpSaysThatEnterAtTheReplaceQuestionWroteNothing) {
    support::Sandbox sandbox;
    const QString target = sandbox.Write("12345675.T03_U", "earlier");
    TForm1 window;
    support::ShowActive(window);
    Child<QComboBox>(window, "ComboBox1").setFocus();
    support::Press(Qt::Key_Down);
    window.SetFiles(
        {sandbox.Write("12345675.T03", QByteArray("A1234123450000001").leftJustified(168) + "\r\n")});
    const support::RealBoxFor question("是否覆蓋", sandbox.prompter);
    support::OnNextDialog([](QWidget&) {
        EXPECT_EQ(QApplication::focusWidget()->objectName(), "No");
        support::Press(Qt::Key_Return);
    });
    Click(window, "轉換");
    // Enter alone must keep the earlier file, and the closing message must report 0 conversions
    // and not a completed run.
    EXPECT_EQ(platform::ReadFile(target), "earlier");
    EXPECT_EQ(sandbox.prompter.Texts().last(),
              "已轉換 0 個檔案；1 個檔案已存在，未覆蓋，未寫入：\r" + target);
}

}  // namespace
}  // namespace converters
