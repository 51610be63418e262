/*
 * Reads UTF-8 record files into one text with an index of line spans, from which lines and records
 * are handed out as views. `Load` reads the bytes, `Parse` decodes them and `FromText` splits and
 * checks them; each calls the next, so a caller can enter at the stage that fits what it has.
 * `LoadLines` stops after the split. Failures are thrown as `platform::Error` or a class derived
 * from it, and a failed row check is shown to the user first.
 */
#include "components/record_file.h"

#include <QFile>
#include <QFileInfo>

#include "components/characters.h"
#include "components/text_file.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/prompter.h"

namespace components {
namespace {

constexpr char kDelimitedForm[] = "請確認您讀取的檔案符合新版檔案格式，UTF-8編碼並以pipe「|」為分隔符號。";
constexpr char kFixedWidthForm[] = "請確認您讀取的檔案符合新版檔案格式，為UTF-8編碼的文字檔。";
constexpr char kTooLarge[] = "檔案過大，無法讀取。";

QByteArray ReadContent(const QString& path) {
    const QFileInfo file(platform::ResolveFile(path));
    if (file.isDir()) {
        FailToOpen(path, kFolderInPlaceOfFile);
    }
    if (!file.isFile()) {
        FailToOpen(path, QString("無法開啟指定的檔案\"%1\".").arg(path));
    }
    // Tested before reading, so that an oversized file is never brought into memory.
    if (file.size() > kMaxRecordFileSize) {
        FailToOpen(path, kTooLarge);
    }
    try {
        return platform::ReadFile(path);
    } catch (const platform::Error& error) {
        // Reading can still fail after the tests above; the error is wrapped so that its message
        // begins like the others.
        FailToOpen(path, error.Message());
    }
}

/// The file opens, but what it holds is not what the layout reads. The advice describes a file of the
/// layout's own form: only a "|"-separated one has pipes.
template <class Refusal>
[[noreturn]] void RefuseContent(const QString& name, const RecordLayout& layout, const QString& fault) {
    throw Refusal("檔案" + name + fault + "\r\n" + (layout.IsDelimited() ? kDelimitedForm : kFixedWidthForm));
}

QString Decode(QByteArrayView content, const QString& name, const RecordLayout& layout) {
    // Repeated here because content given to `Parse` did not pass through `ReadContent`. A UTF-8
    // byte yields at most one UTF-16 unit, so the limit of 2^30 bytes also keeps the spans within
    // `int32_t`.
    if (content.size() > kMaxRecordFileSize) {
        FailToOpen(name, kTooLarge);
    }
    std::optional<QString> text = platform::FromStrictUtf8(content);
    if (!text) {
        RefuseContent<EWrongEncoding>(name, layout, kNotUtf8Text);
    }
    return std::move(*text);
}

template <class Failure>
[[noreturn]] void RefuseRow(const QString& name, int lineNumber, const QString& fault) {
    const QString message = "檔案" + name + "\r\n第" + QString::number(lineNumber) + "列" + fault;
    platform::ShowMessage(message);
    throw Failure(message);
}

}  // namespace

RecordFile::RecordFile(const RecordLayout& layout, QString text) : layout_(layout), text_(std::move(text)) {
    const auto size = static_cast<int32_t>(text_.size());
    // The non-const `data` detaches the string, so the replacements below do not reach other
    // copies of the text. Each replaces one unit by one, which keeps all offsets valid.
    auto* chars = reinterpret_cast<char16_t*>(text_.data());
    int32_t start = 0;
    for (int32_t at = 0; at < size; ++at) {
        const char16_t c = chars[at];
        // CR is the highest of the characters handled below, so one comparison passes over nearly
        // all of the text.
        if (c > u'\r') {
            continue;
        }
        if (c == u'\t' || c == u'\0') {
            chars[at] = u' ';
        } else if (c == u'\r' || c == u'\n') {
            // For "AB\r\nC" this stores {0, 2}, steps over the LF and sets `start` to 4; the code
            // after the loop adds {4, 1}. An empty line in between is kept with size 0.
            lines_.push_back({start, at - start});
            if (c == u'\r' && at + 1 < size && chars[at + 1] == u'\n') {
                ++at;
            }
            start = at + 1;
        }
    }
    // Takes a last line that has no line end. After a closing line end `start` equals `size`, so
    // no empty line is added.
    if (start < size) {
        lines_.push_back({start, size - start});
    }
}

RecordFile RecordFile::Load(const QString& path, const RecordLayout& layout, RowChecks checks) {
    return Parse(ReadContent(path), path, layout, checks);
}

QStringList RecordFile::LoadLines(const QString& path, const RecordLayout& layout) {
    return RecordFile(layout, Decode(ReadContent(path), path, layout)).Lines();
}

RecordFile RecordFile::Parse(QByteArrayView content, const QString& name, const RecordLayout& layout,
                             RowChecks checks) {
    return FromText(Decode(content, name, layout), name, layout, checks);
}

RecordFile RecordFile::FromText(QString text, const QString& name, const RecordLayout& layout,
                                RowChecks checks) {
    RecordFile file(layout, std::move(text));
    // Fixed-width files leave here, so `checks` has no effect on them.
    if (!layout.IsDelimited() || file.IsEmpty()) {
        return file;
    }
    // A layout with a single field has no separator to look for.
    if (layout.FieldCount() > 1 && !file.Line(0).contains(kColumnSeparator)) {
        RefuseContent<EContentRefused>(name, layout, "的第1列沒有pipe「|」分隔符號。");
    }
    for (int index = 0; checks != RowChecks::None && index < file.RecordCount(); ++index) {
        CheckRow(file[index], checks, name, index + 1);
    }
    return file;
}

QStringList RecordFile::Lines() const {
    QStringList lines;
    lines.reserve(RecordCount());
    for (int index = 0; index < RecordCount(); ++index) {
        lines << Line(index).toString();
    }
    return lines;
}

QString NoRecordText(const QString& path) {
    return "檔案" + platform::ResolveFile(path) + "中沒有任何資料（0筆），未匯入，原有資料未變動。";
}

bool HoldsNoRecord(const QString& path) {
    QFile file(platform::ResolveFile(path));
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    // Read a piece at a time: the first byte of an ordinary file ends the search.
    constexpr qint64 kPiece = qint64{1} << 16;
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\0'; };
    QByteArray piece = file.read(kPiece);
    QByteArrayView rest(piece);
    // The UTF-16 marks are skipped as well; since NUL bytes count as blank, a UTF-16 file of only
    // blanks and line ends also holds no record.
    for (const QByteArrayView mark :
         {QByteArrayView(platform::kUtf8Bom), QByteArrayView("\xFF\xFE"), QByteArrayView("\xFE\xFF")}) {
        if (rest.startsWith(mark)) {
            rest = rest.sliced(mark.size());
            break;
        }
    }
    while (!piece.isEmpty()) {
        if (!std::ranges::all_of(rest, isBlank)) {
            return false;
        }
        piece = file.read(kPiece);
        rest = piece;
    }
    // A failed read returns an empty piece just like the end of the file; only the error state
    // tells them apart.
    return file.error() == QFile::NoError;
}

void FailToOpen(const QString& name, const QString& reason) {
    throw platform::Error("無法開啟指定的檔案:" + name + "\r\n" + reason);
}

void CheckRow(const Record& record, RowChecks checks, const QString& name, int lineNumber) {
    if (checks == RowChecks::None) {
        return;
    }
    // Comes first, because lengths can be matched to fields only when there is one column for
    // each.
    if (record.ColumnCount() != record.Layout().FieldCount()) {
        RefuseRow<ERowRefused>(name, lineNumber, "的欄位數量不正確.");
    }
    for (const TParsingFieldDef& def : record.Layout().FieldDefs()) {
        const qsizetype size = CharacterCount(record[def].PlainText());
        // With size 8, a value of 9 characters is refused under both checks, and one of 7 only
        // under `ExactSizes`, unless the field is exempt.
        const bool exact = checks == RowChecks::ExactSizes && def.AutoFilterFillChar && !def.mayBeShorter;
        if (size > def.Size || (exact && size < def.Size)) {
            RefuseRow<ESizeErr>(name, lineNumber, QString("第%1欄的長度不正確").arg(def.Index + 1));
        }
    }
}

QByteArray EncodeRecordLines(const QStringList& lines) {
    return EncodeTextLines(lines, TextEncoding::Utf8);
}

}  // namespace components
