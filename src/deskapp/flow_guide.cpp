/*
 * Shows the filing-flow chart in a scroll area and lays a button over it for each box. The Chart
 * widget paints the background; each AreaButton paints its own box and passes its Action to the
 * function given to the constructor. Both paint through the same scale, so a change of size only
 * resizes the chart and places the buttons again. The size is read from Flow.ini at construction
 * and written back when it is changed.
 */
#include "deskapp/flow_guide.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QScreen>
#include <array>

#include "deskapp/flow_chart.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "widgets/dialog.h"
#include "widgets/guard.h"

namespace deskapp {
namespace {

QString FlowIniPath() {
    return platform::ProgramFile("Flow.ini");
}

QString getFlowSizeValue() {
    return platform::IniFile::Load(FlowIniPath()).Read("FlowSize", "size", "800");
}

void SetFlowSizeValue(const QString& size) {
    // The file is loaded before the write, so that saving does not start from an empty set of
    // entries.
    platform::IniFile ini = platform::IniFile::Load(FlowIniPath());
    ini.Write("FlowSize", "size", size);
    ini.Save(FlowIniPath());
}

/// How one size of the guide stretches the design: across and down by factors of their own, with some
/// links lower still.
struct GuideSize {
    int screenWidth;  ///< Also its name in Flow.ini.
    double across;
    double down;
    int linkDrop = 0;  ///< pixels
};

constexpr GuideSize kDesignSize{800, 1, 1};
// Must stay in ascending order of width, because SizeFor takes the first one that fits. The
// factors are written with a decimal point because 1174 / 916 in integers would give 1.
constexpr auto kSizes = std::to_array<GuideSize>(
    {kDesignSize, {1024, 1174.0 / 916, 1049.0 / 819, 6}, {1920, 1804.0 / 916, 1612.0 / 819, 18}});

/// The links that the larger sizes move down by their drop.
constexpr auto kDroppedLinks =
    std::to_array<QStringView>({u"lbFDCUrl", u"lbEBUrl", u"lbOZETUrl", u"lbEINUrl"});

/// An empty size goes by the screen; an unknown one leaves the chart at its design size.
const GuideSize& SizeFor(const QString& size, int screenWidth) {
    // With an empty size, a screen 1280 wide passes over 800 and 1024 and takes 1920, and a wider
    // screen than 1920 gets the last entry. A text that is no number becomes 0, matches nothing
    // and ends at the design size.
    for (const GuideSize& known : kSizes) {
        if (size.isEmpty() ? screenWidth <= known.screenWidth : size.toInt() == known.screenWidth) {
            return known;
        }
    }
    return size.isEmpty() ? kSizes.back() : kDesignSize;
}

/// Every length is truncated, as the areas' places are given.
QRect Stretched(const QRect& design, const GuideSize& size) {
    // At size 1024 the chart of 819 by 470 comes to 1049.7 by 601.99 and is cut to 1049 by 601.
    const auto across = [&size](int units) { return static_cast<int>(units * size.across); };
    const auto down = [&size](int units) { return static_cast<int>(units * size.down); };
    return {across(design.x()), down(design.y()), across(design.width()), down(design.height())};
}

// Scale is public so that the buttons can apply the chart's factors to their own painters and stay
// in step with the background.
class Chart : public QWidget {
public:
    void Stretch(const GuideSize& size) {
        size_ = size;
        resize(Stretched({{}, kChartSize}, size).size());
        update();
    }
    /// Draws in design units from here on.
    void Scale(QPainter& painter) const { painter.scale(size_.across, size_.down); }

private:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        Scale(painter);
        PaintChart(painter);
    }

    GuideSize size_ = kDesignSize;
};

}  // namespace

// Holds a reference to its FlowArea, so the list from FlowAreas must outlive the button. The
// parent has to be a Chart, since paintEvent casts it without a test.
class TfrmFlow::AreaButton : public QAbstractButton {
public:
    AreaButton(const FlowArea& flowArea, QWidget* chart) : QAbstractButton(chart), area(flowArea) {
        // GsScreenSizeCfg finds the links to be lowered by this name.
        setObjectName(area.name);
        setText(QString(area.caption).remove('\n'));
        setToolTip(area.action == Action::MailSupport ? platform::Setting("Contact", "Mail") : area.hint);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        // Makes Qt repaint the button when the mouse enters or leaves, which the highlight by
        // underMouse relies on.
        setAttribute(Qt::WA_Hover);
    }

    const FlowArea& area;

private:
    void paintEvent(QPaintEvent*) override {
        constexpr double kDisabledOpacity = 0.35;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(isEnabled() ? 1 : kDisabledOpacity);
        static_cast<const Chart*>(parentWidget())->Scale(painter);
        // PaintArea draws at the box's place in the chart, while this painter starts at the
        // button's own corner. The shift is in design units, so it must come after the scale.
        painter.translate(-area.rect.topLeft());
        PaintArea(painter, area, isEnabled() && (hasFocus() || underMouse()));
    }

    void keyPressEvent(QKeyEvent* event) override {
        // Enter starts the step as a click does; other keys, such as Space, keep the button's
        // usual handling.
        widgets::IsEnterKey(*event) ? click() : QAbstractButton::keyPressEvent(event);
    }
};

TfrmFlow::TfrmFlow(const std::function<void(Action)>& start) {
    setWindowTitle("(frmFlow)營業稅申報流程導引");
    setFrameShape(NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setAlignment(Qt::AlignCenter);
    setBackgroundRole(QPalette::Base);
    auto* chart = new Chart;
    chart->setToolTip("請按照箭頭之指向為順序，執行步驟一至步驟十三");
    for (const FlowArea& area : FlowAreas()) {
        auto* button = new AreaButton(area, chart);
        widgets::OnClick(button, [start, action = area.action] { start(action); });
        buttons_.push_back(button);
    }
    // The scroll area now owns the chart, and the chart its buttons, so buttons_ holds plain
    // pointers that are not deleted here. GsScreenSizeCfg reads widget(), so it can only be called
    // after this.
    setWidget(chart);
    GsScreenSizeCfg(getFlowSizeValue());
}

void TfrmFlow::PdResetFlowSize(const QString& size) {
    GsScreenSizeCfg(size);
    SetFlowSizeValue(size);
}

void TfrmFlow::GsScreenSizeCfg(const QString& size) {
    const GuideSize& stretch = SizeFor(size, screen()->size().width());
    static_cast<Chart*>(widget())->Stretch(stretch);
    for (AreaButton* button : buttons_) {
        // The drop is in screen pixels and is added after the stretching; at size 1920 these links
        // lie 18 lower.
        const bool drops = std::ranges::find(kDroppedLinks, button->objectName()) != kDroppedLinks.end();
        button->setGeometry(
            Stretched(button->area.rect, stretch).translated(0, drops ? stretch.linkDrop : 0));
    }
}

void TfrmFlow::EnableAreas(const std::function<bool(Action)>& isAvailable) {
    for (AreaButton* button : buttons_) {
        // The answers are not kept up to date from here, so EnableAreas has to be called again
        // when they may have changed.
        button->setEnabled(isAvailable(button->area.action));
    }
}

void TfrmFlow::closeEvent(QCloseEvent* event) {
    event->ignore();  // the guide stays for as long as the main window
}

}  // namespace deskapp
