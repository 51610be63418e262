#include "components/file_parsing.h"

#include "components/text_file.h"
#include "platform/files.h"

namespace components {
namespace {

QStringList CutIntoRecords(const QStringList& lines, int recordSize) {
    QStringList records;
    for (const QString& line : lines) {
        for (qsizetype start = 0; start < line.size(); start += recordSize) {
            records << line.mid(start, recordSize);
        }
    }
    return records;
}

}  // namespace

void TFileParsing::Open(const QString& fileName) {
    if (Active()) {
        return;
    }
    fileName_ = fileName;
    if (fileName.endsWith(".csv", Qt::CaseInsensitive)) {
        SetDelimited(true);
    }
    Attach(fileName.isEmpty() ? QStringList{QString(Layout().RecordSize(), u' ')} : ReadRecords());
}

void TFileParsing::Close() {
    if (!Active()) {
        return;
    }
    Cancel();
    Detach();
    if (options_.CloseAndSave && !ReadOnly() && !fileName_.isEmpty()) {
        platform::WriteFile(fileName_, EncodeTextLines(TxtList(), TextEncoding::Utf8, /*writeBom=*/true));
    }
}

void TFileParsing::LoadFromNewCSV(const QString& fileName, RowChecks checks) {
    Close();
    SetDelimited(true);
    fileName_ = fileName;
    const QStringList records = ReadRecords();
    for (int index = 0; index < records.size(); ++index) {
        CheckRow(Record(Layout(), records[index]), checks, fileName, index + 1);
    }
    Attach(records);
}

QStringList TFileParsing::ReadRecords() const {
    if (options_.AllowCreate && !platform::FileExists(fileName_)) {
        try {
            platform::WriteFile(fileName_, {});
        } catch (const platform::FileError& error) {
            FailToOpen(fileName_, error.Message());
        }
    }
    QStringList lines = RecordFile::Load(fileName_, Layout()).Lines();
    if (!Layout().IsDelimited()) {
        const bool cut = !options_.TextLineMode && Layout().RecordSize() > 0;
        return cut ? CutIntoRecords(lines, Layout().RecordSize()) : lines;
    }
    if (options_.VerifyHeader && !lines.isEmpty() && IsHeader(lines.first())) {
        lines.removeFirst();
    }
    return lines;
}

bool TFileParsing::IsHeader(const QString& line) const {
    const Record header(Layout(), line);
    if (header.ColumnCount() != Layout().FieldCount() && !options_.VerifyHeaderNoRaise) {
        FailToOpen(fileName_, "檔案" + fileName_ + "第1列的欄位數量不正確.");
    }
    const auto compared = Layout().FieldDefs().first(std::min(header.ColumnCount(), Layout().FieldCount()));
    return std::all_of(compared.begin(), compared.end(), [&](const TParsingFieldDef& def) {
        return header[def].PlainText().toString().remove(u'"') == def.Label().trimmed();
    });
}

}  // namespace components
