#pragma once

#include <QFont>
#include <QPagedPaintDevice>
#include <QStringList>

namespace widgets {

/// Prints the lines one below the other. A portrait page turns across when the longest line would not fit
/// it, and the font shrinks until that line fits, but never below 7 points: a line that is still too long
/// goes on in the next printed lines, indented. Throws when the device cannot be printed on.
void PrintLines(QPagedPaintDevice& device, const QStringList& lines, QFont font);

}  // namespace widgets
