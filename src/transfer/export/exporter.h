#pragma once

#include <vector>

#include "common/target_file.h"
#include "components/record_builder.h"
#include "database/data_module.h"

// Writes rows of a table as the lines of a file. What differs between the files is an `ExportKind`.
namespace transfer {

using common::TargetFile;

/// The rows of the business that is given.
inline constexpr char kRowsOfBusiness[] = "BAN = ?";

/// How one kind of file is made. Each field takes the column of its own name, where there is one.
struct ExportKind {
    const components::RecordLayout& layout;
    const char* table = nullptr;
    database::SqlConnection database::TdmQAV::*database = &database::TdmQAV::dbQavWin;
    const char* condition = kRowsOfBusiness;
    /// Leaves no ties, so that the same rows always give the same bytes.
    const char* order = nullptr;
    /// The field that numbers the lines of the file from 1.
    const char* serialField = nullptr;
    /// Sets the fields that are not simply a column.
    void (*complete)(components::RecordBuilder& line, const database::SqlRow& row) = nullptr;
    /// The columns that `complete` reads, separated by blanks. No other column is read that no field takes.
    const char* completeReads = "";
};

/// The rows of one file.
struct ExportRows {
    /// Values for the kind's condition. The rows of each selection follow those of the one before.
    std::vector<platform::SqlParams> selections;
    /// Fields that have the same value on every line, whatever the row holds.
    database::SqlRow constants;
};

/// One selection for each key.
ExportRows RowsOf(const QStringList& keys, database::SqlRow constants = {});

int64_t CountRows(const ExportKind& kind, const ExportRows& rows);

/// The statement that reads the rows of one selection: the columns that the lines take, in the kind's order.
QString ExportQuery(const ExportKind& kind, const database::SqlRow& constants);

/// Writes the file, an empty one when there are no rows. After a failure the former file is still there.
void ExportFile(const ExportKind& kind, const ExportRows& rows, TargetFile& target);

/// Gives a field a column's value: zoned where the field is, else as its plain text.
void SetField(components::RecordBuilder& line, const components::TParsingFieldDef& field,
              const database::SqlValue& value);

}  // namespace transfer
