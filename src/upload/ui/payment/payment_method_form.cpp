/*
 * Shows how the businesses of a period pay their tax and records one method for those that are
 * marked. Fill reads the list into businesses_ and rebuilds the grid from it, so a grid row number
 * is also the index into that list. A click, the space bar or a typed number ends in Toggle, which
 * in single mode also loads the row's method into the editor. Update checks the editor, collects
 * the marked rows, saves, logs the outcome and calls Fill again, which drops the marks. The
 * constructor builds the controls first, because Fill and ApplyMode read and change them.
 */
#include "upload/ui/payment/payment_method_form.h"

#include <QKeyEvent>
#include <QRadioButton>

#include "common/identity.h"
#include "common/settings_files.h"
#include "common/work_period.h"
#include "platform/prompter.h"
#include "widgets/dir_dialog.h"
#include "widgets/form/code_lists.h"
#include "widgets/guard.h"
#include "widgets/help.h"
#include "widgets/look.h"

namespace upload {
namespace {

constexpr QSize kWindowSize(1180, 680);
constexpr char kMark[] = "   V";
constexpr char kNoBusiness[] = "請先建立營業人基本資料";

widgets::HelpTopic Help() {
    return {"PayMode", "繳稅方式登錄畫面說明檔"};
}

// The order must match the 16 fields that RowsOf puts into a row. A column added or moved here has
// to be added or moved there too.
QStringList Headers() {
    return {"勾選",        "統一編號",     "稅籍編號",         "營利事業單位名稱", "所在縣市",
            "所屬年月",    "繳稅方式",     "繳款日期",         "金融機構名稱",     "總行代號",
            "分行代號",    "公庫所在縣市", "代收稅款機構類別", "資料異動時間",     "繳款書註記",
            "分繳展期註記"};
}

QList<QStringList> RowsOf(const std::vector<ListedPayment>& businesses) {
    // The code lists are fetched once, before the loop, and serve for the names in all the rows.
    const std::vector<widgets::CodeEntry> counties = widgets::CodesOfKind("CT");
    const std::vector<widgets::CodeEntry> kinds = widgets::CodesOfKind("BK");
    QList<QStringList> rows;
    for (const ListedPayment& business : businesses) {
        const PaymentMethod& method = business.method;
        // The first field starts empty because IsMarked takes any text in column 0 for a mark.
        rows << QStringList{"",
                            business.ban,
                            business.losn,
                            business.name,
                            widgets::NameOfCode(counties, business.HSN_CD),
                            common::gWorkPeriod,
                            InfoOf(method.way).name,
                            method.date,
                            business.bankName,
                            method.bank.headBank,
                            method.bank.branch,
                            widgets::NameOfCode(counties, method.bank.county),
                            widgets::NameOfCode(kinds, method.bank.kind),
                            business.UPD_DATE,
                            business.BILL_MK,
                            method.instalments ? "Y" : "N"};
    }
    return rows;
}

/// The folder that the other steps of this period work in.
QString WorkFolder() {
    // Any stored value other than 9 leads to the default path.
    constexpr int kOwnFolderChosen = 9;
    return common::ReadOwnerPathInt(common::gPathSelectedKey) == kOwnFolderChosen
               ? common::ReadOwnerPath(common::kUpLoadPathIndex)
               : common::gDefaultPath;
}

}  // namespace

TfrmQAVWS310::TfrmQAVWS310()
    : Dialog("繳稅方式登錄"),
      mode_(new widgets::RadioGroup("選擇統一編號", {"單選", "多選"})),
      ban_(new widgets::TRDXEdit(
          {.name = "edBan", .maxLength = common::kBanLength, .filter = widgets::kDigits})),
      sorting_(new widgets::RadioGroup("排序方式", {"依統一編號遞增排序", "依繳稅方式排序"})),
      sgShowDetail_(NewRowGrid("sgShowDetail", Headers())) {
    Body().addLayout(MakeHeading());
    Body().addLayout(MakeSelectionRow());
    Body().addLayout(MakeFolderRow());
    Body().addWidget(sgShowDetail_, 1);
    Body().addLayout(MakeEditorRow());
    AddButton("填表說明", "btnHelp", [] { widgets::ShowHelp(Help()); })->setToolTip("顯示填表說明");
    SplitButtonRow();
    update_ = AddButton("更 新", "btnUpdate", [this] { Update(); });
    AddRejectButton("離 開");
    resize(kWindowSize);
    TabInLayoutOrder();

    // Key presses go to the focused grid before the dialog could see them, so the space bar has to
    // be caught by a filter.
    sgShowDetail_->installEventFilter(this);
    connect(sgShowDetail_, &QTableWidget::cellClicked, this,
            [this](int row) { widgets::RunGuarded([&] { Toggle(row); }); });
    widgets::CheckHelp(Help());
    // The rows must exist before ApplyMode clears their marks. ApplyMode comes last so that the
    // focus ends where the mode wants it.
    Fill();
    ApplyMode();
}

QLayout* TfrmQAVWS310::MakeHeading() const {
    const QString& period = common::gWorkPeriod;
    auto* row = new QHBoxLayout;
    row->addWidget(widgets::HeadingLabel("請選擇欲修改繳稅方式之營利事業單位(預設為網際網路繳稅)"), 1);
    // The last two characters are the month and whatever precedes them is the year, so "11304" is
    // shown as year 113, month 04.
    row->addWidget(new QLabel(QString("資料所屬年月：%1年%2月").arg(period.chopped(2), period.right(2))));
    return row;
}

QLayout* TfrmQAVWS310::MakeSelectionRow() {
    widgets::SetTextColor(*hint_, widgets::kHintGrey);
    mode_->AddBeside(0, {new QLabel("統一編號："), ban_, hint_});
    mode_->AddBeside(1, {markAll_, markNone_});
    mode_->onChanged = [this] { ApplyMode(); };
    // This also runs when code changes the text, not just when the user types, so Clear and
    // SetText on the box can lead into SelectTypedBan.
    widgets::On(ban_, &QLineEdit::textChanged, [this] { SelectTypedBan(); });
    for (QPushButton* button : {markAll_, markNone_}) {
        // Without this a QDialog may let Enter press the button, whereas Enter is meant to walk
        // through the fields.
        button->setAutoDefault(false);
        widgets::OnClick(button, [this, button] { MarkAll(button == markAll_); });
    }
    sorting_->onChanged = [this] { Fill(); };
    auto* row = new QHBoxLayout;
    row->addWidget(mode_, 1);
    row->addWidget(sorting_);
    return row;
}

QLayout* TfrmQAVWS310::MakeFolderRow() {
    folder_->setText(WorkFolder());
    folder_->setReadOnly(true);
    // The path is read-only and changes through Browse alone. A click can still focus it to copy
    // the text, but Tab passes it by.
    folder_->setFocusPolicy(Qt::ClickFocus);
    auto* browse = widgets::Named<QPushButton>("btnBrowse", "瀏覽");
    browse->setAutoDefault(false);
    widgets::OnClick(browse, [this] { Browse(); });
    widgets::On(folderOnly_, &QCheckBox::toggled, [this] { Fill(); });
    auto* row = new QHBoxLayout;
    row->addWidget(folderOnly_);
    row->addWidget(folder_, 1);
    row->addWidget(browse);
    return row;
}

QLayout* TfrmQAVWS310::MakeEditorRow() {
    mmLog_->setReadOnly(true);
    mmLog_->setFocusPolicy(Qt::ClickFocus);
    mmLog_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    auto* record = new QGroupBox("更新記錄");
    (new QVBoxLayout(record))->addWidget(mmLog_);
    auto* row = new QHBoxLayout;
    row->addWidget(editor_);
    row->addWidget(record, 1);
    return row;
}

/// The walk that Enter takes from the focused control.
QList<QWidget*> TfrmQAVWS310::EnterChain() const {
    const QList<QWidget*> fields = editor_->EnterChain();
    // From the number box the walk skips the editor's first control, the choice of way, and goes
    // on to the fields behind it.
    if (ban_->hasFocus()) {
        return QList<QWidget*>{ban_} + fields.mid(1) + QList<QWidget*>{update_};
    }
    if (markAll_->hasFocus()) {
        return {markAll_, markNone_};
    }
    // With the focus on either mode button, the walk leads over both of them to the first control
    // of the editor.
    if (mode_->isAncestorOf(focusWidget()) && qobject_cast<QRadioButton*>(focusWidget())) {
        const QList<QRadioButton*> modes = mode_->findChildren<QRadioButton*>();
        return {modes.front(), modes.back(), fields.front()};
    }
    // The button that marks all rows joins the walk only after the editor's last field, so that a
    // filled-in method leads on to the marking.
    return fields +
           (fields.back()->hasFocus() ? QList<QWidget*>{markAll_, update_} : QList<QWidget*>{update_});
}

void TfrmQAVWS310::keyPressEvent(QKeyEvent* event) {
    // Enter reaches the base class only when the walk has nowhere to go. Other keys go there
    // directly.
    if (!widgets::IsEnterKey(*event) || !FocusNextOf(EnterChain())) {
        Dialog::keyPressEvent(event);
    }
}

/// The space bar does for the keyboard what a click does.
bool TfrmQAVWS310::eventFilter(QObject* watched, QEvent* event) {
    // currentRow is -1 while no cell is current, and the key then keeps its usual meaning.
    // Returning true stops the grid from handling the space bar as well.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space &&
        sgShowDetail_->currentRow() >= 0) {
        widgets::RunGuarded([this] { Toggle(sgShowDetail_->currentRow()); });
        return true;
    }
    return Dialog::eventFilter(watched, event);
}

