#pragma once

#include <QLabel>
#include <QListWidget>
#include <vector>

namespace support {

/// Where the bars "|" of a list's header and of its first line are drawn, in half pixels from the window's
/// left edge.
struct DrawnBars {
    std::vector<int> header;
    std::vector<int> line;
};

/// Measures the bars in a picture of the window. For the measure every other character of both texts
/// becomes blanks of its width, so that only the bars ink; then the texts are put back.
DrawnBars MeasureBars(QWidget& window, QLabel& header, QListWidget& list);

}  // namespace support
