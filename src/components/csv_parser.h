#pragma once

#include <QList>
#include <QStringList>

#include "components/text_file.h"

namespace components {

/// Splits comma-separated text into lines and columns. A column that begins with a double quote may hold
/// commas, line breaks and doubled quotes; any other double quote is dropped.
class TCSVParser {
public:
    /// Both add to the lines already held.
    void Parse(QStringView text);
    void LoadFromFile(const QString& path, TextEncoding encoding = TextEncoding::Utf8);
    void Clear() { lines_.clear(); }

    /// Every line has at least one column.
    const QList<QStringList>& Lines() const { return lines_; }

private:
    QList<QStringList> lines_;
};

}  // namespace components
