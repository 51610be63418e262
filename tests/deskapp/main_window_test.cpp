/*
 * Drives the main window by keys, clicks and Action values, and checks what it enables, which
 * steps it starts and what it asks. The fixture opens the window on a sandboxed database, with the
 * audit program replaced by a shell script that logs its arguments, so a started step is read back
 * from the file steps. An answer, through prompter or OnNextDialog, is set up before the action
 * that asks for it, because a modal question holds up the call that opens it.
 */
#include "deskapp/main_window.h"

#include <QAbstractButton>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include "common/audit_marks.h"
#include "common/program_names.h"
#include "common/work_period.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/settings.h"
#include "support/database_sandbox.h"
#include "support/real_box.h"
#include "support/windows.h"
#include "widgets/form/entry_form.h"

namespace deskapp {
namespace {

using support::Child;
using support::Press;

class DeskWindow : public testing::Test, protected support::DatabaseSandbox {
protected:
    DeskWindow() {
        platform::QavRegistry().Write("ShowQAVInfoMsg", "N");
        // The script appends its arguments as one line to steps in its working directory. The
        // tests look for that file in Home(), so a step has to be started with the home folder as
        // its working directory.
        const QString program =
            Write(QString("home/") + common::kAuditWindowProgram, "#!/bin/sh\necho \"$@\" >> steps\n");
        // The kernel needs the execute bit to start the script, and the shell needs the read bit
        // to load it.
        QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner);
        window.emplace();
        support::ShowActive(*window);
    }

    // Lists menu items first and then the buttons of the first MDI child, the one that is there
    // before any screen opens. Both searches go down through all descendants, so items of submenus
    // count too. first() needs at least one child.
    QStringList DisabledCaptions() const {
        QStringList captions;
        for (const QAction* item : window->menuBar()->findChildren<QAction*>()) {
            if (!item->isEnabled()) {
                captions << item->text();
            }
        }
        for (const QAbstractButton* area : window->MdiChildren().first()->findChildren<QAbstractButton*>()) {
            if (!area->isEnabled()) {
                captions << area->text();
            }
        }
        return captions;
    }

    // The handler is registered before Run, which opens the dialog. The newline after the period
    // is the Enter that confirms it.
    void ChangePeriodTo(const QString& period) {
        support::OnNextDialog([period](QWidget&) { support::Type(period + "\n"); });
        window->Run(Action::ChangePeriod);
    }

    void AddUnansweredUpload() {
        Period().Insert("QAVDB1_LAST_UPLOAD",
                        {{"BAN", support::kBan}, {"DATA_YYMM_X5", "11302"}, {"QRY_SEN", "1"}});
    }

