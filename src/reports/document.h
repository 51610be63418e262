#pragma once

#include <QPageLayout>
#include <functional>
#include <vector>

#include "reports/page.h"

namespace reports {

enum class Orientation { Portrait, Landscape };

/// A finished report: a title and A4 pages. It goes to the preview, the printer or a PDF file.
class Document {
public:
    Document(QString title, Orientation orientation);

    void Add(Page page);
    /// Adds a page that is built whenever it is shown, so that a list of thousands of pages opens at once.
    /// `build` must own all that it reads.
    void AddDeferred(std::function<Page()> build);

    const QString& Title() const { return title_; }
    int PageCount() const { return static_cast<int>(pages_.size()); }
    Page PageAt(int index) const { return pages_.at(index)(); }

    /// The sheet, in millimetres.
    QRectF Paper() const;
    /// The sheet less a margin on every side.
    QRectF Body(double margin = 10) const;
    QPageLayout Layout() const;

    /// The reduced layout (縮印版): everything at 95 %, for printers that cannot reach near the edge.
    bool reduced = false;
    /// Prints every colour as black.
    bool blackAndWhite = false;

private:
    QString title_;
    Orientation orientation_;
    std::vector<std::function<Page()>> pages_;
};

}  // namespace reports
