/*
 * Shows a button for each of the three returns, with a function key for each, and hands back the
 * kind that was picked. AddChoice ties button, key and kind together, and Ask runs the dialog and
 * reads the result.
 */
#include "declarations/ui/form_chooser.h"

#include <QShortcut>

#include "common/work_period.h"
#include "declarations/ui/return_pages.h"
#include "widgets/guard.h"
#include "widgets/look.h"

namespace declarations {
namespace {

constexpr QSize kChoiceSize(420, 64);

QString NoteText() {
    QString text =
        "欄位顯示紅色時，表示此欄位登入之資料\"可能有誤\"\n，請檢查欄位之間的相關性是否符合各項公式運算。";
    // The work period is a three-digit year followed by the month, so 11312 adds the reminder and
    // 11310 does not.
    if (common::gWorkPeriod.endsWith("12")) {
        text +=
            "\n\n提醒:\n"
            "除有特殊規定當年度免辦調整，俟次年度最後一期\n"
            "再一併調整外，兼營營業人或當年度有取得國內外\n"
            "股利收入之營業人，於年度最後一期應依「兼營營\n"
            "業人營業稅額計算辦法」按當年度不得扣抵比例計\n"
            "算調整稅額。";
    }
    return text;
}

}  // namespace

TWS131::TWS131() : Dialog("營業人銷售額與稅額申報書") {
    AddChoice(rules::FormKind::Form401, Qt::Key_F1);
    AddChoice(rules::FormKind::Form403, Qt::Key_F3);
    AddChoice(rules::FormKind::Form404, Qt::Key_F4);
    Body().addWidget(widgets::PlainLabel("401 [F1]     403 [F3]     404 [F4]", widgets::kHintGrey), 0,
                     Qt::AlignHCenter);
    QLabel* note = widgets::PlainLabel(NoteText(), widgets::kNavy);
    note->setObjectName("Memo1");
    Body().addWidget(note, 0, Qt::AlignHCenter);
    AddRejectButton("離開");
    TabInLayoutOrder();
}

void TWS131::AddChoice(rules::FormKind kind, Qt::Key key) {
    const QString name = rules::GetDeclFormName(kind);
    auto* button = widgets::Named<QPushButton>(
        "Button_" + name, QString("【%1】營業人銷售額與稅額申報書\n(%2)").arg(name, UsersOf(kind)));
    button->setMinimumSize(kChoiceSize);
    // Without this, Enter could press a choice that merely has the focus, as Qt makes dialog
    // buttons auto-default.
    button->setAutoDefault(false);
    // The key clicks the button instead of setting the choice itself, so both ways run the one
    // handler below.
    widgets::On(new QShortcut(key, this), &QShortcut::activated, [button] { button->click(); });
    widgets::OnClick(button, [this, kind] {
        // Must be set before accept(), since Ask reads it as soon as the dialog has closed.
        chosen_ = kind;
        accept();
    });
    Body().addWidget(button);
}

std::optional<rules::FormKind> TWS131::Ask() {
    return ShowModal() ? chosen_ : std::nullopt;
}

}  // namespace declarations
