#pragma once

#include <QStringList>

namespace launch {

/// Replaces files of the program folder, all or none.
///
/// The new files and copies of the old ones are gathered in a work folder first, so that the change itself is
/// only a row of renames. A journal lets the next run undo a row that was cut off.
class FileTransaction {
public:
    /// Throws when an earlier, interrupted transaction cannot be undone.
    FileTransaction();
    ~FileTransaction();
    Q_DISABLE_COPY_MOVE(FileTransaction)

    /// `name` is relative to the program folder. A program is made executable. Throws.
    void Add(const QString& name, const QByteArray& content);

    /// Puts the files in place in the order of `Add`. When one fails, it restores the others and throws.
    void Commit();

    /// Undoes a commit that did not reach its last file, and removes the work folder. Throws.
    static void Recover();

private:
    QStringList names_;
};

}  // namespace launch
