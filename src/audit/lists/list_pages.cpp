/*
 * Puts header, entries and footer of an error list into pages, saves them and shows the file.
 * ShowListPages does the work, and the small functions supply lines that both kinds of list use.
 */
#include "audit/lists/list_pages.h"

#include "common/version_file.h"
#include "common/work_period.h"
#include "platform/prompter.h"

namespace audit {
namespace {

/// With the header, a page has 50 lines.
constexpr int kLinesUnderHeader = 41;
constexpr qsizetype kEntriesPerExtraPage = 40;
// With the margin of 6 a rule ends at column 140.
constexpr qsizetype kRuleLength = 134;

/// The entries decide how many pages there are, so the footer may run over the end of the last.
qsizetype PageCount(qsizetype entries) {
    // 39 entries make one page, 40 make 1 + 41 / 40 = 2.
    return entries < kEntriesPerExtraPage ? 1 : 1 + (entries + 1) / kEntriesPerExtraPage;
}

}  // namespace

void ShowListPages(const QString& ban, const ListPages& pages) {
    const auto header = [&pages](int page) {
        QStringList lines = pages.header(page);
        if (page > 1) {
            // The form feed belongs to the header's first line, so it adds no line to the page.
            lines.first().prepend(u'\f');
        }
        return lines;
    };
    const QString path = common::gDefaultPath + ban + ".er2";
    ErrorList list(path, header, kLinesUnderHeader);
    const QStringList lines = pages.entries + pages.footer;
    const qsizetype places = PageCount(pages.entries.size()) * kLinesUnderHeader;
    // Only as many lines as the counted pages hold go in as entries. With 39 entries and a footer
    // of 12, 41 of the 51 lines are added here and the last 10 by AddLines.
    for (const QString& line : lines.mid(0, places)) {
        list.AddEntry(line);
    }
    list.AddLines(lines.mid(places));
    list.Save();
    platform::ShowFile({.path = path, .printName = pages.title});
}

QString TitleLine(const QString& title) {
    return Blanks(kListMargin) + common::VersionLine() + Blanks(20) + "***   " + title + "   ***";
}

QString RuleLine(QChar stroke) {
    return Blanks(kListMargin) + QString(kRuleLength, stroke);
}

QString WorkPeriodText() {
    return common::gWorkPeriod.left(3) + "年" + common::gWorkPeriod.mid(3) + "月";
}

QString StarNote() {
    return Blanks(kListMargin) +
           "備註：(1)加註[*]者，表示該欄項資料有誤，請核對原始憑證，釐正「登錄」錯誤資料，"
           "經核對無誤者仍可上傳網路申報。";
}

}  // namespace audit
