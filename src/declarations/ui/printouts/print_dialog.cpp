/*
 * Provides the common frame of the print dialogs and the choice of entry dates. A derived dialog
 * adds its rows in its constructor and does its work in Execute, which the 執行 button reaches
 * through ExecuteUnlessStopped. A cancelled read ends there and leaves the dialog open with its
 * choices intact.
 */
#include "declarations/ui/printouts/print_dialog.h"

#include <QLabel>
#include <QRegularExpression>

#include "common/exceptions.h"
#include "common/period.h"
#include "common/text.h"
#include "platform/freed_memory.h"
#include "widgets/guard.h"

namespace declarations {
namespace {

constexpr int kMinimumWidth = 460;

QLineEdit* DateEdit(const QString& name) {
    auto* edit = widgets::Named<QLineEdit>(name);
    edit->setInputMask("999年99月99日;_");
    edit->setText(common::GetRocToday());
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance("0000年000月000日"));
    return edit;
}

// The text still holds the characters of the mask: 112年03月05日 gives 1120305. A half-filled date
// gives fewer digits and is not rejected here, so callers have to check the length.
QString DigitsOf(const QLineEdit& edit) {
    static const QRegularExpression kNoDigit("[^0-9]");
    const QString digits = edit.text().remove(kNoDigit);
    return common::IsZeroOrBlank(digits) ? QString() : digits;
}

}  // namespace

PrintDialog::PrintDialog(const QString& caption)
    : Dialog(caption), execute_(AddButton("執行", "BitBtn1", [this] { ExecuteUnlessStopped(); })) {
    Body().addStrut(kMinimumWidth);
    execute_->setDefault(true);
    AddRejectButton("離開", "BitBtn2");
}

// Only a cancel ends here; other exceptions go on to the caller. Memory is returned after Execute
// has ended, since its rows and documents are destroyed only then.
void PrintDialog::ExecuteUnlessStopped() {
    try {
        Execute();
    } catch (const common::EQavCancel&) {
        // The user stopped reading a long list: back to the choices, as before "執行".
    }
    // A long list is a great many small pieces, which the heap would otherwise keep after the preview.
    platform::ReturnFreedMemory();
}

widgets::BanEdit* PrintDialog::AddBanEdit(const QString& name) {
    auto* edit = widgets::Named<widgets::BanEdit>(name);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("營業人統一編號"));
    row->addWidget(edit);
    row->addStretch();
    Body().addLayout(row);
    edit->setFocus();
    return edit;
}

widgets::RadioGroup* PrintDialog::AddChoices(const QString& name, const QString& title,
                                             const QStringList& choices, Qt::Orientation orientation) {
    auto* group = widgets::Named<widgets::RadioGroup>(name, title, choices, orientation);
    Body().addWidget(group);
    return group;
}

void PrintDialog::showEvent(QShowEvent* event) {
    // Done on showing and not in the constructor, because derived dialogs add their rows after
    // this class is constructed.
    TabInLayoutOrder();
    Dialog::showEvent(event);
}

EntryDateChoice::EntryDateChoice(const QString& title, const QString& allCaption)
    : RadioGroup(title, {allCaption, "資料登錄期間"}),
      from_(DateEdit("cdedStartDate")),
      to_(DateEdit("cdedEndDate")) {
    AddBeside(1, {from_, new QLabel("～"), to_});
    for (QLineEdit* edit : {from_, to_}) {
        // textEdited reports the user's typing but not setText, so only a date changed by hand
        // switches the choice to the range.
        widgets::On(edit, &QLineEdit::textEdited, [this] { SetIndex(1); });
    }
}

EntryDates EntryDateChoice::Dates() const {
    return IsRange() ? EntryDates{DigitsOf(*from_), DigitsOf(*to_)} : EntryDates();
}

}  // namespace declarations
