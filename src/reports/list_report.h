#pragma once

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "reports/document.h"
#include "reports/geometry.h"

namespace reports {

/// Caption and place of one column of a list.
struct ColumnHead {
    QString caption;
    /// A proportion: the columns of one line share the width of the list.
    double width = 1;
    Qt::AlignmentFlag alignment = Qt::AlignHCenter;
    /// Neighbours with the same group get it as a caption above their own.
    QString group;
    /// The line of the entry, for lists that take several lines for each row.
    int line = 0;
};

/// The measures of a list, in millimetres.
struct ListLayout {
    Orientation orientation = Orientation::Landscape;
    double points = 9;
    double captionHeight = 12;
    /// Height of one entry, all its lines together.
    double rowHeight = 6;
    /// Entries in each block of a page, ruled even when empty. With 0 a page takes as many as fit.
    int slots = 0;
    /// Blocks side by side; the left one fills first.
    int blocks = 1;
};

/// Which rows of a list stand on one page.
struct PageRange {
    size_t first = 0;
    size_t count = 0;
    /// Page number from 1, and the number of pages.
    int number = 1;
    int total = 1;
};

/// The part of a list report that is the same for every type of row: paging and ruling.
class ListFrame {
public:
    static constexpr double kMargin = 10;

    /// The heights of the bands around the table.
    struct BandHeights {
        double header = 0;
        double footer = 0;
        double summary = 0;
    };
    using CellText = std::function<QString(size_t row, size_t column)>;

    ListFrame(const ListLayout& layout, std::vector<ColumnHead> heads, const QRectF& body, BandHeights bands);

    /// Divides the rows into pages, keeping room for the summary on the last one.
    std::vector<PageRange> Paginate(size_t rowCount, const std::function<bool(size_t row)>& startsPage) const;
    /// Cuts the table off the top of `area` and draws the captions and the page's rows into it.
    void DrawTable(Page& page, QRectF& area, const PageRange& range, const CellText& text) const;

private:
    size_t RowsFitting(double reserved) const;
    std::vector<QRectF> CellBoxes(const QRectF& entry) const;
    void DrawCaptions(Page& page, const QRectF& area) const;

    ListLayout layout_;
    std::vector<ColumnHead> heads_;
    double tableHeight_;
    double summaryHeight_;
};

/// A ruled list: columns say what each row shows, bands what stands above and below the table.
/// Pages are built when they are shown, so the functions given here must own what they capture.
template <class Row>
struct ListReport {
    struct Column {
        ColumnHead head;
        std::function<QString(const Row&)> text;
    };
    /// What a band may show.
    struct Sheet {
        std::span<const Row> rows;
        std::span<const Row> allRows;
        int number;
        int total;
        std::span<const Column> columns;
    };
    struct Band {
        double height = 0;
        std::function<void(Page&, QRectF, const Sheet&)> draw;
    };

    QString title;
    ListLayout layout;
    std::vector<Column> columns;
    /// Above and below the table on every page.
    Band header;
    Band footer;
    /// Below the footer on the last page.
    Band summary;
    /// True when `row` must not share a page with the row before it.
    std::function<bool(const Row& previous, const Row& row)> startsPage;

    Document Build(std::vector<Row> rows) const;

private:
    Page BuildPage(const ListFrame& frame, QRectF area, std::span<const Row> rows,
                   const PageRange& range) const;
};

template <class Row>
Document ListReport<Row>::Build(std::vector<Row> rows) const {
    Document document(title, layout.orientation);
    const QRectF body = document.Body(ListFrame::kMargin);
    std::vector<ColumnHead> heads;
    for (const Column& column : columns) {
        heads.push_back(column.head);
    }

    struct Shared {
        ListReport report;
        ListFrame frame;
        std::vector<Row> rows;
    };
    const auto shared = std::make_shared<const Shared>(
        Shared{*this,
               {layout, std::move(heads), body, {header.height, footer.height, summary.height}},
               std::move(rows)});
    const auto breaks = [&](size_t row) {
        return startsPage && startsPage(shared->rows[row - 1], shared->rows[row]);
    };
    for (const PageRange& range : shared->frame.Paginate(shared->rows.size(), breaks)) {
        document.AddDeferred([shared, body, range] {
            return shared->report.BuildPage(shared->frame, body, shared->rows, range);
        });
    }
    return document;
}

template <class Row>
Page ListReport<Row>::BuildPage(const ListFrame& frame, QRectF area, std::span<const Row> rows,
                                const PageRange& range) const {
    Page page;
    const Sheet sheet{rows.subspan(range.first, range.count), rows, range.number, range.total, columns};
    const auto draw = [&](const Band& band) {
        if (band.draw) {
            band.draw(page, CutTop(area, band.height), sheet);
        }
    };
    draw(header);
    frame.DrawTable(page, area, range, [&](size_t row, size_t column) {
        return columns[column].text ? columns[column].text(rows[row]) : QString();
    });
    draw(footer);
    if (range.number == range.total) {
        draw(summary);
    }
    return page;
}

}  // namespace reports
