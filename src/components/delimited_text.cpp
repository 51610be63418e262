#include "components/delimited_text.h"

#include <algorithm>

namespace components {
namespace {

/// The length, with both quotes, of the quoted piece that `rest` begins with; 0 when it begins with none.
qsizetype QuotedLength(QStringView rest, QChar separator) {
    if (!rest.startsWith(u'"')) {
        return 0;
    }
    for (qsizetype at = rest.indexOf(u'"', 1); at >= 0; at = rest.indexOf(u'"', at + 2)) {
        if (at + 1 == rest.size() || rest[at + 1] == separator) {
            return at + 1;
        }
        if (rest[at + 1] != u'"') {
            break;
        }
    }
    return 0;
}

}  // namespace

QStringList SplitDelimited(QStringView line, QChar separator) {
    QStringList pieces;
    for (qsizetype start = 0; start <= line.size();) {
        const QStringView rest = line.sliced(start);
        qsizetype length = QuotedLength(rest, separator);
        if (length > 0) {
            pieces << rest.sliced(1, length - 2).toString().replace("\"\"", "\"");
        } else {
            const qsizetype end = rest.indexOf(separator);
            length = end < 0 ? rest.size() : end;
            pieces << rest.first(length).toString();
        }
        start += length + 1;
    }
    return pieces;
}

QString QuoteText(const QString& text) {
    return u'"' + QString(text).replace("\"", "\"\"") + u'"';
}

QString QuotedText(const QStringList& values, QChar separator) {
    QStringList columns;
    std::transform(values.begin(), values.end(), std::back_inserter(columns), QuoteText);
    return columns.join(separator);
}

QString CommaText(const QStringList& values) {
    const auto needsQuotes = [](QChar c) { return c <= u' ' || c == u',' || c == u'"'; };
    QStringList columns;
    for (const QString& value : values) {
        columns << (std::any_of(value.begin(), value.end(), needsQuotes) ? QuoteText(value) : value);
    }
    return columns.join(u',');
}

}  // namespace components
