#pragma once

#include <QStringList>

#include "components/text_file.h"

// Media files as lines of UTF-8 text. A line ends at CR, LF or CR LF; a byte-order mark is skipped; the file
// is found in whatever case.

namespace common {

/// Whether every line has `recordLength` characters and holds no NUL or TAB. The first bad line is reported
/// to the user in the words of the kind of file that has this length. The lengths of older layouts (80, 167,
/// 356, 920, 1080) serve as quiet probes: a wrong length is not reported. A missing file is quietly false.
bool CheckMediaFileLines(const QString& file, int recordLength);

/// Whether the file is there. A folder in its place is reported to the user, a missing file quietly false.
bool IsMediaFileThere(const QString& file);

/// Whether a reading tells the user what is wrong with a file, or only gives up, leaving the telling to a
/// later reading of the same file.
enum class FaultReport { Shown, Quiet };

/// The same check for a reader that goes through the file anyway, one piece of whole lines after the other.
class MediaLineCheck {
public:
    MediaLineCheck(QString file, int recordLength, FaultReport report = FaultReport::Shown)
        : file_(std::move(file)), recordLength_(recordLength), report_(report) {}

    /// False, after the report, when one of the lines is bad; look no further then.
    bool Take(QStringView lines);
    /// The same for lines of ASCII, whose bytes are their characters.
    bool Take(QByteArrayView asciiLines);
    /// How many lines were taken and found good.
    qsizetype GoodLines() const { return number_ - 1; }

private:
    template <typename Lines>
    bool TakeLines(Lines lines);

    QString file_;
    int recordLength_;
    FaultReport report_;
    qsizetype number_ = 1;
};

/// Missing, or without any line. With `notify` the user is told so and `gEmptyFileFound` is set.
bool IsEmptyMediaFile(const QString& file, bool notify = false);

/// Cleared and read by the invoice audit.
inline bool gEmptyFileFound = false;

/// Every line, trimmed, has the length of an annual adjustment record.
bool IsAdjustmentFile(const QString& file);

/// Inserts `text` before the 1-based `position` of every line and rewrites the file, all or nothing, with a
/// byte-order mark and CR LF. A missing file is left alone; one that is not UTF-8 throws.
void InsertIntoLines(const QString& file, const QString& text, qsizetype position);

/// Throws when the file cannot be read or is not UTF-8.
QStringList LoadUtf8Lines(const QString& file);

using components::SplitLines;

/// In bytes; 0 for a missing file.
int64_t GetFileSizeByName(const QString& file);

}  // namespace common
