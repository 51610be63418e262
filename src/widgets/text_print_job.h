#pragma once

#include <QFont>

#include "widgets/background_work.h"

class QPrinter;

namespace widgets {

class PrintedLines;

/// Prints the lines with a progress window that tells "page N of M" and a cancel button, as the printout
/// of widgets/print_job.h: a PDF file in a thread, taking its name only once complete, a printer a page at
/// a time. False when cancelled.
bool PrintInBackground(BackgroundWork& work, QPrinter& printer, PrintedLines& lines, const QFont& font);

}  // namespace widgets
