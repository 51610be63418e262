/*
 * Moves records between a `TStreamParsing` and text files. The loaders first turn the whole file
 * into rows of strings and check them, and only then touch the parser, so a refused file leaves
 * its records alone. Two of them end in `ReplaceRows`, while `LoadFromCSV` only appends. The
 * writers read the records by number, not through the cursor, and pass the collected lines to an
 * encoder.
 */
#include "components/record_exchange.h"

#include "components/csv_parser.h"
#include "components/delimited_text.h"
#include "platform/files.h"
#include "platform/prompter.h"

namespace components {
namespace {

using Rows = QList<QStringList>;

void AppendRows(TStreamParsing& parser, const Rows& rows) {
    for (const QStringList& row : rows) {
        parser.Append();
        for (const TParsingFieldDef& def : parser.Layout().FieldDefs()) {
            // `value` gives an empty string for a column the row lacks, so short rows leave their
            // last fields empty; surplus columns are ignored.
            parser.Fields().Set(def, row.value(def.Index));
        }
        parser.Post();
    }
}

void ReplaceRows(TStreamParsing& parser, const Rows& rows) {
    // Comes before `Clear`, so that a refusal here costs no records.
    parser.RequireWritable();
    parser.Cancel();
    parser.Clear();
    AppendRows(parser, rows);
    parser.First();
}

QStringList Labels(const RecordLayout& layout) {
    QStringList labels;
    for (const TParsingFieldDef& def : layout.FieldDefs()) {
        labels << def.Label().trimmed();
    }
    return labels;
}

/// Empty when `header` holds the layout's labels.
QString HeaderFault(const QStringList& header, const RecordLayout& layout, const QString& path,
                    const QString& demand) {
    // The labels are in field order, so a position in this list is also the field's `Index`. Only
    // the first difference is reported.
    const QStringList labels = Labels(layout);
    if (header.size() != labels.size()) {
        return "檔案" + path + "第1列的欄位數量不正確.";
    }
    for (int column = 0; column < labels.size(); ++column) {
        if (header[column].trimmed() != labels[column]) {
            // All values go into a single `arg` call, so a "%1" inside a label is not taken for a
            // placeholder.
            return QString("第%1欄的欄位名稱不符，%2[%3].")
                .arg(QString::number(column), demand, labels[column]);
        }
    }
    return {};
}

[[noreturn]] void ShowAndFail(const QString& message) {
    platform::ShowMessage(message);
    throw platform::Error(message);
}

QStringList ReadLinesOrShowWhy(const QString& path, TextEncoding encoding) {
    if (!platform::FileExists(path)) {
        ShowAndFail("系統找不到檔案:" + path);
    }
    // Only a `FileError` gets the message with the encoding hint; any other error passes through
    // without being shown here.
    try {
        return ReadTextLines(path, encoding);
    } catch (const platform::FileError& error) {
        ShowAndFail(QString("系統無法開啟檔案，檔案名稱：%1\r\n請檢查檔案是否為%2格式\r\n錯誤原因：%3")
                        .arg(path, encoding == TextEncoding::Utf8 ? "UTF-8" : "Big5", error.Message()));
    }
}

Rows TrimmedValues(const TStreamParsing& parser) {
    // Creates one empty list per record, which the loop then fills by record number.
    Rows rows(parser.RecordCount());
    for (int recNo = 0; recNo < parser.RecordCount(); ++recNo) {
        const Record record = parser.At(recNo);
        for (const TParsingFieldDef& def : parser.Layout().FieldDefs()) {
            rows[recNo] << record[def].AsString().trimmed();
        }
    }
    return rows;
}

QStringList SeparatedLines(const TStreamParsing& parser, QChar separator) {
    QStringList lines;
    for (const QStringList& row : TrimmedValues(parser)) {
        // Joined without the separator on purpose: three empty values give "" here, but "||" with
        // a "|" between them, which would not look empty.
        if (!row.join(QString()).isEmpty()) {
            lines << row.join(separator);
        }
    }
    return lines;
}

QString FilledValue(const TParsingField& field) {
    const TParsingFieldDef& def = field.FieldDef();
    // Without this flag the value is taken as it stands and is not filled up, so its length
    // depends on what the record holds.
    if (!def.AutoFilterFillChar) {
        return field.AsString();
    }
    const QString text =
        def.FieldType == FieldKind::Decimal ? StoredDigits(def, field.AsString()) : field.AsString();
    // Neither call cuts a longer value. With size 5 and fill "0", a right-aligned "15" becomes
    // "00015", while "123456" stays as it is and shifts the fields after it.
    return def.Alignment == FieldAlignment::Right ? text.rightJustified(def.Size, def.FillChar)
                                                  : text.leftJustified(def.Size, def.FillChar);
}

}  // namespace

void LoadFromTxtFile(TStreamParsing& parser, const QString& path, TextEncoding encoding) {
    Rows rows;
    for (const QString& line : ReadTextLines(path, encoding)) {
        if (line.trimmed().isEmpty()) {
            continue;
        }
        QStringList& row = rows.emplace_back();
        for (const TParsingFieldDef& def : parser.Layout().FieldDefs()) {
            // A short line is no error: of 10 characters, a field at 8 with size 5 gets the last
            // 2, and one at 12 gets an empty string.
            row << line.mid(def.StartPos, def.Size);
        }
    }
    ReplaceRows(parser, rows);
}

void LoadFromNewCSV(TStreamParsing& parser, const QString& path, const ImportOptions& options) {
    const QStringList lines = ReadLinesOrShowWhy(path, options.encoding);
    // A file of one blank line counts as having no lines. It skips the header and row checks, and
    // `ReplaceRows` then runs without rows and leaves the parser empty.
    const bool blankFile = lines.size() == 1 && lines[0].trimmed().isEmpty();
    // The row check needs columns, so the fields are used in their "|"-separated form even if the
    // parser's own layout has fixed widths.
    const RecordLayout delimited = parser.Layout().WithDelimited(true);
    Rows rows;
    for (int index = 0; !blankFile && index < lines.size(); ++index) {
        QStringList row = SplitDelimited(lines[index], options.separator);
        if (options.removeAllDoubleQuote) {
            // Done after the split but before the checks, so the removed quotes count neither in
            // the header comparison nor in the column lengths.
            row.replaceInStrings("\"", "");
        }
        if (index == 0 && options.verifyHeader) {
            if (const QString fault = HeaderFault(row, delimited, path, "應該為"); !fault.isEmpty()) {
                ShowAndFail(fault);
            }
            continue;
        }
        CheckRow(Record(delimited, QuotedText(row, kColumnSeparator)), options.checks, path, index + 1);
        rows << row;
    }
    ReplaceRows(parser, rows);
}

void LoadFromCSV(TStreamParsing& parser, const QString& path, const ImportOptions& options) {
    TCSVParser csv;
    csv.LoadFromFile(path, options.encoding);
    Rows rows = csv.Lines();
    if (options.skipEmpty) {
        // A blank line arrives as a row with a single blank value. These go before the header
        // check, so that blank lines at the top are not taken for the header.
        rows.removeIf([](const QStringList& row) { return row.size() == 1 && row[0].trimmed().isEmpty(); });
    }
    if (options.verifyHeader && !rows.isEmpty()) {
        // `takeFirst` also removes the header from the rows, so it is not stored. A file without
        // rows skips this check.
        const QString fault = HeaderFault(rows.takeFirst(), parser.Layout(), path, "應該必須為");
        if (!fault.isEmpty()) {
            // Thrown without being shown, unlike in `LoadFromNewCSV`; telling the user is left to
            // the caller.
            throw platform::Error(fault);
        }
    }
    AppendRows(parser, rows);
}

QByteArray SaveAsCSVStream(const TStreamParsing& parser, QChar separator, TextEncoding encoding) {
    return EncodeTextLines(SeparatedLines(parser, separator), encoding);
}

void SaveToCSVUTF8(const TStreamParsing& parser, const QString& path, const ExportOptions& options) {
    QStringList lines = SeparatedLines(parser, options.separator);
    // Added after the blank records were dropped, so the header is written even when no record is
    // left.
    if (options.includeHeader) {
        const QStringList labels = Labels(parser.Layout());
        lines.prepend(options.quoteHeader ? QuotedText(labels, options.separator)
                                          : labels.join(options.separator));
    }
    platform::WriteFile(path, EncodeTextLines(lines, TextEncoding::Utf8, options.writeBom));
}

void SaveToCSV(const TStreamParsing& parser, const QString& path, const ExportOptions& options) {
    QStringList lines;
    if (options.includeHeader) {
        lines << CommaText(Labels(parser.Layout()));
    }
    // Blank records are written too, unlike in `SaveToCSVUTF8`, so the lines match the records one
    // for one.
    for (const QStringList& row : TrimmedValues(parser)) {
        lines << CommaText(row);
    }
    platform::WriteFile(path, EncodeTextLines(lines, options.encoding, options.writeBom));
}

void SaveToTXTUTF8(const TStreamParsing& parser, const QString& path, bool fillUpSpace) {
    QStringList lines(parser.RecordCount());
    for (int recNo = 0; recNo < parser.RecordCount(); ++recNo) {
        const Record record = parser.At(recNo);
        for (const TParsingFieldDef& def : parser.Layout().FieldDefs()) {
            lines[recNo] += fillUpSpace ? FilledValue(record[def]) : record[def].AsString();
        }
    }
    platform::WriteFile(path, EncodeRecordLines(lines));
}

}  // namespace components
