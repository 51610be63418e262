#include "widgets/form/entry_form.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include "support/database_sandbox.h"
#include "support/windows.h"

namespace widgets {
namespace {

using support::Press;
using support::Type;

class SalesForm : public EntryForm {
public:
    explicit SalesForm(const QString& ban) : EntryForm({.title = ban}) {
        FieldGrid& grid = AddGroup({}, 2);
        grid.Add<TRDXEdit>(
            {.column = "SERIAL_NO_N7", .label = "流水號", .required = true, .checkAlways = true});
        grid.Add<TRDXCodeComboBox>({.column = "LEVY_TP", .label = "課稅別", .codes = CodesOfKind("M1")});
        grid.Add<TRDXEdit>({.column = "SALE_AMT_N12", .label = "銷售金額", .maxLength = 12, .money = true});
        grid.Add<TRDXMaskEdit>(
            {.column = "CS_COLL_VAT_NO", .label = "報單號碼", .mask = "!>LL/CC/00AAAAAAAA"});
        AddGrid({{"SERIAL_NO_N7"}, {"SALE_AMT_N12"}, {"CS_COLL_VAT_NO"}});
        Panel().Open(database::dmQAV().dbQavWin, {.table = "QAVDB1_BUYSALE", .fixed = {{"BAN", ban}}});
    }
};

TEST(EntryForm, InAMainWindowTheKeysGoToTheActiveScreenAlone) {
    support::DatabaseSandbox sandbox;
    QMdiArea area;
    area.resize(1340, 640);
    support::ShowActive(area);
    const auto open = [&](const QString& ban) {
        area.addSubWindow(new SalesForm(ban))->showMaximized();
        QApplication::processEvents();
    };
    open("A");
    Type("1\n1\n100");
    open("B");
    Type("2\n1\n1234567\nab  13x0000001");
    Press(Qt::Key_F2);
    support::Snapshot(area, "entry_form");

    sandbox.prompter.Answer(platform::Button::Yes);
    Press(Qt::Key_F12);
    Type("0");
    Press(Qt::Key_F2);
    EXPECT_EQ(
        sandbox.Period().Texts(
            "SELECT BAN || ':' || SALE_AMT_N12 || ':' || CS_COLL_VAT_NO FROM QAVDB1_BUYSALE ORDER BY 1"),
        QStringList({"A:1000:", "B:1234567:AB  13X0000001"}));
}

// Qt leaves a window with no focus when the focused field goes out of sight or off and nothing follows it;
// in a main window of several screens the keys then go to the main window, which no screen serves. The screen
// takes the focus back, so that its function keys work without a click into a field first.
TEST(EntryForm, InAMainWindowAScreenLeftWithoutFocusTakesItBackForItsKeys) {
    support::DatabaseSandbox sandbox;
    QMainWindow window;
    auto* area = new QMdiArea;
    area->setViewMode(QMdiArea::TabbedView);
    window.setCentralWidget(area);
    window.resize(1340, 640);
    support::ShowActive(window);
    area->addSubWindow(new SalesForm("A"))->showMaximized();
    area->addSubWindow(new SalesForm("B"))->showMaximized();
    QApplication::processEvents();
    Type("1\n1\n100");
    const auto loseFocus = [] {
        QApplication::focusWidget()->clearFocus();
        QApplication::processEvents();
    };

    loseFocus();
    support::PressInWindow(window, Qt::Key_F2);
    EXPECT_EQ(sandbox.Period().Texts("SELECT BAN || ':' || SALE_AMT_N12 FROM QAVDB1_BUYSALE"),
              QStringList{"B:100"});

    loseFocus();
    sandbox.prompter.Answer(platform::Button::Yes);
    support::PressInWindow(window, Qt::Key_F12);
    ASSERT_EQ(area->subWindowList().size(), 1);
    EXPECT_EQ(area->subWindowList().front()->widget()->windowTitle(), "A");
}

TEST(EntryForm, AMenuKeyThatNoMenuAnswersTypesNothing) {
    support::DatabaseSandbox sandbox;
    SalesForm form("A");
    support::ShowActive(form);
    auto& number = support::Child<TRDXMaskEdit>(form, "CS_COLL_VAT_NO");
    number.setFocus();
    // As X11 sends it: the key still carries its letter.
    QTest::sendKeyEvent(QTest::Click, &number, Qt::Key_E, "e", Qt::AltModifier);
    Type("ab");
    EXPECT_TRUE(number.text().startsWith("AB")) << number.text().toStdString();
}

}  // namespace
}  // namespace widgets
