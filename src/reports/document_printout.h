#pragma once

#include "reports/document.h"
#include "widgets/print_job.h"

class QPagedPaintDevice;

namespace reports {

/// Paints the pages `from` to `to` of a document, counted from 1, or every page when `from` is 0, on a
/// printer or PDF writer, one at each step, so that a long list prints under a wait window that stays alive
/// and can stop it. Reads the document only, and so may paint a PDF in a thread of its own. Throws
/// platform::Error with `refusal` when the device refuses.
class DocumentPrintout : public widgets::PageRangePrintout {
public:
    DocumentPrintout(QPagedPaintDevice& device, const Document& document, int from, int to, QString refusal);

private:
    void PaintPage(int index) override;

    const Document& document_;
    QRectF sheet_;
};

/// What the wait window says while pages are printed or saved: `doing`, then "第 3 頁，共 40 頁".
widgets::WorkWindow PageProgressWindow(const QString& doing);

}  // namespace reports
