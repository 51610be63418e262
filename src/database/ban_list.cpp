/*
 * Builds, filters and sorts the text lines from which the user picks businesses. The lines
 * themselves are the only state: BanOfLine() reads the BAN back out of a line, and the filters use
 * it to look the businesses up again and write new lines. The layout of the columns is therefore
 * shared knowledge between the functions that write lines and those that cut or sort them.
 * FindListedBusinesses() supplies the data for both filling and filtering.
 */
#include "database/ban_list.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>

#include "common/identity.h"
#include "common/period.h"
#include "common/work_period.h"
#include "database/ban_batches.h"
#include "platform/files.h"
#include "platform/prompter.h"

namespace database {
namespace {

using common::kBanLength;
using common::Trim;

constexpr qsizetype kNumberWidth = 4;
constexpr qsizetype kSortedNameWidth = 26;

struct SortColumn {
    const char* modeWord;
    int index;
};
// Columns are counted from 0 between the bars: number, BAN, registration number, name, value. The
// value column exists only in lines made in sort mode.
constexpr SortColumn kSortColumns[] = {{"Date", 4}, {"Ban", 1}, {"Losn", 2}};

// The number comes from the lines already in this list, so the first line gets "   1".
void AddNumbered(QStringList& lines, const QString& columns) {
    lines.append(common::PadLeft(QString::number(lines.size() + 1), kNumberWidth) + " | " + columns);
}

QString KnownColumns(const ListedBusiness& business, bool sorted, const QString& value) {
    if (sorted) {
        // The name is filled with full-width blanks, which are as wide as Chinese characters, so
        // that the value column lines up.
        return business.ban + "  |" + business.losn + " |" +
               common::PadRight(Trim(business.name), kSortedNameWidth, "　") + " | " + value;
    }
    return business.ban + " | " + business.losn + " | " + Trim(business.name);
}

QString UnknownColumns(const QString& ban, bool sorted) {
    return ban + (sorted ? " |              |" + QString(29, ' ') + "|" : " |           |");
}

void FilterListedBans(QStringList& box, const QStringList& bans, bool keep,
                      const std::optional<QString>& agent) {
    QSet<QString> listed;
    for (const QString& ban : bans) {
        listed.insert(Trim(ban));
    }
    QStringList remaining;
    for (const QString& line : std::as_const(box)) {
        // One test serves both directions: with `keep` a line stays when its BAN is listed,
        // without it when the BAN is not listed.
        if (const QString ban = BanOfLine(line); listed.contains(ban) == keep) {
            remaining.append(ban);
        }
    }
    QStringList lines;
    // The lines are made from the database, not copied, so they come out in BAN order, once for
    // each business, and without the value column of sort mode.
    for (const ListedBusiness& business : FindListedBusinesses(remaining, agent)) {
        AddNumbered(lines, business.ban + (keep ? "  | " : " | ") + business.losn + " | " + business.name);
    }
    box = lines;
}

}  // namespace

std::vector<ListedBusiness> FindListedBusinesses(const QStringList& bans,
                                                 const std::optional<QString>& agent) {
    QString sql = "SELECT BAN, VAT_LOSN_X9, BAN_NM_X30 FROM QAVDB1_APPLYER WHERE BAN IN (%1)";
    platform::SqlParams params;
    // An agent that is given but blank still adds the condition; only an absent one leaves the
    // businesses unfiltered.
    if (agent) {
        sql += " AND AGENT_BAN_IDN = ?";
        params.emplace_back(*agent);
    }
    std::vector<ListedBusiness> businesses;
    for (const SqlRow& row : QueryForBans(dmQAV().dbQavMain, sql + " ORDER BY BAN", bans, params)) {
        businesses.push_back({row.Text("BAN"), row.Text("VAT_LOSN_X9"), row.Text("BAN_NM_X30")});
    }
    return businesses;
}

QString BanOfLine(const QString& line) {
    const qsizetype bar = line.indexOf('|');
    // In "   1 | 12345678 | ..." the bar is at 5, so the BAN starts at 7, past the bar and its
    // blank. Without a bar the text is cut from its start.
    return line.mid(bar < 0 ? 0 : bar + 2, kBanLength);
}

void FillBanListBox(const QStringList& inputs, QStringList& box, const QString& mode) {
    QStringList bans;
    QHash<QString, QString> values;
    for (const QString& input : inputs) {
        bans.append(input.left(kBanLength));
        // Only a comma right after the BAN marks a value: "12345678,500" gives "500". If a BAN
        // comes twice with values, the later one counts.
        if (input.indexOf(',') == kBanLength) {
            values.insert(bans.last(), input.mid(kBanLength + 1));
        }
    }

    const bool sorted = mode.contains("sort");
    QStringList lines;
    QSet<QString> shown;
    for (const ListedBusiness& business : FindListedBusinesses(bans)) {
        AddNumbered(lines, KnownColumns(business, sorted, values.value(business.ban)));
        shown.insert(business.ban);
    }
    for (const QString& ban : std::as_const(bans)) {
        // Inputs that do not start with eight digits get no line unless the database knows them.
        // Adding each BAN to `shown` keeps a repeated one from appearing twice.
        if (common::IsEightDigits(ban) && !shown.contains(ban)) {
            AddNumbered(lines, UnknownColumns(ban, sorted));
            shown.insert(ban);
        }
    }
    for (const SortColumn& column : kSortColumns) {
        if (mode.contains(column.modeWord)) {
            SortByColumn(lines, mode, column.index);
        }
    }

    const QSet<QString> present(box.cbegin(), box.cend());
    lines.removeIf([&present](const QString& line) { return present.contains(line); });
    box.append(lines);
}

void SortByColumn(QStringList& lines, const QString& mode, int column) {
    // Values are compared as text, not as numbers, so they sort by size only when they have equal
    // lengths.
    const auto field = [column](const QString& line) { return Trim(line.section('|', column, column)); };
    if (mode.contains("MaxToMin")) {
        std::ranges::stable_sort(lines, std::greater(), field);
    } else if (mode.contains("MinToMax")) {
        std::ranges::stable_sort(lines, std::less(), field);
    }
}

void KeepListedBans(QStringList& box, const QStringList& bans, const std::optional<QString>& agent) {
    FilterListedBans(box, bans, true, agent);
}

void RemoveListedBans(QStringList& box, const QStringList& bans, const std::optional<QString>& agent) {
    FilterListedBans(box, bans, false, agent);
}

std::optional<QStringList> BansWithReceipts(const QString& folder) {
    if (!QFileInfo(folder).isDir()) {
        platform::ShowMessage("目錄不存在, 無法讀取回執聯檔案列表.");
        return std::nullopt;
    }
    QStringList bans;
    for (const QString& name : platform::ListFiles(folder, "*.b64")) {
        const QString ban = name.left(kBanLength);
        // A receipt's name starts with the BAN, followed directly by the period; files of other
        // periods are passed over.
        if (common::IsEightDigits(ban) &&
            name.mid(kBanLength, common::kPeriodLength) == common::gNextPeriod) {
            bans.append(ban);
        }
    }
    // A business can have several receipt files for the same period.
    bans.removeDuplicates();
    return bans;
}

void FilterBansByReceipts(QStringList& box, const QString& folder, ReceiptFilter filter,
                          const std::optional<QString>& agent) {
    // Without a folder the box stays as it is. An existing folder with no matching receipts is an
    // answer too: it empties the box for WithReceipt.
    if (const std::optional<QStringList> bans = BansWithReceipts(folder)) {
        FilterListedBans(box, *bans, filter == ReceiptFilter::WithReceipt, agent);
    }
}

}  // namespace database
