#pragma once

#include <QStringList>
#include <functional>
#include <future>

#include "platform/files.h"

namespace audit {

/// A paged error list: UTF-8 with a byte-order mark and CR LF. It is written as it grows, so its length costs
/// no memory, but takes its place only at `Save`; a list that is not saved leaves no file. Its pieces are
/// written by a thread of their own while the next is gathered; what fails there is thrown by the next.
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
    /// Lines that take none: an entry's second line, totals, notes.
    void AddLine(QStringView line);
    void AddLines(const QStringList& lines);
    /// The same, already in UTF-8.
    void AddUtf8Line(QByteArrayView line);

    int EntriesOnPage() const { return entriesOnPage_; }

    void Save();

private:
    /// Waits for the piece being written, then hands it the gathered bytes.
    void HandOnGathered();

    platform::AtomicFile file_;
    Header header_;
    int entriesPerPage_;
    int page_ = 0;
    int entriesOnPage_ = 0;
    QByteArray unwritten_;       ///< In UTF-8.
    QByteArray writing_;         ///< The piece that `written_` writes; its room is used again for the next.
    std::future<void> written_;  ///< Last, so that it is waited for before the file goes.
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

/// Puts "*" before a field with a finding, or "!" for a blocking one when the switch ATTNMK is on.
/// A field keeps one mark, and "!" wins.
void MarkFieldText(QString& field, bool blocking);

/// The agent's telephone of a business, as the page headers show it.
QString ContactPhone(const QString& ban);

}  // namespace audit
