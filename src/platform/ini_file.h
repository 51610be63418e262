#pragma once

#include <QStringList>
#include <optional>

namespace platform {

/// An INI text in memory. Unlike QSettings it escapes nothing and keeps comments and order.
/// Sections and keys are compared without regard to case.
class IniFile {
public:
    IniFile() = default;
    explicit IniFile(const QString& text);

    /// Reads UTF-8, or CP950 when the file is not that. A missing file is empty.
    static IniFile Load(const QString& path);
    /// Writes UTF-8 with CR LF, all or nothing.
    void Save(const QString& path) const;
    QString Text() const;

    std::optional<QString> Find(const QString& section, const QString& key) const;
    QString Read(const QString& section, const QString& key, const QString& fallback = {}) const;
    void Write(const QString& section, const QString& key, const QString& value);

private:
    /// The key's line, or where it would be added; -1 when the section is missing.
    struct Place {
        qsizetype line = -1;
        bool found = false;
    };
    Place Locate(const QString& section, const QString& key) const;

    QStringList lines_;
};

}  // namespace platform
