#pragma once

#include "audit/error_list.h"

// The frame of the error lists of the zero-rate and the fixed-asset refund audit.
namespace audit {

/// Every line but the entries begins with this many blanks.
inline constexpr qsizetype kListMargin = 6;

struct ListPages {
    QString title;
    ErrorList::Header header;  ///< Nine lines, the first of them the `TitleLine` of `title`.
    QStringList entries;
    QStringList footer;
};

/// Saves the list as "<BAN>.er2" in the period's default folder, where it replaces that of either audit, and
/// shows it.
void ShowListPages(const QString& ban, const ListPages& pages);

/// The program's version and the list's title.
QString TitleLine(const QString& title);
/// A rule across the page.
QString RuleLine(QChar stroke);
/// The work period as "113年02月".
QString WorkPeriodText();
/// The first of the notes under a list.
QString StarNote();

}  // namespace audit
