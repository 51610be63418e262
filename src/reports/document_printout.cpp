/*
 * Paints a range of a document's pages on a device: the constructor sets the range, begins and
 * measures the sheet, and each `PaintPage` call then draws one page on it.
 */
#include "reports/document_printout.h"

#include <QPagedPaintDevice>

#include "reports/painter.h"

namespace reports {

DocumentPrintout::DocumentPrintout(QPagedPaintDevice& device, const Document& document, int from, int to,
                                   QString refusal)
    : PageRangePrintout(device, std::move(refusal)), document_(document) {
    SetPages(from, to, document.PageCount());
    Begin();
    sheet_ = device_.pageLayout().fullRectPixels(device_.logicalDpiX());
}

void DocumentPrintout::PaintPage(int index) {
    // Qualified because the member of the same name hides the free function.
    reports::PaintPage(painter_, sheet_, document_, index, &drawn_);
}

widgets::WorkWindow PageProgressWindow(const QString& doing) {
    return {.showAfter = std::chrono::milliseconds(0),
            .text = [doing](const widgets::WorkProgress& progress) {
                // At position 0 no page is done yet, so the text has no count.
                return progress.position == 0 ? doing : widgets::PagesDone(doing, progress);
            }};
}

}  // namespace reports
