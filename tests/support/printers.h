#pragma once

#include <QByteArray>
#include <QString>
#include <ostream>

// Lets GoogleTest show Qt's texts as text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(QStringView text, std::ostream* out) {
    PrintTo(text.toString(), out);
}

inline void PrintTo(const QByteArray& bytes, std::ostream* out) {
    PrintTo(QString::fromUtf8(bytes), out);
}

inline std::ostream& operator<<(std::ostream& out, const QString& text) {
    return out << text.toStdString();
}
