#pragma once

#include <QFont>
#include <memory>

#include "widgets/print_job.h"

class QPagedPaintDevice;
class QTextDocument;

namespace widgets {

/// Prints a text as a document whose lines wrap to the page, as notices and help are shown: a page at each
/// step, 2 cm inside what the printer prints, with the page's number below it on the right. Lays out a copy
/// of its own, and so may print a PDF in a thread of its own when `text` is a copy that no other thread
/// uses (widgets::CopyToPrint). Throws platform::Error when the device cannot be printed on.
class WrappedTextPrintout : public PageRangePrintout {
public:
    /// The pages `first` to `last`, counted from 1, or every page when `first` is 0. A range that holds
    /// no page is refused.
    WrappedTextPrintout(QPagedPaintDevice& device, const QTextDocument& text, const QFont& font,
                        int first = 0, int last = 0);

private:
    void PaintPage(int index) override;

    QFont font_;
    std::unique_ptr<QTextDocument> document_;
    QRectF body_;  ///< Where a page's text goes, in the device's dots.
};

/// A copy of the document, made and laid out on this thread, that a print in another thread may read.
std::unique_ptr<const QTextDocument> CopyToPrint(const QTextDocument& document);

}  // namespace widgets
