/*
 * Keeps one text file for each server epoch in the server's folder, with one database path on each
 * line. Noting a path appends it without looking for an earlier entry, so repeats may pile up
 * until `ServedDatabases` drops them on reading. Forgetting deletes the file, and a list that
 * cannot be opened reads as empty.
 */
#include "platform/firebird/served_databases.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/firebird/server_folder.h"

namespace platform::firebird {
namespace {

constexpr char kPrefix[] = "served-";

QString ListOf(int64_t epoch) {
    return ServerRoot() + '/' + kPrefix + QString::number(epoch);
}

}  // namespace

void NoteServedDatabase(int64_t epoch, const QString& path) noexcept {
    const int descriptor = ::open(QFile::encodeName(ListOf(epoch)).constData(),
                                  O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (descriptor < 0) {
        return;
    }
    // One write of a line is appended whole, whatever other programs append at the same time.
    const QByteArray line = path.toUtf8() + '\n';
    [[maybe_unused]] const ssize_t written = ::write(descriptor, line.constData(), line.size());
    ::close(descriptor);
}

QStringList ServedDatabases(int64_t epoch) {
    QFile list(ListOf(epoch));
    if (!list.open(QIODevice::ReadOnly)) {
        return {};
    }
    QSet<QString> seen;
    QStringList databases;
    for (const QByteArray& line : list.readAll().split('\n')) {
        // The newline after the last path leaves an empty piece, which is skipped. "/a", "/b",
        // "/a" come back as "/a", "/b", in the order of their first appearance.
        if (const QString path = QString::fromUtf8(line); !path.isEmpty() && !seen.contains(path)) {
            seen.insert(path);
            databases.append(path);
        }
    }
    return databases;
}

void ForgetServedDatabases(int64_t epoch) {
    QFile::remove(ListOf(epoch));
}

void ForgetServedDatabasesOfEndedServers() {
    const QDir root(ServerRoot());
    // The pattern takes in the lists of every epoch, a running server's too.
    for (const QString& list : root.entryList({QString(kPrefix) + '*'}, QDir::Files | QDir::Hidden)) {
        QFile::remove(root.filePath(list));
    }
}

}  // namespace platform::firebird
