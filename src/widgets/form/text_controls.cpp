#include "widgets/form/text_controls.h"

#include <QFocusEvent>
#include <QPainter>
#include <QStyleOptionFrame>

#include "common/text.h"

namespace widgets {
namespace {

using ColumnType = platform::SqlColumn::Type;

constexpr QChar kOpenPosition = u'_';
constexpr int kEditPadding = 14;
constexpr int kTextMargin = 3;
/// An edit for a longer text fills its cell instead.
constexpr int kLongestFixedEdit = 20;
constexpr int kShortestStretchedEdit = 10;
constexpr int kMemoLines = 3;
constexpr int kDigitsPerGroup = 3;

void MakeReadOnly(QLineEdit& edit, DataControl& control) {
    edit.setReadOnly(true);
    edit.setFocusPolicy(Qt::ClickFocus);
    control.SetHighlighted(false);
}

/// Every position is optional for Qt: whether a value is complete is for the screen's checks to say.
QString ToInputMask(const QString& mask) {
    static const QHash<QChar, QString> kPositions{{u'0', "0"}, {u'9', "0"}, {u'L', "a"}, {u'A', "n"},
                                                  {u'C', "x"}, {u'>', ">"}, {u'!', ""}};
    QString inputMask;
    for (const QChar c : mask.section(u';', 0, 0)) {
        inputMask += kPositions.value(c, QString(u'\\') + c);
    }
    return inputMask + u';' + kOpenPosition;
}

}  // namespace

bool RestrainedInput::Set(QLineEdit& edit, const QString& text) {
    const QSignalBlocker quiet(edit);
    edit.setText(text);
    edit.setCursorPosition(0);
    if (edit.hasFocus()) {
        edit.selectAll();
    }
    return std::exchange(accepted_, text) != text;
}

bool RestrainedInput::Settle(QLineEdit& edit, const TextFilter& filter, int maxLength) {
    const QString typed = edit.text();
    QString before = filter.Apply(QStringView(typed).left(edit.cursorPosition()));
    const QString after = filter.Apply(QStringView(typed).mid(edit.cursorPosition()));

    // What does not fit is taken from what was just entered. A stored text that is too long can still be
    // shortened.
    const qsizetype room = std::max<qsizetype>(maxLength, accepted_.size()) - after.size();
    if (maxLength > 0 && before.size() > room) {
        before.truncate(std::max<qsizetype>(room, 0));
        if (!before.isEmpty() && before.back().isHighSurrogate()) {
            before.chop(1);
        }
    }
    const QString text = before + after;
    // A refused key must not wipe out the value that it was typed over.
    if (text.isEmpty() && !accepted_.contains(typed)) {
        return Set(edit, QString(accepted_));
    }
    if (text != typed) {
        const QSignalBlocker quiet(edit);
        edit.setText(text);
        edit.setCursorPosition(before.size());
    }
    return std::exchange(accepted_, text) != text;
}

void SetWidthInDigits(QLineEdit& edit, int digits) {
    edit.setFixedWidth(edit.fontMetrics().horizontalAdvance(QString(digits + 1, u'0')) + kEditPadding);
}

QString WithThousands(const QString& number, int decimals) {
    static const QLocale kLocale(QLocale::English);
    if (const std::optional<int64_t> whole = common::TryToInt(number); whole && decimals <= 0) {
        return kLocale.toString(static_cast<qlonglong>(*whole));
    }
    bool isNumber = false;
    const double value = number.toDouble(&isNumber);
    return isNumber ? kLocale.toString(value, 'f', std::max(decimals, 0)) : number;
}

TRDXEdit::TRDXEdit(Field field, QWidget* parent) : QLineEdit(parent), DataControl(*this, std::move(field)) {
    if (Spec().readOnly) {
        MakeReadOnly(*this, *this);
    }
    TRDXEdit::ColumnChanged();
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (input_.Settle(*this, Filter(), MaxLength())) {
            Changed();
        }
    });
}

void TRDXEdit::SetText(const QString& text) {
    if (input_.Set(*this, text)) {
        Changed();
    }
}

QString TRDXEdit::ShownText() const {
    return Spec().money ? WithThousands(text(), Spec().decimals) : text();
}

TextFilter TRDXEdit::Filter() const {
    if (Spec().filter) {
        return *Spec().filter;
    }
    const ColumnType type = Column().type;
    if (type == ColumnType::Real) {
        return kDecimal;
    }
    return type == ColumnType::Integer || Spec().money ? kSignedDigits : TextFilter{};
}

QString TRDXEdit::CheckFormat() const {
    if (QString empty = CheckRequired(); !empty.isEmpty()) {
        return empty;
    }
    bool fits = true;
    if (!text().isEmpty() && Column().type == ColumnType::Integer) {
        fits = common::TryToInt(text()).has_value();
    } else if (!text().isEmpty() && Column().type == ColumnType::Real) {
        text().toDouble(&fits);
    }
    fits = fits &&
           (Spec().checkMask.isEmpty() || MatchesCheckMask(text(), Spec().checkMask, Filter().ValidSymbols));
    return fits ? QString() : MakeFieldErrorText(Spec().label, kBadFormat);
}

