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
    platform::IniFile ini = platform::IniFile::Load(FlowIniPath());
    ini.Write("FlowSize", "size", size);
    ini.Save(FlowIniPath());
}

struct GuideSize {
    int screenWidth;  ///< Also its name in Flow.ini.
    int chartWidth;
};

constexpr auto kSizes = std::to_array<GuideSize>({{800, kChartSize.width()}, {1024, 1049}, {1920, 1612}});

/// An empty size goes by the screen; an unknown one leaves the chart unscaled.
int ChartWidth(const QString& size, int screenWidth) {
    for (const GuideSize& known : kSizes) {
        if (size.isEmpty() ? screenWidth <= known.screenWidth : size.toInt() == known.screenWidth) {
            return known.chartWidth;
        }
    }
    return size.isEmpty() ? kSizes.back().chartWidth : kChartSize.width();
}

double ScaleOf(const QWidget& chart) {
    return static_cast<double>(chart.width()) / kChartSize.width();
}

class Chart : public QWidget {
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(ScaleOf(*this), ScaleOf(*this));
        PaintChart(painter);
    }
};

}  // namespace

class TfrmFlow::AreaButton : public QAbstractButton {
public:
    AreaButton(const FlowArea& flowArea, QWidget* chart) : QAbstractButton(chart), area(flowArea) {
        setObjectName(area.name);
        setText(QString(area.caption).remove('\n'));
        setToolTip(area.action == Action::MailSupport ? platform::Setting("Contact", "Mail") : area.hint);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_Hover);
    }

    const FlowArea& area;

private:
    void paintEvent(QPaintEvent*) override {
        constexpr double kDisabledOpacity = 0.35;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(isEnabled() ? 1 : kDisabledOpacity);
        painter.scale(ScaleOf(*parentWidget()), ScaleOf(*parentWidget()));
        painter.translate(-area.rect.topLeft());
        PaintArea(painter, area, isEnabled() && (hasFocus() || underMouse()));
    }

    void keyPressEvent(QKeyEvent* event) override {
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
    setWidget(chart);
    GsScreenSizeCfg(getFlowSizeValue());
}

void TfrmFlow::PdResetFlowSize(const QString& size) {
    GsScreenSizeCfg(size);
    SetFlowSizeValue(size);
}

void TfrmFlow::GsScreenSizeCfg(const QString& size) {
    const int width = ChartWidth(size, screen()->size().width());
    widget()->resize(width, width * kChartSize.height() / kChartSize.width());
    const double scale = ScaleOf(*widget());
    const auto scaled = [scale](int units) { return static_cast<int>(units * scale); };
    for (AreaButton* button : buttons_) {
        const QRect& rect = button->area.rect;
        button->setGeometry(scaled(rect.x()), scaled(rect.y()), scaled(rect.width()), scaled(rect.height()));
    }
}

void TfrmFlow::EnableAreas(const std::function<bool(Action)>& isAvailable) {
    for (AreaButton* button : buttons_) {
        button->setEnabled(isAvailable(button->area.action));
    }
}

void TfrmFlow::closeEvent(QCloseEvent* event) {
    event->ignore();  // the guide stays for as long as the main window
}

}  // namespace deskapp
