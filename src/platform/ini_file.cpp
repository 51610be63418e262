/*
 * Holds an INI text as a list of lines and edits that list in place, so lines that a write does
 * not touch keep their text. Find and Write both rely on Locate, which scans from the top and
 * gives either the key's line or the place for a new one. Changes reach the disk only through
 * Save.
 */
#include "platform/ini_file.h"

#include <QRegularExpression>

#include "platform/encoding.h"
#include "platform/files.h"

namespace platform {
namespace {

const QRegularExpression& LineBreak() {
    // CR LF stands first so that it counts as one break, not as two with an empty line between.
    static const QRegularExpression lineBreak("\r\n|\r|\n");
    return lineBreak;
}

bool SameName(const QString& text, const QString& name) {
    return text.trimmed().compare(name, Qt::CaseInsensitive) == 0;
}

}  // namespace

IniFile::IniFile(const QString& text) : lines_(text.split(LineBreak())) {
    // A final line break leaves an empty last piece, which Text would turn into an extra blank
    // line. An empty text also splits into one piece, so last() has something to return.
    if (lines_.last().isEmpty()) {
        lines_.removeLast();
    }
}

IniFile IniFile::Load(const QString& path) {
    return FileExists(path) ? IniFile(FromUtf8OrCp950(ReadFile(path))) : IniFile();
}

void IniFile::Save(const QString& path) const {
    WriteFile(path, Text().toUtf8());
}

QString IniFile::Text() const {
    return lines_.isEmpty() ? QString() : lines_.join("\r\n") + "\r\n";
}

IniFile::Place IniFile::Locate(const QString& section, const QString& key) const {
    Place place;
    bool inside = false;
    for (qsizetype index = 0; index < lines_.size(); ++index) {
        const QString line = lines_[index].trimmed();
        if (line.startsWith('[') && line.endsWith(']')) {
            inside = SameName(line.sliced(1).chopped(1), section);
        } else if (inside && line.contains('=') && SameName(line.section('=', 0, 0), key)) {
            return {.line = index, .found = true};
        }
        if (inside && !line.isEmpty()) {
            place.line = index + 1;
        }
    }
    return place;
}

std::optional<QString> IniFile::Find(const QString& section, const QString& key) const {
    const Place place = Locate(section, key);
    if (!place.found) {
        return std::nullopt;
    }
    // Only the first "=" separates, so "a=b=c" yields "b=c".
    return lines_[place.line].section('=', 1).trimmed();
}

QString IniFile::Read(const QString& section, const QString& key, const QString& fallback) const {
    return Find(section, key).value_or(fallback);
}

void IniFile::Write(const QString& section, const QString& key, const QString& value) {
    // A line break inside a value would start another key.
    const QString line = QString(key + '=' + value).replace(LineBreak(), " ");
    const Place place = Locate(section, key);
    if (place.found) {
        lines_[place.line] = line;
    } else if (place.line >= 0) {
        lines_.insert(place.line, line);
    } else {
        lines_ << '[' + section + ']' << line;
    }
}

}  // namespace platform
