#pragma once

#include <QByteArray>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "components/record.h"
#include "platform/error.h"

namespace components {

/// A line of a "|"-separated file failed its row check, and the user has been shown why: whoever catches it
/// says no more about it.
class ERowRefused : public platform::Error {
public:
    using Error::Error;
};

/// A column of a "|"-separated file has a wrong length.
class ESizeErr : public ERowRefused {
public:
    using ERowRefused::ERowRefused;
};

/// The file opens, but what it holds is not what its layout reads. The message says what is wrong and what
/// the file should be.
class EContentRefused : public platform::Error {
public:
    using Error::Error;
};

/// The file is no UTF-8 text.
class EWrongEncoding : public EContentRefused {
public:
    using EContentRefused::EContentRefused;
};

/// Told of a folder that stands where a file is read.
inline constexpr char kFolderInPlaceOfFile[] = "此名稱是一個資料夾，不是檔案；請移除或更名後再執行。";

/// What is demanded of every line of a "|"-separated file.
enum class RowChecks {
    None,
    MaxSizes,    ///< one column for each field, none longer than its field in characters
    ExactSizes,  ///< and none shorter either, unless the field `mayBeShorter`
};

/// All records of a UTF-8 file, held as one text and handed out as views of it.
///
///     for (const Record& record : RecordFile::Load(path, kLayout)) { ... }
///
/// A byte-order mark is skipped; CR, LF and CR LF end a line; TAB and NUL read as blanks. The lengths of
/// fixed-width lines are not checked. Records and lines stay valid while the file or a copy of it lives.
class RecordFile {
public:
    class Iterator {
    public:
        Iterator(const RecordFile& file, int index) : file_(&file), index_(index) {}
        Record operator*() const { return (*file_)[index_]; }
        Iterator& operator++() {
            ++index_;
            return *this;
        }
        bool operator==(const Iterator&) const = default;

    private:
        const RecordFile* file_;
        int index_;
    };

    /// Throws `platform::Error` ("無法開啟指定的檔案:...") when the file is missing, unreadable or too
    /// large, `EWrongEncoding` when it is not UTF-8 text, and `EContentRefused` when a "|"-separated file
    /// has no "|" in its first line. A failed row check is shown to the user and then
    /// thrown: `ESizeErr` for a length, `ERowRefused` for the number of columns.
    static RecordFile Load(const QString& path, const RecordLayout& layout,
                           RowChecks checks = RowChecks::None);
    /// The lines of the file, read as `Load` reads them but without its checks: for a reader that brings
    /// an older form of the layout up to date before it parses.
    static QStringList LoadLines(const QString& path, const RecordLayout& layout);
    /// The same for content in memory; `name` stands for the file in messages.
    static RecordFile Parse(QByteArrayView content, const QString& name, const RecordLayout& layout,
                            RowChecks checks = RowChecks::None);
    /// The same for content that was decoded already, for a reader that went through the file anyway.
    static RecordFile FromText(QString text, const QString& name, const RecordLayout& layout,
                               RowChecks checks = RowChecks::None);

    const RecordLayout& Layout() const { return layout_; }
    int RecordCount() const { return static_cast<int>(lines_.size()); }
    bool IsEmpty() const { return lines_.empty(); }

    /// Indexes count from 0 and must be below `RecordCount`.
    QStringView Line(int index) const {
        return {text_.constData() + lines_[index].start, lines_[index].size};
    }
    Record operator[](int index) const { return {layout_, Line(index)}; }
    /// Asks the processor to fetch where line `index` lies, for a loop that will soon visit it.
    void PrefetchPlace(int index) const { __builtin_prefetch(&lines_[index]); }
    /// A copy of every line.
    QStringList Lines() const;

    Iterator begin() const { return {*this, 0}; }
    Iterator end() const { return {*this, RecordCount()}; }

private:
    struct Span {
        int32_t start;
        int32_t size;
    };

    RecordFile(const RecordLayout& layout, QString text);

    RecordLayout layout_;
    QString text_;
    std::vector<Span> lines_;
};

/// Larger files are not read. Some twelve million invoices; it also keeps every offset within 32 bits.
inline constexpr qint64 kMaxRecordFileSize = qint64{1} << 30;

/// True for a file that holds no record: nothing but a byte-order mark, blanks and line ends. False also for
/// one that cannot be read, which its loader tells of.
bool HoldsNoRecord(const QString& path);
/// What an import says of the file at `path` that holds no record to store.
QString NoRecordText(const QString& path);

/// Throws the error of a record file that cannot be opened.
[[noreturn]] void FailToOpen(const QString& name, const QString& reason);

/// Checks one line of the file `name` as `RecordFile::Load` does; `lineNumber` counts from 1.
void CheckRow(const Record& record, RowChecks checks, const QString& name, int lineNumber);

/// The content of a record file: UTF-8 without a byte-order mark, CR LF after every line.
QByteArray EncodeRecordLines(const QStringList& lines);

}  // namespace components
