#include "common/media_lines.h"

#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>

#include "common/identity.h"
#include "components/record_file.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/prompter.h"

namespace common {
namespace {

using components::TextEncoding;

constexpr int kZeroTaxLength = 83;
constexpr int kAdjustmentLength = 226;

/// How the faults of one kind of file are worded. "%1" is the line number.
struct Wording {
    std::vector<int> recordLengths;
    const char* kind;
    const char* lengthPlace;  ///< nullptr: a wrong length is not reported.
    const char* blankPlace;
};

constexpr char kBySerial[] = "\r檔案中流水號第 < %1 > 筆有誤";
constexpr char kByLine[] = "\r檔案中第 < %1 > 筆有誤";

const Wording& WordingFor(int recordLength) {
    static const Wording kKnown[] = {
        {{81}, "進銷檔", kBySerial, kBySerial},
        {{kZeroTaxLength}, "零稅率檔", kByLine, kBySerial},
        {{168}, "舊乘人小汽車及機車進項憑證檔", kBySerial, kBySerial},
        {{kAdjustmentLength}, "年度調整表資料媒體檔", kByLine, kBySerial},
        {{524, 528}, "固定資產退稅資料檔", kByLine, kBySerial},
        {{80, 167, 356, 920, 1080}, "檔案", nullptr, kByLine},
    };
    static const Wording kOther = {{}, "檔案", "", kByLine};
    for (const Wording& wording : kKnown) {
        if (std::count(wording.recordLengths.begin(), wording.recordLengths.end(), recordLength) > 0) {
            return wording;
        }
    }
    return kOther;
}

enum class LineState { Good, WrongLength, IllegalBlank };

bool IsBlankChar(QChar c) {
    return c <= u' ';
}

bool IsBlankChar(char c) {
    return static_cast<uint8_t>(c) <= ' ';
}

/// `QStringView`, or `QByteArrayView` of ASCII, where a byte is a character. `mayHoldControls` is false for
/// a line already known to hold no byte below a blank.
template <typename Line>
LineState Classify(Line line, int recordLength, bool mayHoldControls = true) {
    if (line.size() != recordLength) {
        return LineState::WrongLength;
    }
    if (mayHoldControls && (line.contains('\0') || line.contains('\t'))) {
        return LineState::IllegalBlank;
    }
    // A business number that trimming would shorten.
    if (recordLength == kZeroTaxLength &&
        (IsBlankChar(line.front()) || IsBlankChar(line.at(kBanLength - 1)))) {
        return LineState::WrongLength;
    }
    return LineState::Good;
}

void ReportLine(const QString& file, const Wording& wording, LineState state, qsizetype number) {
    const bool wrongLength = state == LineState::WrongLength;
    if (const char* place = wrongLength ? wording.lengthPlace : wording.blankPlace) {
        platform::MsgError(wording.kind + (" [ " + file + " ] ") +
                           (wrongLength ? "資料長度不符" : "有不合法空白字元") +
                           QString(place).replace("%1", QString::number(number)));
    }
}

/// Bytes that are not UTF-8 do not stop a check of the lines; the record reader reports them.
QString ReadLeniently(const QString& file) {
    return QString::fromUtf8(QByteArrayView(platform::ReadFile(file)));
}

bool HasLines(const QString& file) {
    if (QFileInfo(file).isDir()) {
        return true;  // not an empty file: its reader tells the user what stands in the file's place
    }
    const int64_t size = GetFileSizeByName(file);
    return size > QByteArrayView(platform::kUtf8Bom).size() || (size > 0 && !ReadLeniently(file).isEmpty());
}

}  // namespace

bool MediaLineCheck::Take(QStringView lines) {
    return TakeLines(lines);
}

bool MediaLineCheck::Take(QByteArrayView asciiLines) {
    return TakeLines(asciiLines);
}

namespace {

LineState TakeAndClassify(QStringView& rest, int recordLength) {
    return Classify(components::TakeLine(rest), recordLength);
}

/// No byte below a blank, so nothing that ends a line or that no line may hold. It finds the lowest byte
/// without stopping early, which the processor does many bytes at a time.
bool HasNoControlByte(QByteArrayView bytes) {
    uint8_t lowest = UINT8_MAX;
    for (const char byte : bytes) {
        lowest = std::min(lowest, static_cast<uint8_t>(byte));
    }
    return lowest >= ' ';
}

/// Nearly every line has the record length and no control byte: it is split off where it must end, and
/// only any other line is searched for its end.
LineState TakeAndClassify(QByteArrayView& rest, int recordLength) {
    const bool endsThere =
        rest.size() == recordLength ||
        (rest.size() > recordLength && (rest[recordLength] == '\r' || rest[recordLength] == '\n'));
    if (!endsThere || !HasNoControlByte(rest.first(recordLength))) {
        return Classify(components::TakeLine(rest), recordLength);
    }
    const QByteArrayView line = rest.first(recordLength);
    rest = rest.sliced(recordLength);
    components::TakeLine(rest);  // its end
    return Classify(line, recordLength, false);
}

}  // namespace

template <typename Lines>
bool MediaLineCheck::TakeLines(Lines lines) {
    for (Lines rest = lines; !rest.isEmpty(); ++number_) {
        const LineState state = TakeAndClassify(rest, recordLength_);
        if (state != LineState::Good) {
            if (report_ == FaultReport::Shown) {
                ReportLine(file_, WordingFor(recordLength_), state, number_);
            }
            return false;
        }
    }
    return true;
}

bool IsMediaFileThere(const QString& file) {
    if (platform::FileExists(file)) {
        return true;
    }
    if (QFileInfo(file).isDir()) {
        platform::MsgError(file + "\r\n" + components::kFolderInPlaceOfFile);
    }
    return false;
}

bool CheckMediaFileLines(const QString& file, int recordLength) {
    if (!IsMediaFileThere(file)) {
        return false;
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    MediaLineCheck check(file, recordLength);
    return platform::ReadWholeLines(
        file, [&](QByteArrayView bytes) { return check.Take(QString(decoder(bytes))); });
}

bool IsEmptyMediaFile(const QString& file, bool notify) {
    if (HasLines(file)) {
        return false;
    }
    if (notify) {
        platform::MsgWarning(file + "\r\n本期(月)申報之媒體檔為空檔，若檢核無誤，請繼續執行下一步驟。",
                             "審核程式");
        gEmptyFileFound = true;
    }
    return true;
}

bool IsAdjustmentFile(const QString& file) {
    const QStringList lines = SplitLines(ReadLeniently(file));
    return std::all_of(lines.begin(), lines.end(),
                       [](QStringView line) { return Trim(line).size() == kAdjustmentLength; });
}

void InsertIntoLines(const QString& file, const QString& text, qsizetype position) {
    if (!platform::FileExists(file)) {
        return;
    }
    QStringList lines = LoadUtf8Lines(file);
    for (QString& line : lines) {
        line.insert(std::clamp<qsizetype>(position - 1, 0, line.size()), text);
    }
    platform::WriteFile(file, components::EncodeTextLines(lines, TextEncoding::Utf8, true));
}

QStringList LoadUtf8Lines(const QString& file) {
    return components::ReadTextLines(file, TextEncoding::Utf8);
}

int64_t GetFileSizeByName(const QString& file) {
    const QFileInfo info(platform::ResolveFile(file));
    return info.isFile() ? info.size() : 0;
}

}  // namespace common
