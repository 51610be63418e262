#pragma once

#include <QByteArray>
#include <QStringList>
#include <vector>

// The old system's records: fixed widths, counted in bytes of CP950.
namespace converters {

struct OldField {
    enum Form {
        Text,         ///< Trimmed.
        WholeNumber,  ///< Plain digits without leading zeros, when it is a number.
        Empty,        ///< Keeps its column, but no value.
        Dropped,
    };

    OldField(int bytes, Form written = Text) : width(bytes), form(written) {}

    int width;
    Form form;
};

using OldLayout = std::vector<OldField>;

const OldLayout& OldDeclarationLayout();
/// The declaration followed by what the filing server added.
const OldLayout& OldReceiptLayout();

/// The lines of an old file, as CP950 bytes. A file with a UTF-8 byte-order mark is recoded.
QList<QByteArray> SplitOldLines(const QByteArray& content);

/// The line's values joined by "|". Fields past the end of the line are empty.
QString FormatLine(const OldLayout& layout, const QByteArray& line);

}  // namespace converters
