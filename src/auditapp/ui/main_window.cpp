/*
 * Builds the main window from the table in Steps() and runs a step when its button is clicked.
 * AddButtons makes the buttons of one group and notes each with its step in buttons_, the list by
 * which RefreshAvailability switches them on or off. Run refreshes them again after a step, since
 * its outcome may change what is offered, and closing is refused while a step has the window
 * disabled.
 */
#include "auditapp/ui/main_window.h"

#include <QCloseEvent>
#include <QScreen>

#include "appbase/main_window_parts.h"
#include "auditapp/ui/contact_block.h"
#include "common/version_file.h"
#include "common/work_period.h"
#include "widgets/dialog.h"
#include "widgets/grad_button.h"
#include "widgets/guard.h"
#include "widgets/look.h"

namespace auditapp {
namespace {

using widgets::GradientLook;
using widgets::PlainLabel;

constexpr int kMargin = 24;
constexpr int kSpacing = 10;
constexpr QSize kButtonSize(330, 42);

GradientLook Look(QRgb hilite, QRgb shadow, QRgb begin, QRgb end) {
    return {.BeginColor = begin, .EndColor = end, .BtnHiliteClr = hilite, .BtnShadowClr = shadow};
}

QAbstractButton* StepButton(const QString& name, const QString& caption, ButtonGroup group) {
    if (group == ButtonGroup::Tracks) {
        auto* button = widgets::Named<QPushButton>(name, caption);
        button->setAutoDefault(true);  // outside a dialog a push button ignores Enter otherwise
        return button;
    }
    const GradientLook look = group == ButtonGroup::Batch ? Look(0x80FF80, 0x408080, 0x0FBB7A, 0x80FF00)
                                                          : Look(0xA6EEF4, 0x8080C0, 0x24B8FF, 0x00FFFF);
    auto* button = widgets::Named<widgets::TGradBtn>(name, caption, look);
    button->SetHoverLook(Look(0xFFFF00, 0xFF8040, 0xFCB472, 0xFFFF00));
    button->setMinimumSize(kButtonSize);
    return button;
}

/// Qt leaves the place of a window to the window manager, which may well put it into a corner.
void CentreOnScreen(QWidget& window) {
    window.adjustSize();
    const QRect screen = window.screen()->availableGeometry();
    QRect placed = window.rect();
    placed.moveCenter(screen.center());
    // A window larger than the free area keeps its top left corner on the screen: 800 high on 700
    // from top 0, it would start near -50, and max makes that 0.
    window.move(std::max(placed.left(), screen.left()), std::max(placed.top(), screen.top()));
}

QLayout* TitleBlock() {
    auto* versions = new QVBoxLayout;
    versions->setSpacing(0);
    for (const QString& text : {"Version " + common::gVersion, common::gVersionDateText}) {
        versions->addWidget(PlainLabel(text, widgets::kHintGrey), 0, Qt::AlignRight);
    }
    auto* block = new QHBoxLayout;
    block->addWidget(widgets::HeadingLabel("營業稅Lumivane系統"), 1);
    block->addLayout(versions);
    return block;
}

}  // namespace

TQAVMainFormU8::TQAVMainFormU8() {
    setWindowTitle("營業稅Lumivane系統-審核軟體");
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(kMargin, kMargin / 2, kMargin, kMargin / 2);
    layout->setSpacing(kSpacing);
    layout->addLayout(TitleBlock());
    layout->addWidget(PlainLabel("申報年期:" + common::gNextPeriod + " 資料所屬年月:" + common::gWorkPeriod,
                                 widgets::kNavy));
    layout->addWidget(
        PlainLabel("請在進行網路申報時，根據每一統編確實執行步驟一到步驟六", widgets::kAlertRed));

    auto* columns = new QHBoxLayout;
    layout->addLayout(columns);
    auto* other = new QVBoxLayout;
    // AddButtons hands its layout back so that it can be nested here. `other` is in place already,
    // so the calls for Data and Batch drop the result; their order is the order from top to
    // bottom.
    columns->addLayout(AddButtons(ButtonGroup::Filing, new QVBoxLayout));
    columns->addSpacing(kMargin);
    columns->addLayout(other);
    AddButtons(ButtonGroup::Data, other);
    AddButtons(ButtonGroup::Batch, other);
    other->addLayout(AddButtons(ButtonGroup::Tracks, new QHBoxLayout));
    // Not from Steps(), so it is missing from buttons_ and RefreshAvailability never switches it
    // off. The group passed here only picks its look.
    QAbstractButton* quit = StepButton("GradBtn5", "結束", ButtonGroup::Data);
    widgets::OnClick(quit, [this] { close(); });
    other->addWidget(quit);
    layout->addWidget(MakeContactBlock());

    // Has to follow the layouts, which make the buttons children of this window, and relies on a
    // step with this name, as findChild gives null for an unknown one.
    findChild<QAbstractButton*>("GradBtn7")->setFocus();
    RefreshAvailability();
    CentreOnScreen(*this);
    appbase::ScheduleReminder(*this);
}

QLayout* TQAVMainFormU8::AddButtons(ButtonGroup group, QBoxLayout* layout) {
    for (const Step& step : Steps()) {
        if (step.group == group) {
            QAbstractButton* button = StepButton(step.button, step.caption, group);
            button->setToolTip(step.hint);
            widgets::OnClick(button, [this, &step] { Run(step); });
            layout->addWidget(button);
            buttons_.emplace_back(button, &step);
        }
    }
    return layout;
}

/// The window is off meanwhile, so that no second step starts inside a running one.
void TQAVMainFormU8::Run(const Step& step) {
    // Disabling the window takes the focus from the clicked button, so it is remembered here and
    // given back afterwards.
    QWidget* focused = focusWidget();
    setEnabled(false);
    widgets::RunGuarded(step.runFromButton ? step.runFromButton : step.run);
    setEnabled(true);
    if (focused) {
        focused->setFocus();
    }
    RefreshAvailability();
}

void TQAVMainFormU8::RefreshAvailability() {
    // An empty isAvailable has to be tested first, since calling an empty std::function throws.
    for (const auto& [button, step] : buttons_) {
        button->setEnabled(!step->isAvailable || step->isAvailable());
    }
}

void TQAVMainFormU8::closeEvent(QCloseEvent* event) {
    // Refused to begin with, so that the window stays open if the guarded part fails. During a
    // step isEnabled() is false, and the user isn't even asked.
    event->ignore();
    widgets::RunGuarded([&] { event->setAccepted(isEnabled() && appbase::ConfirmExit()); });
}

}  // namespace auditapp
