#pragma once

#include "components/record_file.h"
#include "components/stream_parsing.h"

namespace components {

struct FileParsingOptions {
    /// `Open` creates a missing file.
    bool AllowCreate = true;
    /// `Close` writes the records back, in UTF-8 with a byte-order mark.
    bool CloseAndSave = false;
    /// Off: a fixed-width file need not have line ends, and is cut every `RecordSize` characters.
    bool TextLineMode = true;
    /// A first line of a "|"-separated file that equals the fields' labels is dropped.
    bool VerifyHeader = false;
    /// With `VerifyHeader`: a first line with another number of columns is no error.
    bool VerifyHeaderNoRaise = false;
};

/// The records of one file, edited in memory. Only `Close` saves; destruction never does.
class TFileParsing : public TStreamParsing {
public:
    explicit TFileParsing(const RecordLayout& layout, FileParsingOptions options = {})
        : TStreamParsing(layout), options_(options) {}

    const QString& FileName() const { return fileName_; }

    /// Reads the file and fails as `RecordFile::Load` does; nothing happens when already active. A ".csv"
    /// file is taken to be "|"-separated. Without a name the parser starts with one blank record and saves
    /// nothing.
    void Open(const QString& fileName = {});
    /// An unposted edit is dropped. The parser is inactive afterwards, even when saving fails.
    void Close();

    /// Closes, then opens the file as "|"-separated and checks its rows. A failure leaves the parser
    /// inactive.
    void LoadFromNewCSV(const QString& fileName, RowChecks checks);

private:
    QStringList ReadRecords() const;
    bool IsHeader(const QString& line) const;

    FileParsingOptions options_;
    QString fileName_;
};

}  // namespace components
