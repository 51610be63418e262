/*
 * Works out which rows go on which page and draws the ruled table of a page. Paginate needs only
 * heights and the number of rows; DrawTable takes one of the resulting ranges and fetches the
 * texts through a callback. Captions and rows both get their boxes from CellBoxes, which keeps
 * them in line.
 */
#include "reports/list_report.h"

#include <algorithm>

namespace reports {
namespace {

/// The part of the captions' height that a group's caption takes.
constexpr double kGroupShare = 0.38;

}  // namespace

// The summary is not taken off the table's height, because only the last page has to make room for
// it.
ListFrame::ListFrame(const ListLayout& layout, std::vector<ColumnHead> heads, const QRectF& body,
                     BandHeights bands)
    : layout_(layout),
      heads_(std::move(heads)),
      tableHeight_(body.height() - bands.header - bands.footer),
      summaryHeight_(bands.summary) {}

// With 158 mm left for rows of 6 mm, 26 fit in a block; at least one is assumed, so that paging
// moves on. Fixed slots ignore both the height and `reserved`, so such a layout must itself leave
// room for the summary.
size_t ListFrame::RowsFitting(double reserved) const {
    const int fitting =
        static_cast<int>((tableHeight_ - layout_.captionHeight - reserved) / layout_.rowHeight);
    return static_cast<size_t>(layout_.blocks) * (layout_.slots > 0 ? layout_.slots : std::max(fitting, 1));
}

std::vector<PageRange> ListFrame::Paginate(size_t rowCount,
                                           const std::function<bool(size_t)>& startsPage) const {
    const size_t capacity = RowsFitting(0);
    // Starting with one page gives an empty list a page too.
    std::vector<PageRange> pages(1);
    for (size_t row = 0; row < rowCount; ++row) {
        // Row 0 is never passed to `startsPage`, which may look at the row before.
        if (row > 0 && (pages.back().count == capacity || startsPage(row))) {
            pages.push_back({.first = row});
        }
        ++pages.back().count;
    }
    // If 26 rows fit, but 22 with the summary, a last page of 24 becomes 23 and 1.
    if (pages.back().count > RowsFitting(summaryHeight_)) {
        // The last row goes with the summary, so that no page shows sums alone.
        --pages.back().count;
        pages.push_back({.first = rowCount - 1, .count = 1});
    }
    int number = 0;
    for (PageRange& page : pages) {
        page.number = ++number;
        page.total = static_cast<int>(pages.size());
    }
    return pages;
}

std::vector<QRectF> ListFrame::CellBoxes(const QRectF& entry) const {
    // The last column must have the highest line number, as it sets the number of lines.
    std::vector<double> lineWidths(heads_.back().line + 1);
    for (const ColumnHead& head : heads_) {
        lineWidths.at(head.line) += head.width;
    }
    std::vector<QRectF> lines;
    for (QRectF rest = entry; lines.size() < lineWidths.size();) {
        lines.push_back(CutTop(rest, entry.height() / static_cast<double>(lineWidths.size())));
    }
    std::vector<QRectF> boxes;
    boxes.reserve(heads_.size());
    for (const ColumnHead& head : heads_) {
        // Boxes are cut from the left in column order; widths 1 and 3 split a line of 200 mm into
        // 50 and 150.
        boxes.push_back(CutLeft(lines[head.line], entry.width() * head.width / lineWidths[head.line]));
    }
    return boxes;
}

void ListFrame::DrawCaptions(Page& page, const QRectF& area) const {
    const Style style = Style{layout_.points}.Centred();
    std::vector<QRectF> boxes = CellBoxes(area);
    QRectF group;
    for (size_t column = 0; column < heads_.size(); ++column) {
        const ColumnHead& head = heads_[column];
        if (!head.group.isEmpty()) {
            // Joins the tops of the neighbours' boxes into one; the cut leaves the lower part for
            // each column's own caption.
            group |= CutTop(boxes[column], boxes[column].height() * kGroupShare);
            if (column + 1 == heads_.size() || heads_[column + 1].group != head.group) {
                page.Cell(group, head.group, style);
                group = {};
            }
        }
        page.Cell(boxes[column], head.caption, style);
    }
}

void ListFrame::DrawTable(Page& page, QRectF& area, const PageRange& range, const CellText& text) const {
    // Rounds up: 5 rows in 2 blocks need 3 slots.
    const size_t slots =
        layout_.slots > 0 ? layout_.slots : (range.count + layout_.blocks - 1) / layout_.blocks;
    QRectF table = CutTop(area, layout_.captionHeight + layout_.rowHeight * static_cast<double>(slots));
    const bool severalLines = heads_.back().line > 0;
    size_t row = range.first;
    for (int blockIndex = 0; blockIndex < layout_.blocks; ++blockIndex) {
        QRectF block = CutLeft(table, area.width() / layout_.blocks);
        page.Frame(block, kHeavyRule);
        DrawCaptions(page, CutTop(block, layout_.captionHeight));
        for (size_t slot = 0; slot < slots; ++slot, ++row) {
            const QRectF entry = CutTop(block, layout_.rowHeight);
            if (severalLines) {
                page.Frame(entry, kHeavyRule);
            }
            const std::vector<QRectF> boxes = CellBoxes(entry);
            for (size_t column = 0; column < heads_.size(); ++column) {
                // Slots past the last row get empty cells, so the ruling runs to the end of the
                // block.
                page.Cell(boxes[column], row < range.first + range.count ? text(row, column) : QString(),
                          Style{layout_.points}.Aligned(heads_[column].alignment));
            }
        }
    }
}

}  // namespace reports
