/*
 * Fits the two text printouts to the general background print: each overload picks its progress
 * text and hands over a factory, which builds the printout on the device it is given.
 */
#include "widgets/text_print_job.h"

#include <QPrinter>
#include <QTextDocument>

#include "widgets/print_job.h"
#include "widgets/text_printing.h"
#include "widgets/wrapped_text_printout.h"

namespace widgets {
namespace {

constexpr char kLayingOut[] = "列印排版中…";

QString PagesText(const WorkProgress& progress) {
    return PagesDone("列印中…", progress);
}

QString PrintingText(const WorkProgress& progress) {
    // During layout the position counts lines read, not pages, so it must not be told as a page
    // number.
    if (!LinePrinter::CountsPages(progress) || progress.position == 0) {
        return kLayingOut;
    }
    return PagesText(progress);
}

/// A wrapped text is laid out before its first page, and counts pages from then on.
QString WrappedPrintingText(const WorkProgress& progress) {
    return progress.position == 0 ? kLayingOut : PagesText(progress);
}

}  // namespace

bool PrintInBackground(BackgroundWork& work, QPrinter& printer, PrintedLines& lines, const QFont& font) {
    const WorkWindow window{.showAfter = std::chrono::milliseconds(0), .text = PrintingText};
    return PrintInBackground(work, window, printer, [&](QPagedPaintDevice& device) {
        return std::make_unique<LinePrinter>(device, lines, font);
    });
}

bool PrintInBackground(BackgroundWork& work, QPrinter& printer, const QTextDocument& text,
                       const QFont& font) {
    const WorkWindow window{.showAfter = std::chrono::milliseconds(0), .text = WrappedPrintingText};
    const std::unique_ptr<const QTextDocument> copy = CopyToPrint(text);
    // The page range is read here because the factory sees only a QPagedPaintDevice, which has
    // none. The factory refers to these locals, so they must outlive the print.
    const int first = printer.fromPage();
    const int last = printer.toPage();
    return PrintInBackground(work, window, printer, [&](QPagedPaintDevice& device) {
        return std::make_unique<WrappedTextPrintout>(device, *copy, font, first, last);
    });
}

}  // namespace widgets