QString TRDXEdit::QueryValue() const {
    // Screens fill empty amounts with 0, which must not narrow a query.
    const bool numeric = Column().type == ColumnType::Integer || Column().type == ColumnType::Real;
    return numeric && Integer() == 0 ? QString() : text();
}

void TRDXEdit::ColumnChanged() {
    const ColumnType type = Column().type;
    if (Spec().money || type == ColumnType::Integer || type == ColumnType::Real) {
        setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    const TextFilter filter = Filter();
    const bool narrow = filter.UseBig5Type == TRDXUseBig5Type::cubNo;
    // Without an input method in the way, digits and codes can be typed while it is in Chinese mode.
    setAttribute(Qt::WA_InputMethodEnabled, !narrow);

    int digits = MaxLength();
    if (Spec().money) {
        digits += digits / kDigitsPerGroup / 2;  // A separator is half as wide as a digit.
    } else if (!narrow) {
        digits *= 2;
    } else if ((filter.ValidTextType & ceftUpperCase) != 0) {
        digits += 1 + digits / 4;
    }
    if (Spec().width > 0 || (digits > 0 && digits <= kLongestFixedEdit)) {
        SetWidthInDigits(*this, Spec().width > 0 ? Spec().width : digits);
    } else {
        SetWidthInDigits(*this, kShortestStretchedEdit);
        setMaximumWidth(QWIDGETSIZE_MAX);
    }
}

void TRDXEdit::paintEvent(QPaintEvent* event) {
    if (!Spec().money || hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame frame;
    initStyleOption(&frame);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &painter, this);
    const QRect inside = style()->subElementRect(QStyle::SE_LineEditContents, &frame, this);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(inside.adjusted(kTextMargin, 0, -kTextMargin, 0), static_cast<int>(alignment()),
                     ShownText());
}

TRDXMaskEdit::TRDXMaskEdit(Field field, QWidget* parent)
    : QLineEdit(parent), DataControl(*this, std::move(field)) {
    setInputMask(ToInputMask(Spec().mask));
    blankDisplay_ = displayText();
    setAttribute(Qt::WA_InputMethodEnabled, false);
    if (Spec().readOnly) {
        MakeReadOnly(*this, *this);
    }
    const QString widest =
        QString(blankDisplay_).replace(kOpenPosition, Spec().mask.contains(u'>') ? u'N' : u'0');
    SetWidthInDigits(
        *this, Spec().width > 0
                   ? Spec().width
                   : fontMetrics().horizontalAdvance(widest) / fontMetrics().horizontalAdvance(u'0') + 1);
    connect(this, &QLineEdit::textChanged, this, [this] { Changed(); });
}

QString TRDXMaskEdit::Text() const {
    const QString shown = displayText();
    QString value;
    for (qsizetype i = 0; i < std::min(shown.size(), blankDisplay_.size()); ++i) {
        if (blankDisplay_[i] == kOpenPosition) {
            value += shown[i] == kOpenPosition ? u' ' : shown[i];
        }
    }
    return common::TrimRight(value).toString();
}

void TRDXMaskEdit::SetText(const QString& text) {
    QString shown = blankDisplay_;
    qsizetype next = 0;
    for (QChar& position : shown) {
        if (position == kOpenPosition && next < text.size()) {
            const QChar c = text[next++];
            position = c == u' ' ? kOpenPosition : c;
        }
    }
    if (shown != displayText()) {
        setText(shown);
    }
    setCursorPosition(0);
}

void TRDXMaskEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) {
        selectAll();
    }
}

void TRDXMaskEdit::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    if (Text().isEmpty()) {
        setCursorPosition(0);
    }
}

TRDXMemo::TRDXMemo(Field field, QWidget* parent)
    : QPlainTextEdit(parent), DataControl(*this, std::move(field)) {
    setTabChangesFocus(true);
    setReadOnly(Spec().readOnly);
    setFixedHeight(fontMetrics().lineSpacing() * kMemoLines + kEditPadding);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        DropOverflow();
        Changed();
    });
}

void TRDXMemo::SetText(const QString& text) {
    acceptedLength_ = text.size();
    setPlainText(text);
}

/// As in a line edit, what does not fit is taken from what was just entered.
void TRDXMemo::DropOverflow() {
    const qsizetype room = std::max<qsizetype>(MaxLength(), acceptedLength_);
    if (const qsizetype excess = Text().size() - room; MaxLength() > 0 && excess > 0) {
        const QSignalBlocker quiet(this);
        QTextCursor cursor = textCursor();
        const qsizetype keptUpTo = cursor.position() - excess;
        while (!cursor.atStart() && cursor.position() > keptUpTo) {
            cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
        }
        cursor.removeSelectedText();
    }
    acceptedLength_ = Text().size();
}

QString TRDXMemo::CheckFormat() const {
    const bool tooLong = MaxLength() > 0 && Text().size() > MaxLength();
    return tooLong ? MakeFieldErrorText(Spec().label, kBadFormat) : CheckRequired();
}

TRDXLabel::TRDXLabel(Field field, QWidget* parent) : QLabel(parent), DataControl(*this, std::move(field)) {
    setTextFormat(Qt::PlainText);
}

}  // namespace widgets
