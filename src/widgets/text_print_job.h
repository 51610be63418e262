#pragma once

#include <QFont>

#include "widgets/background_work.h"

class QPrinter;
class QTextDocument;

namespace widgets {

class PrintedLines;

/// Prints the lines with a progress window that tells "page N of M" and a cancel button, as the printout
/// of widgets/print_job.h: a PDF file in a thread, taking its name only once complete, a printer a page at
/// a time. False when cancelled.
bool PrintInBackground(BackgroundWork& work, QPrinter& printer, PrintedLines& lines, const QFont& font);

/// The same for a text whose lines wrap to the page (widgets::WrappedTextPrintout), the pages that the
/// printer was set up for.
bool PrintInBackground(BackgroundWork& work, QPrinter& printer, const QTextDocument& text, const QFont& font);

}  // namespace widgets