    // Optional, so that the constructor's body can write the setting and the script first. A plain
    // member would be built before that body runs.
    std::optional<TQAVMainFormU8> window;
};

TEST_F(DeskWindow, EverythingIsOfferedButTheReissueUntilAnUploadNeedsIt) {
    support::Snapshot(*window, "desk_window");
    EXPECT_THAT(DisabledCaptions(), testing::ElementsAre("申報書收執聯補發(&D)"));
    AddUnansweredUpload();
    // The row went straight into the database, past the window, so the captions are read again
    // only after the upload step has run.
    window->Run(Action::Upload);
    EXPECT_THAT(DisabledCaptions(), testing::IsEmpty());
}

TEST_F(DeskWindow, TheGuideStartsTheStepsByKeyboardAndScalesItsAreas) {
    auto& audit = Child<QAbstractButton>(*window, "sb210");
    audit.setFocus();
    // Enter starts sb210, Tab moves on to the next area and Space starts that one, which gives the
    // two lines QAV210 and QAV290 in this order.
    support::Type("\n\t ");
    EXPECT_EQ(platform::ReadFile(Home() + "/steps"), "QAV210 11302\nQAV290 11302\n");

    Press(Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
    // The reference was taken before the size changed, so this relies on the guide resizing its
    // buttons and not building new ones.
    EXPECT_EQ(audit.size(), QSize(173, 72));
    EXPECT_TRUE(platform::ReadFile(Home() + "/Flow.ini").contains("size=1920"));

    // Each size stretches the design across and down by factors of its own; four links drop further.
    const std::tuple<const char*, const char*, QRect> places[] = {
        {"1024", "sb131", {925, 121, 87, 47}},    {"1024", "lbEINUrl", {371, 509, 120, 73}},
        {"1024", "lbEBUrl2", {321, 367, 61, 48}}, {"1920", "lbFDCUrl", {600, 651, 236, 49}},
        {"800", "lbFDCUrl", {305, 322, 120, 25}},
    };
    // lbFDCUrl is measured at two sizes: its 236 by 49 at 1920 become 120 by 25 at 800. A wrong
    // place fails without ending the loop, so one run reports them all.
    for (const auto& [size, name, place] : places) {
        window->ShowGuide(size);
        const auto& area = Child<QAbstractButton>(*window, name);
        support::Snapshot(*area.parentWidget(), QString("flow_guide_") + size);
        EXPECT_EQ(area.geometry(), place) << size << ' ' << name;
    }
}

TEST_F(DeskWindow, WhileAStepRunsTheWindowTakesNoInput) {
    const QString program =
        Write(QString("home/") + common::kAuditWindowProgram, "#!/bin/sh\nsleep 1\necho \"$@\" >> steps\n");
    QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner);
    bool closed = true;
    bool painted = false;
    // Fires 300 ms into a step that takes a second, so its input arrives while Run is still
    // waiting. The flags start with the values that fail, so a timer that does not fire during the
    // step fails the test as well.
    QTimer::singleShot(300, [&] {
        Press(Qt::Key_F, Qt::ControlModifier);
        QTest::mouseClick(&Child<QAbstractButton>(*window, "sb101"), Qt::LeftButton);
        closed = window->close();
        window->repaint();
        painted = window->isVisible();
    });
    window->Run(Action::AuditInvoices);

    EXPECT_EQ(platform::ReadFile(Home() + "/steps"), "QAV210 11302\n");
    EXPECT_FALSE(closed);
    EXPECT_TRUE(painted);
    // A single child shows that neither the key nor the click on sb101 opened a screen.
    EXPECT_EQ(window->MdiChildren().size(), 1);
}

TEST_F(DeskWindow, AnOpenScreenLocksTheMenuAndOwnsF12) {
    // Gives an empty string both when no popup is open and when the popup is not a menu.
    const auto droppedMenu = [] {
        const auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return menu ? menu->title() : QString();
    };
    Press(Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(droppedMenu(), "視窗排列(&W)");
    // The first Escape closes the dropped menu. The second goes to the menu bar itself, so that it
    // does not keep the keyboard for the keys that follow.
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    QTest::keyClick(window->menuBar(), Qt::Key_Escape);
    EXPECT_EQ(droppedMenu(), "");

    Press(Qt::Key_F, Qt::ControlModifier);
    window->Run(Action::Agents);
    EXPECT_EQ(window->MdiChildren().size(), 2);
    EXPECT_FALSE(window->menuBar()->isEnabled());
    Press(Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(droppedMenu(), "");
    support::Snapshot(*window, "desk_window_with_screen");
    Press(Qt::Key_E, Qt::AltModifier);
    prompter.Answer(platform::Button::Yes);
    Press(Qt::Key_F12);
    // A closed screen that is deleted later stays a child until its deferred delete is delivered.
    // No event loop runs here to do that, so the count below needs it forced.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->MdiChildren().size(), 1);
    EXPECT_TRUE(window->menuBar()->isEnabled());
}

TEST_F(DeskWindow, LeavingTheProgramAsksEachOpenScreenFirst) {
    using platform::Button;
    AddBusiness();
    window->Run(Action::Businesses);
    QCoreApplication::processEvents();
    EXPECT_EQ(Child<QLineEdit>(*window, "cedtBAN").selectedText(), support::kBan);  // ready to be typed over
    prompter.Answer(Button::Cancel);
    EXPECT_FALSE(window->close());
    EXPECT_THAT(prompter.TakeTexts(), testing::ElementsAre(widgets::kCloseQuestion));
    // The answers are used in order: OK lets the open screen close, then Yes agrees to leave. With
    // Cancel above, only the first question was asked.
    prompter.Answer({Button::OK, Button::Yes});
    EXPECT_TRUE(window->close());
}

TEST_F(DeskWindow, EnterOrEscapeAtTheLeavingWarningKeepsTheAuditMarks) {
    common::WriteAuditCrc(support::kBan, common::AuditedFile::Invoice, "CBF43926");
    const support::RealBoxFor realBox("審核步驟必須全部重新執行", prompter);
    QStringList focused;
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        support::OnNextDialog([&focused, key](QWidget& question) {
            support::Snapshot(question, "desk_leaving_warning");
            // Noted before the key is pressed, since the key closes the question and takes the
            // focus with it.
            focused << QApplication::focusWidget()->objectName();
            Press(key);
        });
        Press(Qt::Key_F12);
        EXPECT_TRUE(window->isVisible());
        // The next round's F12 needs the main window active again after the question has closed.
        support::ShowActive(*window);
    }
    EXPECT_THAT(focused, testing::ElementsAre("No", "No"));
    EXPECT_EQ(common::ReadAuditCrc(support::kBan, common::AuditedFile::Invoice), "CBF43926");
}

TEST_F(DeskWindow, EachPeriodHasItsOwnDataAndAFailedChangeKeepsTheOldOne) {
    // Calls Period() anew each time, so it counts in the period that is open at that moment.
    const auto uploads = [&] { return Period().Scalar("SELECT COUNT(*) FROM QAVDB1_LAST_UPLOAD").Int(); };
    AddUnansweredUpload();
    ChangePeriodTo("11304");
    EXPECT_EQ(uploads(), 0);
    ChangePeriodTo("11302");
    EXPECT_EQ(uploads(), 1);

    // Neither period can be opened now: 11306 has no database of its own and DB/QAV_WIN.FDB is
    // gone, while 11308 has a file that is no database.
    platform::RemoveFile(Home() + "/DB/QAV_WIN.FDB");
    Write("home/DB/11308/QAV_WIN.FDB", "not a database");
    for (const char* period : {"11306", "11308"}) {
        ChangePeriodTo(period);
        // Taking the texts also empties the list, so the second round again finds one message and
        // not two.
        EXPECT_EQ(prompter.TakeTexts().size(), 1);
        EXPECT_EQ(common::gWorkPeriod, "11302");
        EXPECT_EQ(uploads(), 1);
    }
}

TEST_F(DeskWindow, ALinkOpensItsSettingOrSaysThatThereIsNone) {
    window->Run(Action::PaymentSite);
    EXPECT_TRUE(prompter.Saw("PaymentSite"));
    platform::WriteSetting("Links", "PaymentSite", "https://pay.example/");
    // The same window finds the new setting, so the link is looked up at each use. The single URL
    // below also shows that the first run opened nothing.
    window->Run(Action::PaymentSite);
    EXPECT_THAT(openedUrls, testing::ElementsAre(QUrl("https://pay.example/")));
}

}  // namespace
}  // namespace deskapp
