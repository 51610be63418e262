#pragma once

#include <QPainter>
#include <vector>

#include "deskapp/actions.h"

// The filing-flow chart, in design units; the guide scales it.
namespace deskapp {

inline constexpr QSize kChartSize(819, 470);

enum class AreaStyle { Entry, Export, Audit, Upload, Print, Plain, Link };

/// A box of the chart that starts something.
struct FlowArea {
    const char* name;
    QRect rect;
    AreaStyle style;
    const char* caption;
    Action action;
    const char* hint = "";
};

/// In the order of the steps, which is also the tab order.
const std::vector<FlowArea>& FlowAreas();

/// Everything but the areas: title, step numbers, arrows, questions and files.
void PaintChart(QPainter& painter);

void PaintArea(QPainter& painter, const FlowArea& area, bool highlighted);

}  // namespace deskapp
