#pragma once

#include <QPainter>

#include "reports/document.h"
#include "widgets/print_job.h"

class QPagedPaintDevice;

namespace reports {

/// Paints the pages `first` to `last` of a document on a printer or PDF writer, one at each step, so that
/// a long list prints under a wait window that stays alive and can stop it. Reads the document only, and
/// so may paint a PDF in a thread of its own. Throws platform::Error with `refusal` when the device refuses.
class DocumentPrintout : public widgets::PagedPrintout {
public:
    DocumentPrintout(QPagedPaintDevice& device, const Document& document, int first, int last,
                     QString refusal);
    ~DocumentPrintout() override;
    DocumentPrintout(const DocumentPrintout&) = delete;
    DocumentPrintout& operator=(const DocumentPrintout&) = delete;

    bool Step(widgets::WorkProgress& progress) override;
    const widgets::DrawnText& Drawn() const override { return drawn_; }

private:
    void Require(bool done) const;

    QPagedPaintDevice& device_;
    const Document& document_;
    int first_;
    int last_;
    int next_;
    QString refusal_;
    QPainter painter_;
    QRectF sheet_;
    widgets::DrawnText drawn_;
};

/// What the wait window says while pages are printed or saved: `doing`, then "第 3 頁，共 40 頁".
widgets::WorkWindow PageProgressWindow(const QString& doing);

}  // namespace reports
