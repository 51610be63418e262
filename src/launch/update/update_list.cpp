/*
 * Decides where a list item goes, whether the file there is already the right one and whether it
 * belongs to the user; it also marks the updater's own item as done. InstalledName turns the
 * list's Windows spelling into a path relative to the program folder and refuses one that leads
 * outside. IsUserFile expects a path in that form.
 */
#include "launch/update/update_list.h"

#include <QDir>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <filesystem>

#include "common/folder_files.h"
#include "launch/update/system_services.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace launch {
namespace {

/// `path` without links, "." and "..", as far as it exists; empty when it cannot be examined.
QString RealPath(const QString& path) {
    std::error_code error;
    const auto real = std::filesystem::weakly_canonical(QFile::encodeName(path).toStdString(), error);
    return error ? QString() : QFile::decodeName(real.c_str());
}

/// The list spells paths without regard to case, so "help/" has to find the folder "Help".
QString AsSpeltOnDisk(const QString& path) {
    const QFileInfo wanted(path);
    // Climbs until a part exists or the root is reached, then corrects the spelling on the way
    // back. An exact match wins, and a part that is not on disk keeps the list's spelling.
    if (wanted.exists() || wanted.isRoot()) {
        return path;
    }
    const QDir parent(AsSpeltOnDisk(wanted.path()));
    for (const QString& name : parent.entryList(QDir::AllEntries | QDir::Hidden)) {
        if (name.compare(wanted.fileName(), Qt::CaseInsensitive) == 0) {
            return parent.filePath(name);
        }
    }
    return parent.filePath(wanted.fileName());
}

}  // namespace

bool Matches(const QString& file, const UpdateItem& item) {
    return !item.CRC.isEmpty() && common::FnGetCRCCode(file) == item.CRC;
}

QString InstalledName(const UpdateItem& item) {
    // Refuses an empty name, "." and "..", both slashes and control characters; "..a" passes.
    static const QRegularExpression plainName(R"(\A(?!\.\.?\z)[^/\\\x00-\x1F]+\z)");
    if (!plainName.match(item.Name).hasMatch()) {
        throw platform::Error(
            QString("更新項目的名稱「%1」不是單一檔名（不可空白、不可含路徑）").arg(item.Name));
    }
    // The slash keeps a neighbour such as /opt/ivra-old from passing for /opt/ivra.
    const QString home = RealPath(platform::ProgramFolder()) + '/';
    const QString folder = ExpandCsidlPath(QString(item.InstallPath).replace('\\', '/'));
    const QString wanted = QDir(QDir(home).filePath(folder)).filePath(item.Name);
    // Links are resolved last: "help" may turn out to be one only when found as "Help", and the
    // test below must see where it leads.
    const QString path = RealPath(AsSpeltOnDisk(QDir::cleanPath(wanted)));
    // A drive letter would otherwise pass for the name of a subfolder.
    if (item.InstallPath.contains(':') || !path.startsWith(home)) {
        throw platform::Error(
            QString("「%1」的安裝位置「%2」不在程式資料夾內").arg(item.Name, item.InstallPath));
    }
    return path.mid(home.size());
}

bool IsUserFile(const QString& installedName) {
    // Covers DB/12/x.fdb, DB/QAV_MAIN.FDB and an .ini file in any folder, but not
    // DB/QAV_CODES.FDB, which Stage merges.
    static const QRegularExpression userFile(
        R"(\A((UpLoad|Log|DbTxt|Cert|DB/\d+)/.*|DB/QAV_MAIN\..*|.*\.ini)\z)",
        QRegularExpression::CaseInsensitiveOption);
    return userFile.match(installedName).hasMatch();
}

// A list marked this way no longer offers CheckSelfUpdate an item to install.
QString WithUpdaterDone(const QString& xml) {
    QString result;
    QXmlStreamReader reader(xml.trimmed());
    QXmlStreamWriter writer(&result);
    while (!reader.atEnd()) {
        reader.readNext();
        writer.writeCurrentToken(reader);
        if (reader.isStartElement() && reader.name() == u"Action") {
            const QString action = reader.readElementText(QXmlStreamReader::SkipChildElements);
            writer.writeCharacters(action == "U" ? "X" : action);
            // readElementText has already consumed the end tag, so the loop will not copy it.
            writer.writeEndElement();
        }
    }
    return result;
}

}  // namespace launch
