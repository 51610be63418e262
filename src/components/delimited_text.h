#pragma once

#include <QStringList>

namespace components {

/// Splits one line at `separator`. A piece wholly enclosed in double quotes loses them and may hold the
/// separator; two quotes inside it stand for one. Any other quote is ordinary text.
QStringList SplitDelimited(QStringView line, QChar separator);

/// `text` in double quotes, with its own quotes doubled.
QString QuoteText(const QString& text);

/// Every value quoted, joined by `separator`.
QString QuotedText(const QStringList& values, QChar separator);

/// The values joined by commas; those with a blank, a control character, a comma or a quote are quoted.
QString CommaText(const QStringList& values);

}  // namespace components
