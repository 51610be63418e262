#pragma once

#include <QStringList>
#include <functional>

#include "audit/piece_writer.h"
#include "platform/files.h"

namespace audit {

/// A paged error list: UTF-8 with a byte-order mark and CR LF. It is written as it grows, so its length costs
/// no memory, but takes its place only at `Save`; a list that is not saved leaves no file. Its pieces are
/// written by a thread of its own while the next is gathered; what fails there is thrown by a later call.
class ErrorList {
public:
    /// The lines at the top of a page, which is numbered from 1.
    using Header = std::function<QStringList(int page)>;

    static constexpr int kEntriesPerPage = 51;

    ErrorList(const QString& path, Header header, int entriesPerPage = kEntriesPerPage);

    /// Starts a page unless the present one has room for an entry. A list begins without a page.
    void EnsurePage();
    void StartPage();

    /// A line that takes one of the page's places.
    void AddEntry(QStringView line);
    /// The same, already in UTF-8.
    void AddUtf8Entry(QByteArrayView line);
    /// The same, with its CR LF. Entries that follow each other in memory are held and copied in one go once
    /// something else is added, or at `CopyHeldEntries`: their bytes must stay until then.
    void AddHeldEntry(QByteArrayView line);
    void CopyHeldEntries();
    /// Lines that take none: an entry's second line, totals, notes.
    void AddLine(QStringView line);
    void AddLines(const QStringList& lines);
    /// The same, already in UTF-8.
    void AddUtf8Line(QByteArrayView line);
    /// Lines in UTF-8, each with its CR LF.
    void AddUtf8Lines(QByteArrayView lines);

    int EntriesOnPage() const { return entriesOnPage_; }

    /// Writes all that was added, after which nothing more may be; the list is not in its place yet.
    void Finish();
    /// Finishes, unless that was done, and puts the list in its place.
    void Save();

private:
    void Append(QByteArrayView bytes);

    platform::AtomicFile file_;
    Header header_;
    int entriesPerPage_;
    int page_ = 0;
    int entriesOnPage_ = 0;       ///< With the held ones.
    QStringList lastHead_;        ///< That of the page started last.
    QList<QByteArray> headUtf8_;  ///< Its lines in UTF-8.
    QByteArrayView held_;         ///< The entries not copied yet.
    QByteArray unwritten_;        ///< In UTF-8.
    PieceWriter writer_;          ///< Last, so that it has stopped writing before the file goes.
    bool finished_ = false;
};

inline QString Blanks(qsizetype count) {
    return {count, u' '};
}

/// The path of a list in the period's default folder. `name` is the BAN and the kind's suffix, if it has one.
QString ErrorListPath(const QString& name);
/// Deletes that list and its continuations, "<name>.ERR*". Do so before making the new one.
void DeleteErrorLists(const QString& name);
/// Shows them, one after the other.
void PreviewErrorLists(const QString& name);

/// "*" for a field with a finding, or "!" for a blocking one when the switch ATTNMK is on.
char16_t FindingMark(bool blocking);
/// Puts that mark before a field. A field keeps one mark, and "!" wins.
void MarkFieldText(QString& field, bool blocking);

/// The agent's telephone of a business, as the page headers show it.
QString ContactPhone(const QString& ban);

}  // namespace audit
