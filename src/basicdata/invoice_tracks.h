#pragma once

#include <QString>

// The list of invoice tracks as a text file: one line "YYYMM,track,kind,format,type" for each row.
namespace basicdata {

void ExportInvoiceTracks(const QString& path);

/// Replaces all tracks by those of the file, a UTF-8 text each of whose fields holds what the table holds. A
/// file that is not such a text, or a bad or repeated line, throws an error that names it and its first
/// wrong field, and the old tracks stay. Returns how many tracks came in.
qsizetype ImportInvoiceTracks(const QString& path);

}  // namespace basicdata
