#include "components/csv_parser.h"

namespace components {
namespace {

bool Skip(QStringView& rest, char16_t wanted) {
    const bool found = rest.startsWith(wanted);
    rest = rest.sliced(found ? 1 : 0);
    return found;
}

QChar Take(QStringView& rest) {
    const QChar first = rest.front();
    rest = rest.sliced(1);
    return first;
}

/// Reads up to, but not including, the comma or line end that closes the column.
QString TakeColumn(QStringView& rest) {
    QString column;
    bool quoted = Skip(rest, u'"');
    while (!rest.isEmpty() && (quoted || !QStringView(u",\r\n").contains(rest.front()))) {
        const QChar c = Take(rest);
        if (c != u'"' || (quoted && Skip(rest, u'"'))) {
            column += c;
        } else {
            quoted = false;
        }
    }
    return column;
}

}  // namespace

void TCSVParser::Parse(QStringView text) {
    while (!text.isEmpty()) {
        QStringList columns{TakeColumn(text)};
        while (Skip(text, u',')) {
            columns << TakeColumn(text);
        }
        const bool blankRemainder = text.isEmpty() && columns.size() == 1 && columns[0].trimmed().isEmpty();
        if (!blankRemainder) {
            lines_ << columns;
        }
        Skip(text, u'\r');
        Skip(text, u'\n');
    }
}

void TCSVParser::LoadFromFile(const QString& path, TextEncoding encoding) {
    Parse(ReadText(path, encoding));
}

}  // namespace components
