#include "reports/document_printout.h"

#include <QPagedPaintDevice>

#include "platform/error.h"
#include "reports/painter.h"

namespace reports {

DocumentPrintout::DocumentPrintout(QPagedPaintDevice& device, const Document& document, int first, int last,
                                   QString refusal)
    : device_(device),
      document_(document),
      first_(first),
      last_(last),
      next_(first),
      refusal_(std::move(refusal)) {
    Require(first <= last && painter_.begin(&device_));
    sheet_ = device_.pageLayout().fullRectPixels(device_.logicalDpiX());
}

DocumentPrintout::~DocumentPrintout() {
    if (painter_.isActive()) {
        painter_.end();
    }
}

bool DocumentPrintout::Step(widgets::WorkProgress& progress) {
    if (next_ > last_) {
        return false;
    }
    progress.maximum = last_ - first_ + 1;
    if (next_ > first_) {
        Require(device_.newPage());
    }
    PaintPage(painter_, sheet_, document_, next_, &drawn_);
    progress.position = ++next_ - first_;
    if (next_ <= last_) {
        return true;
    }
    Require(painter_.end());
    return false;
}

void DocumentPrintout::Require(bool done) const {
    if (!done) {
        throw platform::Error(refusal_);
    }
}

widgets::WorkWindow PageProgressWindow(const QString& doing) {
    return {.showAfter = std::chrono::milliseconds(0),
            .text = [doing](const widgets::WorkProgress& progress) {
                return progress.position == 0 ? doing : widgets::PagesDone(doing, progress);
            }};
}

}  // namespace reports
