#pragma once

#include <QFont>
#include <QPagedPaintDevice>
#include <QStringList>

namespace widgets {

/// Prints the lines one below the other, shrinking the font when the longest would not fit the page.
/// Throws when the device cannot be printed on.
void PrintLines(QPagedPaintDevice& device, const QStringList& lines, QFont font);

}  // namespace widgets
