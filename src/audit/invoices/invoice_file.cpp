#include "audit/invoices/invoice_file.h"

#include <QStringDecoder>
#include <bit>
#include <cstring>
#include <future>

#include "audit/invoices/invoice_file_order.h"
#include "common/media_lines.h"
#include "components/crc32.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/large_pages.h"

namespace audit {

namespace {

using namespace common::invoice;

constexpr qsizetype kLength = InvoiceLine::kLength;
constexpr char kWrongLength[] = "資料長度不符";

/// Track, number without its blanks, and levy type.
struct PurchaseKey {
    std::array<char16_t, P_FIELD3.Size + 1> characters{};

    template <typename Char>
    explicit PurchaseKey(const Char* line) {
        std::array<char16_t, P_FIELD3.Size> field{};
        std::transform(line + P_FIELD3.StartPos, line + P_FIELD3.StartPos + P_FIELD3.Size, field.begin(),
                       [](Char unit) { return UnitOf(unit); });
        const QStringView trackAndNumber(field.data(), field.size());
        const QStringView track = trackAndNumber.first(InvoiceLine::kTrackLength);
        const QStringView number = common::Trim(trackAndNumber.sliced(InvoiceLine::kTrackLength));
        std::copy(number.utf16(), number.utf16() + number.size(),
                  std::copy(track.utf16(), track.utf16() + track.size(), characters.begin()));
        characters.back() = UnitOf(line[LEVY_TP.StartPos]);
    }

    bool operator==(const PurchaseKey&) const = default;
    friend size_t qHash(const PurchaseKey& key, size_t seed) {
        return qHashBits(key.characters.data(), sizeof key.characters, seed);
    }
};

/// The formats whose repeated invoices are findings: 21, 22 and 25.
template <typename Char>
bool IsCheckedPurchase(const Char* line) {
    const char16_t ones = UnitOf(line[FORMAT_CD.StartPos + 1]);
    return UnitOf(line[FORMAT_CD.StartPos]) == u'2' && (ones == u'1' || ones == u'2' || ones == u'5');
}

/// Marks the purchases whose key another one shares. The table holds only line indexes, each with a few
/// bits of its key's hash, and looks at a key only when those agree: a fraction of the memory of a map
/// of keys, which would make the peak of the whole audit.
template <typename Char>
class RepeatedPurchases {
public:
    explicit RepeatedPurchases(const FixedLines<Char>& lines) : lines_(lines), repeated_(lines.Count()) {
        int purchases = 0;
        for (int index = 0; index < lines.Count(); ++index) {
            purchases += IsCheckedPurchase(lines.Line(index)) ? 1 : 0;
        }
        // At most half full, so that a search soon meets an empty slot.
        slots_.resize(std::bit_ceil(2 * static_cast<size_t>(purchases) + 1));
    }

    std::vector<bool> Find() && {
        for (int index = 0; index < lines_.Count(); ++index) {
            if (IsCheckedPurchase(lines_.Line(index))) {
                Queue(index);
            }
        }
        std::ranges::for_each(queued_, [this](const Queued& purchase) { Insert(purchase); });
        return std::move(repeated_);
    }

private:
    /// The line's index from 1 in the low bits, 0 in an empty slot; above, bits of the key's hash that the
    /// place in the table does not give.
    using Slot = uint32_t;
    static constexpr int kIndexBits = 24;
    static constexpr Slot kIndexMask = (Slot{1} << kIndexBits) - 1;
    static_assert(components::kMaxRecordFileSize / kLength < kIndexMask);
    struct Queued {
        PurchaseKey key;
        size_t hash;
        int index;
    };

    /// The slots lie all over the table: a few purchases are taken at a time, so that their slots are
    /// fetched together.
    void Queue(int index) {
        constexpr size_t kTogether = 16;
        const PurchaseKey key(lines_.Line(index));
        const size_t hash = qHash(key, 0);
        __builtin_prefetch(&slots_[hash & Mask()]);
        queued_.push_back({key, hash, index});
        if (queued_.size() == kTogether) {
            std::ranges::for_each(queued_, [this](const Queued& purchase) { Insert(purchase); });
            queued_.clear();
        }
    }

