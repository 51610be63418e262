/*
 * Drives the upload windows by keyboard and clicks and checks what they hand back to the upload.
 * Each window is modal, so a test registers a handler for the next dialog before the call that
 * opens it; the handler types, checks, takes a picture and closes the window, and only then does
 * the call return its result. Messages and opened web addresses are caught by the sandbox and
 * compared afterwards.
 */
#include <QAction>
#include <QPlainTextEdit>

#include "common/version_file.h"
#include "common/work_period.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "support/certificates.h"
#include "support/database_sandbox.h"
#include "support/server/filing_server.h"
#include "support/windows.h"
#include "upload/certificates/diskette_check.h"
#include "upload/ui/certificate_dialogs.h"
#include "upload/ui/engine_dialogs.h"
#include "upload/ui/screens.h"
#include "upload/ui/upload_state_window.h"

namespace upload {
namespace {

using support::Child;
using support::Click;
using support::OnNextDialog;
using support::Press;
using support::Snapshot;
using support::Type;

class UploadDialogsTest : public testing::Test, public support::Sandbox {
protected:
    UploadDialogsTest() {
        common::SetWorkPeriod("11302");
        // The password page and its expected address below are built from this host.
        platform::WriteSetting("Hosts", "Portal", "portal.example");
    }

    static void TypeIntoNext(const QString& keys, const QString& picture) {
        // Captures by copy, since the handler runs after this function has returned and its
        // arguments are gone.
        OnNextDialog([=](QWidget& window) {
            Type(keys);
            Snapshot(window, picture);
            Press(Qt::Key_Return);
        });
    }

