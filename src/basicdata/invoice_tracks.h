#pragma once

#include <QString>

// The list of invoice tracks as a text file: one line "YYYMM,track,kind,format,type" for each row.
namespace basicdata {

/// Writes every track to `path`. A file that is there already is overwritten only when the user allows it,
/// and kept under its name stamped with the time otherwise. Returns where that file went; empty when it
/// was not moved.
QString ExportInvoiceTracks(const QString& path);

/// Replaces all tracks by those of the file, a UTF-8 text each of whose fields holds what the table holds. A
/// file that is not such a text, or a bad or repeated line, throws an error that names it and its first
/// wrong field, and the old tracks stay. Returns how many tracks came in.
qsizetype ImportInvoiceTracks(const QString& path);

}  // namespace basicdata
