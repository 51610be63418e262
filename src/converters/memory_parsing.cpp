/*
 * Loads text files into records in memory and writes them out again. Fixed-width lines go into a
 * set that is already open and are then sorted, while a delimited file closes the set and attaches
 * it anew.
 */
#include "converters/memory_parsing.h"

#include "components/record_file.h"
#include "components/text_file.h"
#include "platform/encoding.h"
#include "platform/files.h"

namespace converters {
namespace {

QString TextOf(const QString& fileName) {
    return platform::FromUtf8OrCp950(platform::ReadFile(fileName));
}

}  // namespace

QStringList NormaliseLines(const QString& text, QChar fill, int size) {
    constexpr QChar kEndOfData(0x1A);
    QStringList lines = components::SplitLines(text.section(kEndOfData, 0, 0));
    // Empty lines go before the filling, which would turn each into a record of nothing but fill.
    lines.removeAll(QString());
    for (QString& line : lines) {
        // With size 5 and a blank as fill, "AB" gets three blanks and "ABCDEFG" becomes "ABCDE".
        line = line.replace(QChar(0), fill).replace(QChar(0xFF), fill).leftJustified(size, fill, true);
    }
    return lines;
}

void TMemoryParsing::Open() {
    if (!Active()) {
        Attach();
    }
}

void TMemoryParsing::Close() {
    if (Active()) {
        Cancel();
        Detach();
    }
}

void TMemoryParsing::LoadFromFile(const QString& fileName) {
    RequireActive();
    ReplaceRecords(NormaliseLines(TextOf(fileName), ' ', Layout().RecordSize()));
    Sort();
    First();
}

void TMemoryParsing::LoadFromCSVFile(const QString& fileName, bool hasHeader) {
    const QStringList lines = components::SplitLines(TextOf(fileName));
    // The file has been read by now, so a read that throws leaves the open records alone.
    Close();
    SetDelimited(true);
    Attach(lines.mid(hasHeader ? 1 : 0));
}

void TMemoryParsing::SaveToFile(const QString& fileName) const {
    platform::WriteFile(fileName, components::EncodeRecordLines(TxtList()));
}

}  // namespace converters
