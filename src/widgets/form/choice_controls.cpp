/*
 * Turns the user's choices into the text of a field, and such text back into choices. Each control
 * takes its values from Spec() and reports through Changed(). In the code box the edit holds the
 * value and the list follows it: typed text passes through input_ and ResetCodeID, while an entry
 * picked in the list passes through TakeEntry into the edit. Where the list merely follows, its
 * signals are blocked, so that TakeEntry does not run in answer.
 */
#include "widgets/form/choice_controls.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QKeyEvent>

namespace widgets {
namespace {

constexpr int kMaxListedCodes = 20;
constexpr int kShortestListName = 5;
constexpr int kListPadding = 48;
constexpr int kShortestCode = 2;
constexpr QColor kListColor(0xFF, 0xFB, 0xD6);

}  // namespace

TRDXCheckBox::TRDXCheckBox(Field field, QWidget* parent)
    : QCheckBox(parent), DataControl(*this, std::move(field)) {
    setText(Spec().caption);
    setTristate(Spec().grayedValue.has_value());
    // Set before the signal is connected, so the initial state is not reported as a change.
    TRDXCheckBox::Clear();
    connect(this, &QCheckBox::stateChanged, this, [this] { Changed(); });
}

QString TRDXCheckBox::Text() const {
    if (checkState() == Qt::PartiallyChecked) {
        return Spec().grayedValue.value_or(QString());
    }
    return isChecked() ? Spec().checkedValue : Spec().uncheckedValue;
}

void TRDXCheckBox::SetText(const QString& text) {
    if (text == Spec().checkedValue) {
        setCheckState(Qt::Checked);
    } else if (text == Spec().uncheckedValue) {
        // Without a grayed value the optional is empty and equals no text, so unknown text falls
        // through to the default state.
        setCheckState(Qt::Unchecked);
    } else if (text == Spec().grayedValue) {
        setCheckState(Qt::PartiallyChecked);
    } else {
        Clear();
    }
}

void TRDXCheckBox::Clear() {
    setCheckState(Spec().defaultChecked ? Qt::Checked : Qt::Unchecked);
}

void TRDXCheckBox::nextCheckState() {
    // A click on a gray box ticks it. Qt's own cycle for a tristate box would also let the user
    // reach gray.
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

TRDXRadioButton::TRDXRadioButton(Field field, QWidget* parent)
    : QRadioButton(parent), DataControl(*this, std::move(field)) {
    setText(Spec().caption);
    // Qt's own exclusion would join the groups of one parent, and never lets a whole group be empty.
    setAutoExclusive(false);
    setChecked(Spec().defaultChecked);
    connect(this, &QRadioButton::toggled, this, [this](bool checked) {
        // Only the button being checked acts. Unchecking the others emits toggled(false), which
        // does nothing here, so a switch within the group is reported once.
        if (checked) {
            for (TRDXRadioButton* other : OthersOfGroup()) {
                other->setChecked(false);
            }
            Changed();
        }
    });
}

void TRDXRadioButton::SetText(const QString& text) {
    const auto standsForText = [&](const TRDXRadioButton* button) {
        return button->Spec().checkedValue == text;
    };
    // Each button decides for itself. With "M" and a default "F", the text "M" checks only the
    // first, while "X" matches neither and checks "F".
    setChecked(standsForText(this) ||
               (Spec().defaultChecked && std::ranges::none_of(OthersOfGroup(), standsForText)));
}

std::vector<TRDXRadioButton*> TRDXRadioButton::OthersOfGroup() const {
    std::vector<TRDXRadioButton*> others;
    for (QObject* sibling : parent() ? parent()->children() : QObjectList()) {
        // The class declares no Q_OBJECT, which qobject_cast would need.
        auto* button = dynamic_cast<TRDXRadioButton*>(sibling);
        if (button && button != this && button->Spec().column == Spec().column) {
            others.push_back(button);
        }
    }
    return others;
}

TRDXCodeComboBox::TRDXCodeComboBox(Field field, QWidget* parent)
    : QWidget(parent),
      DataControl(*this, std::move(field)),
      edit_(new QLineEdit(this)),
      list_(new QComboBox(this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins({});
    row->setSpacing(2);
    row->addWidget(edit_);
    row->addWidget(list_, 1);

    QPalette yellow;
    yellow.setColor(QPalette::Button, kListColor);
    list_->setPalette(yellow);
    list_->setStyleSheet("QComboBox { combobox-popup: 0; }");  // drops down, instead of covering the form
    list_->setMaxVisibleItems(kMaxListedCodes);
    list_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list_->setMinimumContentsLength(kShortestListName);
    // Unlike a combo box's usual policy, this one does not take the focus on a wheel turn, which
    // the wheel test in eventFilter depends on.
    list_->setFocusPolicy(Qt::StrongFocus);
    list_->setAccessibleName(Spec().label);
    edit_->setAccessibleName(Spec().label);
    if (Spec().readOnly) {
        edit_->setReadOnly(true);
        edit_->setFocusPolicy(Qt::NoFocus);
    }
    setFocusProxy(Spec().readOnly ? static_cast<QWidget*>(list_) : edit_);
    edit_->installEventFilter(this);
    list_->installEventFilter(this);
    SetCodes(Spec().codes);

    connect(edit_, &QLineEdit::textChanged, this, [this] {
        if (input_.Settle(*edit_, Spec().filter.value_or(TextFilter{}), MaxLength())) {
            // The list is matched first, so that whoever hears of the change finds Selected() in
            // step with the new text.
            ResetCodeID();
            Changed();
        }
    });
    connect(list_, &QComboBox::currentIndexChanged, this, [this](int index) { TakeEntry(index); });
}

void TRDXCodeComboBox::SetText(const QString& text) {
    const bool changed = input_.Set(*edit_, text);
    ResetCodeID();
    if (changed) {
        Changed();
    }
}

void TRDXCodeComboBox::SetCodes(std::vector<CodeEntry> codes) {
    // Copied before the codes are replaced, since Selected() points into the old ones. If two
    // entries share the code, ResetCodeID picks the first and SelectTag then returns to the one
    // with this tag.
    const QString tag = Selected() ? Selected()->tag : QString();
    const QSignalBlocker quiet(list_);
    Spec().codes = std::move(codes);
    list_->clear();
    int widest = 0;
    for (const CodeEntry& entry : Codes()) {
        list_->addItem(entry.name);
        widest = std::max(widest, fontMetrics().horizontalAdvance(entry.name));
    }
    list_->view()->setMinimumWidth(widest + kListPadding);
    list_->setCurrentIndex(-1);
    ResetCodeID();
    SelectTag(tag);
    TRDXCodeComboBox::ColumnChanged();
}

const CodeEntry* TRDXCodeComboBox::Selected() const {
    // List rows and codes run in parallel, so a row is an index into Codes(). The pointer is good
    // only until SetCodes replaces them.
    return list_->currentIndex() < 0 ? nullptr : &Codes()[list_->currentIndex()];
}

QString TRDXCodeComboBox::CodeName() const {
    return list_->currentText();
}

void TRDXCodeComboBox::SelectTag(const QString& tag) {
    const auto found = std::ranges::find_if(
        Codes(), [&](const CodeEntry& entry) { return entry.id == edit_->text() && entry.tag == tag; });
    if (found != Codes().end() && !(Selected() && Selected()->tag == tag)) {
        const QSignalBlocker quiet(list_);
        list_->setCurrentIndex(static_cast<int>(found - Codes().begin()));
    }
}

QString TRDXCodeComboBox::CheckFormat() const {
    // An empty code is not a wrong one; whether it is allowed is left to CheckRequired.
    if (!Text().isEmpty() && Spec().mustInCodes && !IDPass()) {
        return "【" + Spec().label + "】資料錯誤，請重新輸入！";
    }
    return CheckRequired();
}

void TRDXCodeComboBox::ColumnChanged() {
    // With MaxLength() 3 and the codes "A01" and "B123", digits goes from 3 to 4 and the edit gets
    // room for 5, unless the field sets a width.
    int digits = std::max(kShortestCode, MaxLength());
    bool wide = false;
    for (const CodeEntry& entry : Codes()) {
        digits = std::max(digits, static_cast<int>(entry.id.size()));
        // UTF-8 takes more bytes than the text has UTF-16 units only if some character is beyond
        // ASCII. Input methods are enabled just for such codes.
        wide = wide || entry.id.toUtf8().size() > entry.id.size();
    }
    edit_->setAttribute(Qt::WA_InputMethodEnabled, wide);
    SetWidthInDigits(*edit_, Spec().width > 0 ? Spec().width : digits + 1);
}

bool TRDXCodeComboBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? -1 : 1);
            return true;
        }
    }
    // Scrolling the form must not change the code that happens to lie under the pointer.
    if (watched == list_ && event->type() == QEvent::Wheel && !list_->hasFocus()) {
        // Returning true keeps the event from the list; leaving it ignored lets Qt offer it to the
        // parent, so the form can still scroll.
        event->ignore();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TRDXCodeComboBox::ResetCodeID() {
    // Keeps the present entry while its code still fits, as a later entry with the same code may
    // have been chosen on purpose. Otherwise the first match is taken, or none.
    if (Selected() && Selected()->id == edit_->text()) {
        return;
    }
    const auto found = std::ranges::find(Codes(), edit_->text(), &CodeEntry::id);
    const QSignalBlocker quiet(list_);
    list_->setCurrentIndex(found == Codes().end() ? -1 : static_cast<int>(found - Codes().begin()));
}

void TRDXCodeComboBox::TakeEntry(int index) {
    input_.Set(*edit_, index < 0 ? QString() : Codes()[index].id);
    Changed();
}

void TRDXCodeComboBox::Step(int direction) {
    // Also keeps std::clamp from getting an upper bound of -1, below its lower one.
    if (list_->count() == 0) {
        return;
    }
    // With nothing selected, the index is -1 and both directions lead to entry 0; at either end it
    // stays put. The signal is not blocked here, so TakeEntry writes the new code into the edit.
    list_->setCurrentIndex(std::clamp(list_->currentIndex() + direction, 0, list_->count() - 1));
    if (Focused()) {
        list_->showPopup();
    }
}

}  // namespace widgets
