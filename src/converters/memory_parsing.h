#pragma once

#include "components/stream_parsing.h"

namespace converters {

/// Records that live in memory and belong to no file.
class TMemoryParsing : public components::TStreamParsing {
public:
    explicit TMemoryParsing(const components::RecordLayout& layout) : TStreamParsing(layout) {}

    void Open();
    void Close();
    /// Replaces the records by the file's lines, each cut or filled to the record's size, and sorts them.
    void LoadFromFile(const QString& fileName);
    /// Opens afresh on a "|"-separated file.
    void LoadFromCSVFile(const QString& fileName, bool hasHeader);
    void SaveToFile(const QString& fileName) const;
};

/// The lines of a text up to a Ctrl-Z, without the empty ones, as records of exactly `size` characters.
QStringList NormaliseLines(const QString& text, QChar fill, int size);

}  // namespace converters
