#pragma once

#include "components/record_file.h"
#include "components/stream_parsing.h"
#include "components/text_file.h"

// Moves the records of an active parser from and to text files of other forms than its own.
// An import that is refused leaves the records as they were; an export leaves the cursor alone.
namespace components {

struct ImportOptions {
    TextEncoding encoding = TextEncoding::Utf8;
    /// The first line must hold the fields' labels, and is not stored.
    bool verifyHeader = false;
    /// For `LoadFromCSV`: blank lines give no record.
    bool skipEmpty = false;
    /// For `LoadFromNewCSV`.
    QChar separator = kColumnSeparator;
    bool removeAllDoubleQuote = false;
    RowChecks checks = RowChecks::None;
};

struct ExportOptions {
    TextEncoding encoding = TextEncoding::Utf8;
    bool includeHeader = false;
    bool writeBom = false;
    /// For `SaveToCSVUTF8`.
    QChar separator = kColumnSeparator;
    bool quoteHeader = false;
};

/// Replaces the records by the fixed-width lines of the file that are not blank.
void LoadFromTxtFile(TStreamParsing& parser, const QString& path, TextEncoding encoding = TextEncoding::Utf8);
/// Replaces the records by the separated lines of the file. A refusal is shown before it is thrown.
void LoadFromNewCSV(TStreamParsing& parser, const QString& path, const ImportOptions& options = {});
/// Appends the lines of a comma-separated file.
void LoadFromCSV(TStreamParsing& parser, const QString& path, const ImportOptions& options = {});

/// The trimmed values of every record that has any, joined by `separator`.
QByteArray SaveAsCSVStream(const TStreamParsing& parser, QChar separator, TextEncoding encoding);
/// The same into a UTF-8 file.
void SaveToCSVUTF8(const TStreamParsing& parser, const QString& path, const ExportOptions& options = {});
/// Comma-separated, quoted where needed.
void SaveToCSV(const TStreamParsing& parser, const QString& path, const ExportOptions& options = {});
/// The values one after the other; with `fillUpSpace` in fixed widths.
void SaveToTXTUTF8(const TStreamParsing& parser, const QString& path, bool fillUpSpace);

}  // namespace components