    void Insert(const Queued& purchase) {
        constexpr int kHashBits = std::numeric_limits<size_t>::digits;
        const auto tag = static_cast<Slot>(purchase.hash >> (kHashBits - (32 - kIndexBits))) << kIndexBits;
        for (size_t at = purchase.hash & Mask();; at = (at + 1) & Mask()) {
            Slot& slot = slots_[at];
            if (slot == 0) {
                slot = tag | static_cast<Slot>(purchase.index + 1);
                return;
            }
            const int index = static_cast<int>(slot & kIndexMask) - 1;
            if ((slot & ~kIndexMask) == tag && PurchaseKey(lines_.Line(index)) == purchase.key) {
                repeated_[index] = true;
                repeated_[purchase.index] = true;
                return;
            }
        }
    }

    size_t Mask() const { return slots_.size() - 1; }

    const FixedLines<Char>& lines_;
    std::vector<Slot> slots_;
    std::vector<Queued> queued_;
    std::vector<bool> repeated_;
};

/// Moves the lines from `start` on together to the front, without their ends, and counts them. The lines were
/// checked as they were read; this only steps over their ends.
template <typename Char>
int CompactLines(Char* text, qsizetype start, qsizetype size) {
    const auto endsLine = [text](qsizetype at) { return text[at] == '\r' || text[at] == '\n'; };
    qsizetype kept = 0;
    for (qsizetype at = start; at < size; kept += kLength) {
        const qsizetype end = at + kLength;
        if (end > size || (end < size && !endsLine(end))) {
            throw platform::Error(kWrongLength);
        }
        std::memmove(text + kept, text + at, kLength * sizeof(Char));
        at = end;
        at += at < size && text[at] == '\r' ? 1 : 0;  // CR, LF or CR LF
        at += at < size && text[at] == '\n' ? 1 : 0;
    }
    return static_cast<int>(kept / kLength);
}

/// The last character of a piece of UTF-8 lacks some of its bytes.
bool EndsInsideCharacter(QByteArrayView bytes) {
    constexpr int kLongest = 4;
    for (qsizetype back = 1; back <= std::min<qsizetype>(kLongest, bytes.size()); ++back) {
        const auto byte = static_cast<uint8_t>(bytes[bytes.size() - back]);
        if ((byte & 0xC0) != 0x80) {  // Not a continuation byte: the character starts here.
            const int length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
            return length > back;
        }
    }
    return false;
}

bool IsAscii(QByteArrayView bytes) {
    uint8_t any = 0;
    for (const char byte : bytes) {
        any |= static_cast<uint8_t>(byte);
    }
    return any < 0x80;
}

enum class AsciiReading { Read, BadLine, NotAscii };

/// Reads a file of ASCII bytes as it is and checks its lines, or gives up when a byte is beyond ASCII.
/// A bad line is reported, unless the report is quiet.
AsciiReading ReadAscii(const QString& path, InvoiceFileText& file, common::FaultReport report) {
    file.ascii = true;
    file.bytes = platform::ReadLargeFile(path);
    // The checksum covers the bytes as they stand, any byte-order mark too; it is worked out meanwhile.
    auto crc = std::async(std::launch::async, [&bytes = std::as_const(file.bytes)] {
        return components::TCRC32::Text(components::Crc32(bytes));
    });
    QByteArrayView lines = file.bytes;
    if (lines.startsWith(platform::kUtf8Bom)) {
        file.linesStart = QByteArrayView(platform::kUtf8Bom).size();
        lines = lines.sliced(file.linesStart);
    }
    if (!IsAscii(lines)) {
        return AsciiReading::NotAscii;
    }
    if (!common::MediaLineCheck(path, kLength, report).Take(lines)) {
        return AsciiReading::BadLine;
    }
    file.crc = crc.get();
    return AsciiReading::Read;
}

/// Decodes the file on the way, for one that is not all ASCII.
std::optional<InvoiceFileText> ReadDecoded(const QString& path, qint64 size) {
    InvoiceFileText file;
    file.readable = size <= components::kMaxRecordFileSize;
    if (file.readable && size > 0) {
        // A byte gives at most one UTF-16 unit, so the text never grows past this.
        file.text.reserve(size);
        platform::PreferLargePages(file.text.data(), size * sizeof(QChar));
    }
    common::MediaLineCheck lines(path, kLength);
    QStringDecoder decoder(QStringDecoder::Utf8);
    qsizetype decoded = 0;
    uint32_t crc = 0;
    bool endsInsideCharacter = false;
    const bool good = platform::ReadWholeLines(path, [&](QByteArrayView piece) {
        crc = components::Crc32(piece, crc);
        endsInsideCharacter = EndsInsideCharacter(piece);
        // A byte gives at most one UTF-16 unit.
        file.text.resize(std::max(file.text.size(), decoded + piece.size()));
        QChar* const start = file.text.data() + decoded;
        const QChar* const end = decoder.appendToBuffer(start, piece);
        decoded += end - start;
        if (!lines.Take(QStringView(start, end))) {
            return false;
        }
        if (!file.readable) {
            decoded = 0;  // The reader refuses such a file; its text need not be kept.
        }
        return true;
    });
    if (!good) {
        return std::nullopt;
    }
    file.text.resize(decoded);
    file.text.squeeze();
    file.crc = components::TCRC32::Text(crc);
    file.readable = file.readable && !decoder.hasError() && !endsInsideCharacter;
    return file;
}

/// The file that the reading could not take goes to the record reader, which says why. Should it read
/// the file after all, which was then replaced since, its lines are checked here.
InvoiceFileText ReadThroughRecordReader(const QString& path) {
    const MediaFile file = MediaFile::Load(path, common::kInvoiceLayout);
    for (const QStringView line : file.records.Lines()) {
        if (line.size() != kLength) {
            throw platform::Error(kWrongLength);
        }
    }
    return {.text = file.records.Lines().join(u'\n'), .crc = file.crc};
}

}  // namespace

std::optional<InvoiceFileText> ReadInvoiceFile(const QString& path, common::FaultReport report) {
    const bool quiet = report == common::FaultReport::Quiet;
    if (quiet ? !platform::FileExists(path) : !common::IsMediaFileThere(path)) {
        return std::nullopt;
    }
    const qint64 size = common::GetFileSizeByName(path);
    if (size <= components::kMaxRecordFileSize) {
        InvoiceFileText file;
        switch (ReadAscii(path, file, report)) {
            case AsciiReading::Read:
                return file;
            case AsciiReading::BadLine:
                return std::nullopt;
            case AsciiReading::NotAscii:
                break;
        }
    }
    if (quiet) {
        return std::nullopt;
    }
    // A byte beyond ASCII: the file is read again and decoded as a whole, so that lengths count its
    // characters and every finding and message about it stays as it always was.
    return ReadDecoded(path, size);
}

InvoiceFile::InvoiceFile(const QString& path, InvoiceFileText text)
    : ascii_(text.readable && text.ascii), crc_(std::move(text.crc)) {
    if (!text.readable) {
        text = ReadThroughRecordReader(path);
        crc_ = std::move(text.crc);
    }
    const auto index = [this](const auto& lines) {
        // Both only read the lines: the repeated purchases are found while the lines are sorted.
        auto repeated = std::async(std::launch::async, [&lines] { return RepeatedPurchases(lines).Find(); });
        constexpr int kSortStart = P_FIELD3.StartPos;
        order_ = SortedOrder(lines, kSortStart, kLength - kSortStart);
        duplicates_ = repeated.get();
    };
    if (ascii_) {
        bytes_ = std::move(text.bytes);
        count_ = CompactLines(bytes_.data(), text.linesStart, bytes_.size());
        bytes_.resize(qsizetype{count_} * kLength);
        bytes_.squeeze();  // gives back the room of the line ends, in place
        index(FixedLines<char>{bytes_.constData(), count_, kLength});
    } else {
        text_ = std::move(text.text);
        count_ = CompactLines(reinterpret_cast<char16_t*>(text_.data()), 0, text_.size());
        text_.resize(qsizetype{count_} * kLength);
        text_.squeeze();
        index(FixedLines<char16_t>{QStringView(text_).utf16(), count_, kLength});
    }
}

void InvoiceFile::ReadAhead(int position) const {
    constexpr int kDistance = 4;
    if (position + kDistance < Count()) {
        const qsizetype start = qsizetype{order_[position + kDistance]} * kLength;
        const auto* line =
            ascii_ ? bytes_.constData() + start : reinterpret_cast<const char*>(text_.constData() + start);
        const qsizetype size = ascii_ ? kLength : kLength * qsizetype{sizeof(QChar)};
        for (const qsizetype part : {qsizetype{0}, size / 2, size - 1}) {
            __builtin_prefetch(line + part);
        }
    }
}

}  // namespace audit