void TfrmQAVWS310::ApplyMode() {
    ban_->Clear();
    // Clearing the box is not enough to drop the marks: in multiple mode it is already empty, so
    // no change of text is signalled and SelectTypedBan does not run.
    MarkAll(false);
    editor_->Load({});
    ban_->setEnabled(IsSingle());
    markAll_->setEnabled(!IsSingle());
    markNone_->setEnabled(!IsSingle());
    hint_->setText(IsSingle() ? "可自行輸入或使用下方勾選功能" : "請使用下方勾選功能");
    if (IsSingle()) {
        ban_->setFocus();
    } else {
        editor_->FocusWays();
    }
}

void TfrmQAVWS310::Browse() {
    widgets::TDirDialog dialog{.Directory =
                                   folder_->text().isEmpty() ? common::gDefaultPath : folder_->text()};
    if (dialog.Execute()) {
        folder_->setText(dialog.Directory);
        Fill();
    }
}

/// The marks go with the old rows, and so does what was loaded from one of them.
void TfrmQAVWS310::Fill() {
    businesses_ =
        ListPaymentMethods(sorting_->Index() == 0 ? PaymentSorting::ByBan : PaymentSorting::UnpaidFirst);
    // Taken before the folder filter. An empty list disables the grid and brings the message,
    // while a filter that removes all rows just leaves the grid empty.
    const bool none = businesses_.empty();
    if (folderOnly_->isChecked()) {
        KeepThoseInFolder(businesses_, folder_->text());
    }
    // Grid and businesses_ must be replaced together and in the same order, since Toggle and
    // Update use the row number to look up the business.
    FillGrid(*sgShowDetail_, RowsOf(businesses_));
    sgShowDetail_->setEnabled(!none);
    ban_->Clear();
    editor_->Load({});
    if (none) {
        platform::ShowMessage(kNoBusiness);
    }
}

