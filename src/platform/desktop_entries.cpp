#include "platform/desktop_entries.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include "platform/files.h"

namespace platform {

QString UserDataFile(const QString& name) {
    return JoinPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation), name);
}

void WriteUserDataFile(const QString& name, const QString& text) {
    MakeFolder(QFileInfo(UserDataFile(name)).path());
    WriteFile(UserDataFile(name), text.toUtf8());
}

/// An argument of an Exec line is escaped twice: for the command, and then as a value of the file.
/// Some launchers understand no quotes, so a plain path gets none.
QString ExecArgument(QString path) {
    if (!path.contains(QRegularExpression(R"([^\w/.+-])", QRegularExpression::UseUnicodePropertiesOption))) {
        return path;
    }
    path.replace(QRegularExpression(R"((["`$\\]))"), R"(\\1)");
    return '"' + path.replace('\\', R"(\\)").replace('\n', R"(\n)").replace('%', "%%") + '"';
}

}  // namespace platform
