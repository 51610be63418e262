#pragma once

#include <QStringList>
#include <vector>

#include "rules/declaration/boxes.h"

// Where the boxes of the returns stand on the screen. Their texts come from the box table.
namespace declarations {

/// A cell is the box with that number or, when negative, the caption of that box; 0 leaves it unused.
struct BoxTable {
    /// One for each column, or none.
    QStringList headings;
    std::vector<std::vector<int>> rows;
    /// The columns' shares of the width.
    std::vector<int> widths;
};

/// Its own pages, if it has any, above its tables, which stand side by side.
struct ReturnPage {
    QString title;
    std::vector<BoxTable> tables;
    std::vector<ReturnPage> pages;
};

/// Which businesses file the form, as its subtitle says.
QString UsersOf(rules::FormKind kind);

/// The whole form, in the order of keying.
ReturnPage PagesOf(rules::FormKind kind);

}  // namespace declarations
