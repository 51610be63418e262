#pragma once

#include <QByteArray>
#include <optional>

#include "annex/categories.h"
#include "components/record_file.h"

namespace annex {

/// The records of a category's declared file, read from `content` of the file at `path`, when every one of
/// them is whole: each has the length or the fields that the audit asks of its kind, each number field holds
/// a number, and each names its business by eight digits. Otherwise nothing, after a message that names the
/// first wrong line. Bytes that are not UTF-8 throw.
std::optional<components::RecordFile> ReadDeclaredRecords(const Category& category, const QString& path,
                                                          QByteArray content);

}  // namespace annex
