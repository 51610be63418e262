#pragma once

#include <QFont>

#include "widgets/background_work.h"

class QPrinter;

namespace widgets {

class PrintedLines;

/// Prints the lines with a progress window that tells "page N of M" and a cancel button. A PDF file is
/// written in a thread of its own, beside its place under another name that it takes only once it is
/// complete, so that a cancelled or failed print leaves no file behind; a printer is printed on from this
/// thread, a page at a time, with the window kept alive between the pages. False when cancelled.
bool PrintInBackground(BackgroundWork& work, QPrinter& printer, PrintedLines& lines, const QFont& font);

}  // namespace widgets
