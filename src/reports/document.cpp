/*
 * Keeps a report as a list of functions that each build a page, so that finished and deferred
 * pages are read alike, and derives the sheet's measures from one A4 layout.
 */
#include "reports/document.h"

namespace reports {

Document::Document(QString title, Orientation orientation)
    : title_(std::move(title)), orientation_(orientation) {}

void Document::Add(Page page) {
    // Returns a copy at each call, so the page can be shown again.
    pages_.emplace_back([page = std::move(page)] { return page; });
}

void Document::AddDeferred(std::function<Page()> build) {
    pages_.push_back(std::move(build));
}

QRectF Document::Paper() const {
    return Layout().fullRect(QPageLayout::Millimeter);
}

QRectF Document::Body(double margin) const {
    // Portrait with a margin of 10 leaves 190 by 277 mm.
    return Paper().adjusted(margin, margin, -margin, -margin);
}

QPageLayout Document::Layout() const {
    const auto orientation =
        orientation_ == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    return {QPageSize(QPageSize::A4), orientation, QMarginsF(), QPageLayout::Millimeter};
}

}  // namespace reports