    EngineDialogs dialogs;
};

TEST_F(UploadDialogsTest, TheCitizenCardIsOfferedOnlyOnRequest) {
    for (const bool offered : {false, true}) {
        OnNextDialog([](QWidget& window) {
            // Two steps down reach the citizen card when it is in the list. When it is not, the
            // same keys end on another kind, so one sequence serves both cases.
            Press(Qt::Key_Down);
            Press(Qt::Key_Down);
            Snapshot(window, "cert_type");
            Press(Qt::Key_Return);
        });
        EXPECT_EQ(TfmAskCertType(offered).Ask() == CertKind::CitizenCard, offered);
    }
}

TEST_F(UploadDialogsTest, OnlyAStrongPasswordIsHandedOn) {
    OnNextDialog([](QWidget& window) {
        Type(" Ab");
        // Three characters are too few for the OK button. F8 then shows the text in clear, leading
        // blank included.
        EXPECT_FALSE(Child<QPushButton>(window, "btnOk").isEnabled());
        Press(Qt::Key_F8);
        EXPECT_EQ(Child<QLineEdit>(window, "edtPasswd").displayText(), " Ab");
        Type("cdefgh123456\n");
    });
    // Fifteen characters were typed and twelve came back: the field stops at 12, and the blank at
    // the front counts as one and is kept.
    EXPECT_EQ(dialogs.AskPassword("12345675"), " Abcdefgh123");

    // Long enough to be submitted but without a capital letter. Answering Yes to the message opens
    // the password page, and the caller gets no password.
    TypeIntoNext("abcdefgh1", "password");
    prompter.Answer(platform::Button::Yes);
    EXPECT_EQ(dialogs.AskPassword("12345675"), std::nullopt);
    EXPECT_EQ(prompter.Texts().front(), "密碼強度不夠");
    EXPECT_EQ(openedUrls, QList{QUrl("https://portal.example/password.html")});
}

TEST_F(UploadDialogsTest, ClosingThePinWindowCancels) {
    TypeIntoNext("123456", "pin");
    EXPECT_EQ(dialogs.AskPin(), "123456");
    // A complete PIN is in the field, yet closing the window must not hand it on.
    OnNextDialog([](QWidget& window) {
        Type("123456");
        window.close();
    });
    EXPECT_EQ(dialogs.AskPin(), std::nullopt);
}

TEST_F(UploadDialogsTest, TheDisketteWizardRunsByKeyboard) {
    support::InsertDiskette(support::Authority().IssueHolder("虛構公司", "12345675"));
    TGCACtrl control;
    const auto run = [&](const QString& keys) {
        OnNextDialog([&](QWidget& window) {
            Snapshot(window, "diskette");
            Type(keys);
        });
        DisketteCheck check(control, "12345675");
        return dialogs.CheckDiskette(check, "請插入->12345675憑證磁片");
    };
    // Two returns lead to the password page, one wrong password is forgiven and the right one goes
    // through.
    EXPECT_TRUE(run(QString("\n\nwrong\n") + support::kDiskettePassword + "\n\n"));
    // Three wrong passwords end the check with a refusal. Together with the one above they make
    // the four messages counted below.
    EXPECT_FALSE(run("\n\na\nb\nc\n"));
    EXPECT_EQ(prompter.Texts().size(), 4);
}

TEST_F(UploadDialogsTest, HelpFollowsTheErrorOnlyWhenAskedFor) {
    TypeIntoNext({}, "error");
    dialogs.ShowErrorWithHelp("伺服器無回傳值! (請按[Help]參考說明)", "說明文字");

    // Two handlers for two windows: the click in the first opens the second, so both are
    // registered before the call.
    OnNextDialog([](QWidget& window) { Click(window, "Help"); });
    OnNextDialog([](QWidget& window) {
        EXPECT_EQ(Child<QPlainTextEdit>(window, "Memo1").toPlainText(), "第一行\n第二行");
        Snapshot(window, "help");
        Press(Qt::Key_Return);
    });
    dialogs.ShowErrorWithHelp("錯誤", "第一行\r\n第二行");
}

TEST_F(UploadDialogsTest, TheInstalmentPagePostsToAWebAddressOnly) {
    OnNextDialog([](QWidget& window) {
        EXPECT_FALSE(Child<QPushButton>(window, "btnOpen").isEnabled());
        window.close();
    });
    // An address that is not a web address leaves the button disabled, so nothing is posted.
    dialogs.ShowInstalmentNotice("javascript:alert(1)", "a=b");

    OnNextDialog([](QWidget& window) {
        Snapshot(window, "instalments");
        Click(window, "開啟網頁");
    });
    // The value holds quotes, brackets, an equals sign and a %1. The page must escape the first
    // two, split the pair at the first equals sign and leave %1 as it is.
    dialogs.ShowInstalmentNotice("https://portal.example/udr", "token=\"><b>=%1");
    ASSERT_EQ(openedUrls, QList{QUrl::fromLocalFile(Home() + "/UpLoad/udr.html")});
    EXPECT_TRUE(platform::ReadFile(openedUrls.front().toLocalFile())
                    .contains(R"(action="https://portal.example/udr"><input type="hidden" name="token" )"
                              R"(value="&quot;&gt;&lt;b&gt;=%1">)"));
}

TEST_F(UploadDialogsTest, TheProgressWindowEndsAsASummary) {
    TWSUploadState window({"12345675", "87654322"});
    window.ShowUploadState();
    window.SetUploadStateField("12345675", TWSUploadState::Field::PAY, "已赴代收稅款機構繳納");
    window.MarkFiled("12345675");
    // A number that is not in the list has to be ignored without disturbing the two rows.
    window.MarkFiled("00000000");
    // The window cannot be closed from its button while the upload is still running.
    EXPECT_FALSE(Child<QPushButton>(window, "btnClose").isVisible());

    TypeIntoNext({}, "upload_state");
    window.ShowUploadStateModal();
    const auto& grid = Child<QTableWidget>(window, "DBGrid1");
    // Row 0 was marked as filed and row 1 was not, so the two texts joined read as done and then
    // not yet done. The colours must differ too.
    EXPECT_EQ(grid.item(0, 2)->text() + grid.item(1, 2)->text(), "申報完成尚未完成");
    EXPECT_NE(grid.item(0, 2)->foreground(), grid.item(1, 2)->foreground());
}

TEST(VersionFormTest, OffersTheUpdaterOnlyWhereItCanHelp) {
    // This test uses no fixture, so it builds its own sandbox, and does so before the server that
    // depends on it.
    support::DatabaseSandbox sandbox;
    support::FilingServer server;
    server.ConfigureClient();
    // The updater has to exist and be executable, or the last case could not offer it.
    platform::WriteFile(platform::ProgramFile("Update"), "#!/bin/sh\n");
    QFile::setPermissions(platform::ProgramFile("Update"), QFile::ReadOwner | QFile::ExeOwner);

    // Each row holds the server's version, its result, the text expected and whether the update is
    // started. The third and fourth share a version and differ in the result alone.
    const std::tuple<QString, const char*, const char*, bool> cases[] = {
        {common::gVersion, "1", "目前已使用最新版本無需更新。", false},
        {"99.0.0", "1", "請重新下載與安裝新版程式", false},
        {common::gVersion + "b", "", "連線失敗", false},
        {common::gVersion + "b", "1", "請點選[立即更新]", true},
    };
    for (const auto& row : cases) {
        server.Change([&](support::FilingRules& rules) {
            rules.version = std::get<0>(row);
            rules.versionResult = std::get<1>(row);
            rules.noticeDate = "1130301";
            rules.noticeTitle = "虛構的公告";
            rules.noticeUrl = "https://portal.example/notice";
        });
        OnNextDialog([&](QWidget& window) {
            EXPECT_TRUE(Child<QLabel>(window, "Label3").text().contains(std::get<2>(row)));
            EXPECT_EQ(Child<QLabel>(window, "Label4").text(), "1130301虛構的公告");
            Snapshot(window, "version");
            // In Qt a click on a disabled button does nothing, so the same steps serve the rows
            // without an update, and close() then ends the window.
            Child<QPushButton>(window, "btUpdate").click();
            window.close();
        });
        EXPECT_EQ(ShowVersionCheck(), std::get<3>(row));
    }
}

}  // namespace
}  // namespace upload
