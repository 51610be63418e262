#pragma once

#include "transfer/import/importer.h"

// What the closing message of an import run tells: the rows that the run stored, and what became of each
// business.
namespace transfer {

/// The closing message of a run, with the number of rows that it stored.
QString WithCount(const QString& closing, int64_t storedRows);

/// For the closing message of a run, which tells of each business whose file it did not import. Where the
/// run imports several files of a business and some of them came in, `left` names the data of those that
/// did not; where the file was refused, `reason` says why.
QString NotImported(const QString& ban, const QStringList& left = {}, const QString& reason = {});

/// Whether a file came in, in place of the stored rows or after them.
bool IsAdded(const ImportResult& result);

/// Whether the closing message tells how many rows each business of the file holds now: where the file
/// may have been added to the stored rows, or holds rows of several businesses, the count of the run does
/// not say it.
bool TellsHeldRows(const ImportKind& kind, const ImportResult& result);

/// The rows that a run stored and that stay. A file that replaces the rows of a business also replaces
/// those that an earlier file of the run stored for it, and so they count no more.
class RunCount {
public:
    void Add(const ImportKind& kind, const ImportResult& result);
    int64_t Rows() const;

private:
    std::map<std::pair<QString, QString>, int64_t> rows_;  ///< By table and business.
};

/// For the closing message of a run: what became of each business, once, in the order that they came up.
/// A file may change the rows of another business than its own, and so the last count of a business
/// stands, and a business whose own file was not imported may still have changed.
class Fates {
public:
    void Changed(const ImportKind& kind, const ImportResult& result);
    /// The business's own file changed nothing; `reason` says why it was refused, where the user has not
    /// been told.
    void Unchanged(const QString& ban, const QString& reason = {});

    QString Text() const;

private:
    struct Fate {
        std::optional<int64_t> held;  ///< once a file has changed its rows
        bool ownFileLeftOut = false;
        QString reason;
    };

    Fate& Of(const QString& ban);

    QStringList order_;
    std::map<QString, Fate> fates_;
};

}  // namespace transfer
