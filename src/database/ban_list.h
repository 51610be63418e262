#pragma once

#include <QStringList>
#include <optional>
#include <vector>

// The lines of the check lists in which the user picks businesses: "   1 | BAN | registration number | name".
// `box` is the list's lines; the screen shows them.
namespace database {

struct ListedBusiness {
    QString ban;
    QString losn;
    QString name;
};

/// Those of `bans` that have basic data, in the order of their BANs; with an `agent`, only that agent's
/// clients.
std::vector<ListedBusiness> FindListedBusinesses(const QStringList& bans,
                                                 const std::optional<QString>& agent = {});

/// The BAN of a list line, or else the first eight characters (of a media file's name, say).
QString BanOfLine(const QString& line);

/// Adds a line for each input: a BAN or a media file's name, in sort mode also "BAN,value". A BAN without
/// basic data comes last, with empty columns. `mode` is empty, or "sortByDate", "sortByBan" or "sortByLosn"
/// followed by "MaxToMin" or "MinToMax".
void FillBanListBox(const QStringList& inputs, QStringList& box, const QString& mode = {});

/// Sorts "|"-separated lines by a column (from 0) in the direction that `mode` names; equal lines keep their
/// order.
void SortByColumn(QStringList& lines, const QString& mode, int column);

/// Both number the remaining lines afresh and drop those without basic data (or of another `agent`).
void KeepListedBans(QStringList& box, const QStringList& bans, const std::optional<QString>& agent = {});
void RemoveListedBans(QStringList& box, const QStringList& bans, const std::optional<QString>& agent = {});

/// The businesses that have a receipt of this filing in `folder`. When the folder is missing, the user is
/// told and there is no answer.
std::optional<QStringList> BansWithReceipts(const QString& folder);

enum class ReceiptFilter { WithoutReceipt = 1, WithReceipt = 2 };

void FilterBansByReceipts(QStringList& box, const QString& folder, ReceiptFilter filter,
                          const std::optional<QString>& agent = {});

}  // namespace database
