#pragma once

#include <optional>

#include "audit/returns/filing.h"

// The application record heads a filing: who files, what is due and how it is paid, and how many records
// each media file holds.
namespace upload {

/// The return that settles the tax: of a head office's two, the consolidated one. `file` must not be empty.
components::Record SettlingReturn(const components::RecordFile& file);

/// Builds the record and writes it to <BAN>.PKT_U. Gives nothing, after a message, when the filing must not
/// be sent.
std::optional<components::Record> CreateApplyRecA(const audit::Filing& filing);

/// The record's values joined by commas. The server expects them unquoted, whatever they hold.
QString CommaForm(const components::Record& application);

/// Writes the comma form to <BAN>.CSV; with its heading it is the small package of a single upload.
void WriteApplyRec(const components::Record& application, bool withHeader);

/// The checksum by which the record names a media file; zeros for one that is missing or has no line.
QString MediaFileCrc(const QString& path);

}  // namespace upload
