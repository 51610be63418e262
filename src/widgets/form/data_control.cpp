/*
 * Carries out what all entry controls share: moving a value between a database row and the widget,
 * checking it, and showing, enabling and focusing the control with its followers. Load passes the
 * column's text through OnResetData into SetText; Store passes Text through OnRewriteData back
 * into the row. Check and Changed look the kernel up from the widget at each use, so a control
 * without one still works and skips the kernel's part.
 */
#include "widgets/form/data_control.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>

#include "widgets/form/field_grid.h"
#include "widgets/form/kernel.h"
#include "widgets/form/warning_window.h"
#include "widgets/guard.h"

namespace widgets {
namespace {

constexpr QColor kHighlight(253, 202, 239);

/// The tab widget of which `page` is a page, or null.
QTabWidget* TabsOf(const QWidget& page) {
    // QTabWidget keeps its pages in an inner QStackedWidget, so the tab widget is the page's
    // grandparent, not its parent.
    const auto* stack = qobject_cast<QStackedWidget*>(page.parentWidget());
    return stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
}

}  // namespace

QString MakeFieldErrorText(const QString& caption, unsigned faults) {
    QStringList parts;
    for (const auto& [fault, text] : {std::pair{kEmptyField, "不可為空白"}, std::pair{kBadFormat, "格式錯誤"},
                                      std::pair{kDuplicateField, "已有重複"}}) {
        // Faults 5, which is kEmptyField | kDuplicateField, gives "不可為空白且已有重複".
        if ((faults & fault) != 0) {
            parts << text;
        }
    }
    return "【" + caption + "】" + parts.join("且") + "，請重新輸入！";
}

bool IsShownInForm(const QWidget& widget) {
    for (const QWidget* at = &widget; !at->isWindow() && !dynamic_cast<const TRDXKernel*>(at);
         at = at->parentWidget()) {
        const QTabWidget* tabs = TabsOf(*at);
        // Qt hides every page but the current one, so for a page only the visibility of its tab
        // counts. Elsewhere isHidden alone would not do: a child not shown yet is hidden too, and
        // the attribute tells a deliberate hide from that.
        if (tabs ? !tabs->isTabVisible(tabs->indexOf(at))
                 : at->isHidden() && at->testAttribute(Qt::WA_WState_ExplicitShowHide)) {
            return false;
        }
    }
    return true;
}

void RevealAndFocus(QWidget& widget) {
    // Goes on through all ancestors up to the window, so that each of several nested tab widgets
    // turns to the page that leads to the widget.
    for (QWidget* at = &widget; !at->isWindow(); at = at->parentWidget()) {
        if (QTabWidget* tabs = TabsOf(*at)) {
            tabs->setCurrentWidget(at);
        } else if (auto* area = qobject_cast<QScrollArea*>(at); area && area->isVisible()) {
            area->ensureWidgetVisible(&widget);
        }
    }
    // Without this, lists and check boxes show their focus only once the Tab key has been used.
    widget.window()->setAttribute(Qt::WA_KeyboardFocusChange);
    widget.setFocus(Qt::TabFocusReason);
    // An edit that had the focus already would keep its selection as it was.
    if (auto* edit = qobject_cast<QLineEdit*>(widget.focusProxy() ? widget.focusProxy() : &widget)) {
        edit->selectAll();
    }
}

DataControl* ControlOf(QWidget* widget) {
    for (; widget; widget = widget->parentWidget()) {
        if (auto* control = dynamic_cast<DataControl*>(widget)) {
            return control;
        }
    }
    return nullptr;
}

DataControl::DataControl(QWidget& widget, Field field) : widget_(widget), field_(std::move(field)) {
    field_.column = field_.column.toUpper();
    // Only an empty caption takes the label. kNoCaption is a blank, not empty, so it stays and the
    // field grid draws no caption for it.
    if (field_.caption.isEmpty()) {
        field_.caption = field_.label;
    }
    widget_.setObjectName(field_.name.isEmpty() ? field_.column : field_.name);
    widget_.setAccessibleName(field_.label);
}

void DataControl::SetShown(bool shown) {
    widget_.setVisible(shown);
    for (QWidget* follower : followers_) {
        follower->setVisible(shown);
    }
}

void DataControl::ShowOrClear(bool shown) {
    SetShown(shown);
    if (!shown) {
        Clear();
    }
}

void DataControl::KeepRoomWhenHidden() {
    // A copy, so that the control does not become one of its own followers.
    std::vector<QWidget*> parts = followers_;
    parts.push_back(&widget_);
    for (QWidget* part : parts) {
        QSizePolicy policy = part->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        part->setSizePolicy(policy);
    }
}

bool DataControl::IsShown() const {
    return IsShownInForm(widget_);
}

void DataControl::SetEnabled(bool enabled) {
    widget_.setEnabled(enabled);
    for (QWidget* follower : followers_) {
        follower->setEnabled(enabled);
    }
}

void DataControl::SetCaption(const QString& caption) {
    field_.caption = caption;
    if (auto* button = qobject_cast<QAbstractButton*>(&widget_)) {
        button->setText(caption);
    }
    for (QWidget* follower : followers_) {
        if (auto* label = dynamic_cast<TRDXCaption*>(follower)) {
            label->SetCaption(caption);
        }
    }
}

void DataControl::ReserveCaption(const QString& caption) {
    for (QWidget* follower : followers_) {
        if (auto* label = dynamic_cast<TRDXCaption*>(follower)) {
            label->ReserveRoomFor(caption);
        }
    }
}

void DataControl::SetHighlighted(bool highlighted) {
    // A fresh palette sets no colour of its own, so applying it also undoes an earlier highlight.
    // The highlight goes before the read-only look, which returns once it is taken off.
    QPalette palette;
    if (highlighted) {
        palette.setColor(QPalette::Base, kHighlight);
    } else if (field_.readOnly) {
        palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    }
    widget_.setPalette(palette);
}

void DataControl::Focus() {
    if (!widget_.isEnabled() || !IsShown()) {
        return;
    }
    RevealAndFocus(widget_);
    if (TRDXKernel* kernel = RDXKernel()) {
        kernel->FocusPlaced(*this);
    }
}

bool DataControl::Focused() const {
    // Asks the window, not the application, for its focus widget, so the answer holds while
    // another window, such as a message box, is active.
    return ControlOf(widget_.window()->focusWidget()) == this;
}

// The first failure ends the checks, so the field's own check can rely on the format having
// passed. It is `failed` that counts, not the message: a Refused() result stops here too, although
// its text is empty.
CheckResult DataControl::Check() {
    CheckResult result = CheckFormat();
    if (!result.failed && field_.check) {
        result = field_.check(Text());
    }
    const TRDXKernel* kernel = RDXKernel();
    if (!result.failed && kernel && kernel->ValidateFieldValue) {
        result = kernel->ValidateFieldValue(field_.column, Text());
    }
    return result;
}

TRDXKernel* DataControl::RDXKernel() const {
    return FindOwnerKernel(&widget_);
}

void DataControl::AddFollower(QWidget* follower) {
    followers_.push_back(follower);
}

void DataControl::Changed() {
    // Stands before the loading test, so a value set by the kernel takes an old warning away as
    // well.
    WithdrawWarning(widget_);
    const TRDXKernel* kernel = RDXKernel();
    if (OnChange && !(kernel && kernel->IsLoading())) {
        RunGuarded(OnChange);
    }
}

platform::SqlColumn DataControl::Column() const {
    TRDXKernel* kernel = RDXKernel();
    const platform::SqlColumn* column =
        kernel && kernel->Active() ? kernel->Rows().Column(field_.column) : nullptr;
    return column ? *column : platform::SqlColumn{};
}

// The smaller of the two limits, where 0 means none. For a column of size 10, a field's maxLength
// of 0 or 20 gives 10, and 6 stays 6; without a column size the field's value is used alone.
int DataControl::MaxLength() const {
    const int size = Column().size;
    return size > 0 && (field_.maxLength == 0 || size < field_.maxLength) ? size : field_.maxLength;
}

// A text of blanks alone counts as empty. The message names the label, not the caption, which may
// be blank.
QString DataControl::CheckRequired() const {
    return field_.required && Text().trimmed().isEmpty() ? MakeFieldErrorText(field_.label, kEmptyField)
                                                         : QString();
}

void DataControl::Load(const platform::SqlRow& row) {
    const QString text = row.Text(field_.column);
    SetText(OnResetData ? OnResetData(text) : text);
}

void DataControl::Store(platform::SqlRow& row) const {
    // When this fails, the row's column is left untouched, not emptied.
    if (field_.allowUpdate && HoldsValue()) {
        const QString text = OnRewriteData ? OnRewriteData(Text()) : Text();
        // The test for NULL looks at the rewritten text, so a hook that returns an empty text also
        // stores NULL where emptyIsNull is set.
        row.Set(field_.column, field_.emptyIsNull && text.isEmpty() ? platform::SqlValue() : text);
    }
}

}  // namespace widgets
