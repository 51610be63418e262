/*
 * Failure messages print these values through overloads that argument-dependent lookup finds, so
 * each one stands in the namespace of its type.
 */
#pragma once

#include <QByteArray>
#include <QString>
#include <ostream>

#include "platform/sql_row.h"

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

namespace platform {

// A null column shows as name=NULL, an empty text as name= with nothing after it.
inline void PrintTo(const SqlRow& row, std::ostream* out) {
    for (const QString& name : row.Names()) {
        *out << name.toStdString() << '=' << (row.IsNull(name) ? "NULL" : row.Text(name).toStdString())
             << ' ';
    }
}

}  // namespace platform