// The text in column 0 is the only record of a mark. The cell must have an item, because
// QTableWidget::item returns null for one that was never filled.
bool TfrmQAVWS310::IsMarked(int row) const {
    return !sgShowDetail_->item(row, 0)->text().isEmpty();
}

void TfrmQAVWS310::Mark(int row, bool marked) {
    sgShowDetail_->item(row, 0)->setText(marked ? kMark : "");
}

void TfrmQAVWS310::MarkAll(bool marked) {
    for (int row = 0; row < sgShowDetail_->rowCount(); ++row) {
        Mark(row, marked);
    }
}

void TfrmQAVWS310::Toggle(int row) {
    // Read before anything is cleared, since MarkAll would make a marked row look unmarked and a
    // second click could then never remove the mark.
    const bool marked = !IsMarked(row);
    if (IsSingle()) {
        MarkAll(false);
        // Removing the mark puts the editor back to a default method and empties the number box.
        editor_->Load(marked ? businesses_.at(row).method : PaymentMethod());
        ban_->SetText(marked ? businesses_.at(row).ban : QString());
    }
    // The mark is set last because a change of the number box can run SelectTypedBan, which clears
    // all marks. In multiple mode this is the only step, and the editor keeps what the user
    // entered.
    Mark(row, marked);
}

void TfrmQAVWS310::SelectTypedBan() {
    // A mark that the box no longer names must not be updated by mistake.
    MarkAll(false);
    const QString ban = ban_->Text();
    // Nothing is looked up or reported until the number has its full length, so the user is not
    // interrupted while typing.
    if (ban.size() < common::kBanLength) {
        return;
    }
    const auto found = std::ranges::find(businesses_, ban, &ListedPayment::ban);
    // The check of the number itself comes first, so a mistyped one is reported as wrong and not
    // as a business that is missing.
    if (!common::CheckBan(ban)) {
        platform::ShowMessage("統一編號邏輯檢查有誤");
    } else if (found == businesses_.end()) {
        platform::ShowMessage(kNoBusiness);
    } else {
        const int row = static_cast<int>(found - businesses_.begin());
        sgShowDetail_->setCurrentCell(row, 0);
        // All marks were cleared above, so this always sets the mark and never removes it.
        Toggle(row);
    }
}

void TfrmQAVWS310::Update() {
    // The editor is checked before the marks. A wrong field ends the update with the previous log
    // still on show.
    const std::optional<PaymentMethod> method = editor_->CheckedMethod();
    if (!method) {
        return;
    }
    mmLog_->clear();
    QStringList bans;
    for (int row = 0; row < sgShowDetail_->rowCount(); ++row) {
        if (IsMarked(row)) {
            bans << businesses_.at(row).ban;
        }
    }
    if (bans.isEmpty()) {
        platform::ShowMessage("請先選擇統一編號");
        return;
    }
    mmLog_->setPlainText(SavePaymentMethod(bans, *method).join('\n'));
    // Reading the list again shows the saved methods and clears marks and editor. The log is not
    // touched by Fill, so the outcome stays readable.
    Fill();
    if (IsSingle()) {
        ban_->setFocus();
    }
}

}  // namespace upload
