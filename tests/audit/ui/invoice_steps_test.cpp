/*
 * Runs the invoice audit and the serial renumbering through their dialogs, as a user would. A test
 * first hands OnNextDialog the handlers for the dialogs to come, in the order they will open, and
 * then calls the step, which returns only once they have been dealt with. A handler left out or
 * given too late would leave the step waiting. What the step did is then read from the prompter's
 * texts and from the invoice file in the default folder.
 */
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>

#include "audit/ui/screens.h"
#include "common/audit_marks.h"
#include "common/work_period.h"
#include "platform/files.h"
#include "support/held_work.h"
#include "support/invoice_lines.h"
#include "support/real_box.h"
#include "support/windows.h"
#include "widgets/choosers/ban_check_list.h"
#include "widgets/text_view.h"

namespace audit {

namespace {

using support::Child;
using support::OnNextDialog;

class InvoiceSteps : public testing::Test, public support::DatabaseSandbox {
protected:
    InvoiceSteps() {
        AddBusiness();
        AddTrack("AB", {"21"});
        platform::WriteFile(path_, support::InvoiceFileContent({{}}));
    }

    /// Chooses the business in the step's chooser, with the preview of its error list where it offers one.
    static void ChooseTheBusiness(bool preview = false) {
        OnNextDialog([preview](QWidget& chooser) {
            for (QWidget* child : chooser.findChildren<QWidget*>()) {
                // The cast goes by the C++ type, so it finds the list even if its class has no
                // meta-object of its own.
                if (auto* list = dynamic_cast<widgets::BanCheckList*>(child)) {
                    list->Tick(support::kBan);
                }
            }
            // Set both ways rather than only ticked, so that a tick remembered from an earlier run
            // cannot open the error list.
            if (auto* box = chooser.findChild<QCheckBox*>("cbPreviewErrorList")) {
                box->setChecked(preview);
            }
            support::Click(chooser, "確定");
        });
    }

    // Initialised after the sandbox base and before the constructor's body, which already writes
    // to it.
    const QString path_ = common::gDefaultPath + support::kBan + ".TXT";
};

TEST_F(InvoiceSteps, TheAuditEndsWithItsSummaryAndAReminder) {
    ChooseTheBusiness();
    OnNextDialog([](QWidget& reminder) { support::Click(reminder, "確定"); });
    RunQav210();
    EXPECT_TRUE(prompter.Saw("成功件數 1 家"));
    EXPECT_TRUE(common::IsUnchangedSinceAudit(support::kBan, common::AuditedFile::Invoice, path_));
}

// The error list opens inside the step's own wait. A print or a search in it, ended or cancelled, leaves the
// wait window as the step had it, hidden, and the keyboard in the viewer, so that the step goes on.
TEST_F(InvoiceSteps, TheErrorListTakesKeysAfterAPrintOrASearchInsideTheStep) {
    // The deduction code gives the audit something to list; without an error there would be no
    // viewer to test.
    platform::WriteFile(path_, support::InvoiceFileContent({{.deduction = "5"}}));
    const support::RealWaitWindow windows(prompter);
    const QString pdf = Path("list.pdf");
    enum class Work { Print, Search };
    for (const Work work : {Work::Print, Work::Search}) {
        for (const bool cancel : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << (work == Work::Print ? "print" : "search") << (cancel ? " cancelled" : " ended"));
            ChooseTheBusiness(true);
            OnNextDialog([&](QWidget& viewer) {
                ASSERT_NE(dynamic_cast<widgets::TfrmTextView*>(&viewer), nullptr);
                auto& search = Child<QLineEdit>(viewer, "edtSearch");
                search.setFocus();
                // Must stand before the key is pressed: the print or search runs, wait window and
                // all, inside that key press. Seen() then shows that the window really came up,
                // without which the checks of focus would prove little.
                const support::WaitWindowWatch watch(viewer, cancel);
                if (work == Work::Print) {
                    support::PrintToPdfInTheNextDialog(pdf);
                    support::PressInWindow(viewer, Qt::Key_P, Qt::ControlModifier);
                } else {
                    search.setText(support::kBan);
                    support::PressInWindow(viewer, Qt::Key_Return);
                }
                EXPECT_TRUE(watch.Seen());
                EXPECT_EQ(QApplication::activeModalWidget(), &viewer);
                EXPECT_EQ(QApplication::focusWidget(), &search);
                // After a search the box still holds the number, so it is emptied for the typed x
                // to be its whole text.
                search.clear();
                support::PressInWindow(viewer, Qt::Key_X);
                EXPECT_EQ(search.text(), "x") << "the key did not reach the viewer";
                // Given only now, since an earlier handler for the next dialog could be used up by
                // the print dialog.
                OnNextDialog([](QWidget& reminder) { support::Click(reminder, "確定"); });
                support::PressInWindow(viewer, Qt::Key_C, Qt::AltModifier);
            });
            prompter.Answer(platform::Button::No);
            RunQav210();
            EXPECT_TRUE(prompter.Saw("是否開啟紀錄檔?"));
            // Of the four rounds only the print that is not cancelled may leave a file.
            EXPECT_EQ(QFileInfo::exists(pdf), work == Work::Print && !cancel);
            // The next round, a cancelled print, expects no file, and Saw must find only the texts
            // of its own run.
            platform::RemoveFile(pdf);
            prompter.TakeTexts();
        }
    }
}

// The 0 is refused with a message and the dialog stays open for the same handler to type on. The x
// of "x42" has no effect on the number: the file's one line comes out with serial 42.
TEST_F(InvoiceSteps, RenumberingInsistsOnAFirstSerialAboveZero) {
    ChooseTheBusiness();
    OnNextDialog([](QWidget& dialog) {
        support::Type("0\n\n");
        support::Type("x42");
        support::Snapshot(dialog, "first_serial");
        support::Type("\n\n");
    });
    RunQav270();
    EXPECT_EQ(prompter.Texts(), (QStringList{"流水起始號不可為空值或0!", "進銷項流水號轉換完成."}));
    EXPECT_EQ(platform::ReadFile(path_).trimmed(), support::Invoice().Line(42).toUtf8().trimmed());
}

// A valid number is typed before cancelling, so the file would change if the step took it anyway.
// The bytes are compared untrimmed, line end included.
TEST_F(InvoiceSteps, CancellingTheFirstSerialKeepsTheFileAndSaysSo) {
    const QByteArray before = platform::ReadFile(path_);
    ChooseTheBusiness();
    OnNextDialog([](QWidget& dialog) {
        support::Type("42");
        support::Click(dialog, "取消");
    });
    RunQav270();
    EXPECT_EQ(platform::ReadFile(path_), before);
    EXPECT_EQ(prompter.Texts(),
              QStringList{QString("進銷項流水號未轉換任何檔案。\r已取消，檔案未變動：") + support::kBan});
}

}  // namespace
}  // namespace audit
