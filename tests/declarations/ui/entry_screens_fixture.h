#pragma once

#include <QCoreApplication>
#include <QLabel>

#include "../declarations_fixture.h"
#include "common/settings_files.h"
#include "declarations/ui/return_form.h"
#include "declarations/ui/screens.h"
#include "support/test_shell.h"
#include "support/windows.h"

namespace declarations {

using support::OnNextDialog;
using support::Press;
using support::Snapshot;
using support::Type;
using testing::ElementsAre;
using testing::IsEmpty;

class EntryScreensTest : public DeclarationsTest {
protected:
    EntryScreensTest() { common::SetCurrBan(kBan); }

    /// The child window opened last, with the keyboard.
    template <class Form>
    Form& Newest() {
        if (shell.MdiChildren().isEmpty()) {
            throw std::runtime_error("no window is open");
        }
        support::ShowActive(*shell.MdiChildren().last());
        return dynamic_cast<Form&>(*shell.MdiChildren().last());
    }

    /// Opens the return of `kBan` and accepts the fill from the statistics.
    ReturnForm& OpenFilled(rules::FormKind kind) {
        prompter.Answer(Yes);
        OpenDeclarationForm(kind, [this](const QString& ban) { salesEntryBans << ban; });
        return Newest<ReturnForm>();
    }

    void PressAnswering(Qt::Key key, std::initializer_list<platform::Button> answers) {
        prompter.Answer(answers);
        Press(key);
    }

    static void Key(widgets::DataControl& control, const QString& keys) {
        control.Focus();
        Type(keys);
    }

    /// Answers the next dialog, a real message box (support::RealBoxFor), by Enter, once it has checked that
    /// the box says `text` and that its button `focused` has the focus.
    static void AnswerByEnter(const char* focused, const QString& text, const QString& snapshot) {
        OnNextDialog([=](QWidget& box) {
            EXPECT_TRUE(support::Child<QLabel>(box, "MessageBak").text().contains(text))
                << text.toStdString();
            EXPECT_EQ(QApplication::focusWidget()->objectName(), focused);
            Snapshot(box, snapshot);
            Press(Qt::Key_Return);
        });
    }

    /// Closes a screen, answering its question.
    void Leave() { PressAnswering(Qt::Key_F12, {Yes}); }

    static bool IsPink(const QWidget& box) {
        return box.palette().color(QPalette::Base) == QColor(253, 202, 239);
    }

    support::TestShell shell;
    QStringList salesEntryBans;
};

}  // namespace declarations
