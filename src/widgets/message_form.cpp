/*
 * Builds a message box from a platform::Message and returns the button that the user pressed. The
 * constructor lays out the icon and text first and then the buttons, and fixes the window to the
 * size these need. Each button stores its own value in answer_ and accepts the dialog, which ends
 * the exec() in Ask. The two tables are indexed by the numeric values of the platform enums, so
 * they must change together with those.
 */
#include "widgets/message_form.h"

#include <QApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <array>

#include "widgets/look.h"

namespace widgets {
namespace {

using platform::Button;
using platform::MessageKind;

struct ButtonText {
    const char* name;
    const char* caption;
};

/// In the order of platform::Button.
constexpr auto kButtons = std::to_array<ButtonText>({
    {"Yes", "是"},
    {"No", "否"},
    {"OK", "確認"},
    {"Cancel", "取消"},
    {"Abort", "放棄"},
    {"Retry", "重試"},
    {"Ignore", "忽略"},
    {"All", "全部"},
    {"NoToAll", "全部取消"},
    {"YesToAll", "全部確認"},
    {"Help", "輔助"},
    {"Close", "關閉"},
});

struct KindLook {
    const char* word;
    const char* sign;
    // Six digits of RGB are enough, since QColor ignores the alpha part of a QRgb that it is made
    // from.
    QRgb color;
};

/// In the order of platform::MessageKind; the custom kind has neither word nor icon.
constexpr auto kKinds = std::to_array<KindLook>({
    {"警告", "!", 0xE68A00},
    {"錯誤", "×", 0xC62828},
    {"提醒", "i", 0x1E6FC0},
    {"確認", "?", 0x1E6FC0},
});

constexpr int kIconPixels = 40;
constexpr int kMinimumTextWidth = 200;

QString CaptionOf(const platform::Message& message) {
    if (!message.caption.isEmpty()) {
        return message.caption;
    }
    const QString title = QApplication::applicationName();
    // Custom must be caught before the lookup, because kKinds has no row for it and at() would
    // throw.
    return message.kind == MessageKind::Custom ? title
                                               : title + "-" + kKinds.at(static_cast<int>(message.kind)).word;
}

/// Some texts call a button by its English name ("請按「Cancel」"); the button then shows that name too.
QString CaptionOf(const ButtonText& button, const QString& messageText) {
    // Matches the name only between an opening mark or 選 and a closing mark or 鍵, in either case
    // of letters. With "請按「Cancel」" the button reads "取消 (Cancel)", while a name elsewhere in the
    // text changes nothing.
    const QRegularExpression mention(QString("[「〔[選]%1[」〕\\](鍵]").arg(button.name),
                                     QRegularExpression::CaseInsensitiveOption);
    return messageText.contains(mention) ? QString("%1 (%2)").arg(button.caption, button.name)
                                         : button.caption;
}

QLabel* IconOf(const KindLook& kind) {
    auto* icon = new QLabel(kind.sign);
    icon->setFixedSize(kIconPixels, kIconPixels);
    icon->setAlignment(Qt::AlignCenter);
    // Half of the 40 pixels as corner radius turns the square label into a disc.
    icon->setStyleSheet(
        QString("background: %1; border-radius: %2px; color: white; font: bold 26px 'DejaVu Sans'")
            .arg(QColor(kind.color).name())
            .arg(kIconPixels / 2));
    return icon;
}

/// The label, sized to wrap at half the screen; a text too long for the screen scrolls.
QWidget* FitToScreen(QLabel* label, const QSize& screen) {
    const int natural = label->sizeHint().width();
    // On a screen 1920 wide the limit is 960: a text of 700 keeps its width on unwrapped lines,
    // one of 1500 is wrapped at 960, and one of 120 gets the minimum of 200.
    const int width = std::max(kMinimumTextWidth, std::min(natural, screen.width() / 2));
    label->setWordWrap(natural > width);
    label->setFixedWidth(width);
    const int tallest = screen.height() * 2 / 3;
    if (label->heightForWidth(width) <= tallest) {
        return label;
    }
    auto* scroller = new QScrollArea;
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidget(label);
    // The scroll bar's width is added so that the bar stands beside the text and does not cover
    // its right edge.
    scroller->setFixedSize(width + label->style()->pixelMetric(QStyle::PM_ScrollBarExtent), tallest);
    return scroller;
}

/// The button that Enter presses at first: a question that destroys data offers its refusal. Where No is
/// a choice of its own beside Cancel, such as adding to stored rows, Cancel is the one that changes nothing.
Button FocusedButton(const std::vector<Button>& sorted, bool destructive) {
    constexpr std::array kRefusals = {Button::Cancel, Button::No, Button::NoToAll, Button::Abort};
    // With Yes, No and Cancel this picks Cancel, with Yes and No it picks No. A destructive
    // message that has no refusal among its buttons falls through to the first button, as a
    // harmless one does.
    if (destructive) {
        for (const Button refusal : kRefusals) {
            if (std::ranges::find(sorted, refusal) != sorted.end()) {
                return refusal;
            }
        }
    }
    return sorted.empty() ? Button::OK : sorted.front();
}

}  // namespace

TMessageForm::TMessageForm(const platform::Message& message) : Dialog(CaptionOf(message)) {
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    AddText(message);
    AddButtons(message);
    // Keeps the window at the size its contents ask for, so the user cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TMessageForm::AddText(const platform::Message& message) {
    auto* row = new QHBoxLayout;
    if (message.kind != MessageKind::Custom) {
        row->addWidget(IconOf(kKinds.at(static_cast<int>(message.kind))), 0, Qt::AlignTop);
    }
    QLabel* text = PlainLabel(message.text, message.color.isEmpty() ? kNavy : QColor(message.color));
    text->setObjectName("MessageBak");
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(FitToScreen(text, screen()->availableSize()));
    Body().addLayout(row);
}

void TMessageForm::AddButtons(const platform::Message& message) {
    std::vector<Button> buttons = message.buttons;
    // The enum order decides how the buttons are laid out, whatever order the caller listed them
    // in, and FocusedButton takes the first of them as its default.
    std::sort(buttons.begin(), buttons.end());
    const Button focused = FocusedButton(buttons, message.destructive);
    qsizetype index = 0;
    for (const Button button : buttons) {
        const ButtonText& text = kButtons.at(static_cast<int>(button));
        // Custom captions are matched by position in the sorted order, not in the caller's. Past
        // the end of the list value() gives an empty string, which selects the standard caption.
        const QString caption = message.buttonCaptions.value(index++);
        QPushButton* control =
            AddButton(caption.isEmpty() ? CaptionOf(text, message.text) : caption, text.name, [this, button] {
                answer_ = button;
                accept();
            });
        control->setAutoDefault(true);  // shows which button Enter would press
        control->setCursor(Qt::PointingHandCursor);
        if (button == focused) {
            control->setFocus();
        }
    }
    ButtonRow().addStretch();
}

// Returns answer_ and not the result of exec(), which tells accepted from rejected but not which
// button was pressed.
Button TMessageForm::Ask() {
    QApplication::beep();
    exec();
    return answer_;
}

}  // namespace widgets
