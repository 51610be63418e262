#include "audit/invoices/speed/invoice_file.h"

#include <QStringDecoder>
#include <bit>
#include <cstring>
#include <deque>
#include <future>

#include "audit/invoices/speed/invoice_file_order.h"
#include "common/media_lines.h"
#include "components/crc32.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/large_pages.h"
#include "rules/tax_checks.h"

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
template <typename Lines>
bool IsCheckedPurchase(const Lines& lines, int index) {
    const char16_t ones = UnitOf(lines.At(index, FORMAT_CD.StartPos + 1));
    return UnitOf(lines.At(index, FORMAT_CD.StartPos)) == u'2' &&
           (ones == u'1' || ones == u'2' || ones == u'5');
}

/// Marks the purchases whose key another one shares. The table holds only line indexes, each with a few
/// bits of its key's hash, and looks at a key only when those agree: a fraction of the memory of a map
/// of keys, which would make the peak of the whole audit.
template <typename Lines>
class RepeatedPurchases {
public:
    explicit RepeatedPurchases(const Lines& lines) : lines_(lines), repeated_(lines.Count()) {
        int purchases = 0;
        for (int index = 0; index < lines.Count(); ++index) {
            purchases += IsCheckedPurchase(lines, index) ? 1 : 0;
        }
        // At most half full, so that a search soon meets an empty slot.
        slots_.resize(std::bit_ceil(2 * static_cast<size_t>(purchases) + 1));
    }

    std::vector<bool> Find() && {
        for (int index = 0; index < lines_.Count(); ++index) {
            if (IsCheckedPurchase(lines_, index)) {
                Queue(index, PurchaseKey(TextOf(lines_.Line(index))));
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
    void Queue(int index, const PurchaseKey& key) {
        constexpr size_t kTogether = 16;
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
            if ((slot & ~kIndexMask) == tag && PurchaseKey(TextOf(lines_.Line(index))) == purchase.key) {
                repeated_[index] = true;
                repeated_[purchase.index] = true;
                return;
            }
        }
    }

    size_t Mask() const { return slots_.size() - 1; }

    const Lines& lines_;
    std::vector<Slot> slots_;
    std::vector<Queued> queued_;
    std::vector<bool> repeated_;
};

/// Hands each line from `start` on to `take`, without its end. The lines were checked as they were read;
/// this only steps over their ends.
template <typename Char, typename Take>
void ForEachLine(const Char* text, qsizetype start, qsizetype size, Take take) {
    const auto endsLine = [text](qsizetype at) { return text[at] == '\r' || text[at] == '\n'; };
    for (qsizetype at = start; at < size;) {
        const qsizetype end = at + kLength;
        if (end > size || (end < size && !endsLine(end))) {
            throw platform::Error(kWrongLength);
        }
        take(text + at);
        at = end;
        at += at < size && text[at] == '\r' ? 1 : 0;  // CR, LF or CR LF
        at += at < size && text[at] == '\n' ? 1 : 0;
    }
}

/// Moves the lines together to the front, without their ends, and counts them.
int CompactLines(char16_t* text, qsizetype size) {
    qsizetype kept = 0;
    ForEachLine(text, 0, size, [&](const char16_t* line) {
        std::memmove(text + kept, line, kLength * sizeof(char16_t));
        kept += kLength;
    });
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

/// Takes the pieces of the file whose lines the reading has checked, gathered into large pieces, and works
/// on each on a thread of its own while the reading goes on: it packs the piece's lines and works out its
/// CRC, which are then joined in order. A few large pieces are held at most.
class CheckedPieces {
public:
    explicit CheckedPieces(PackedLines& lines) : lines_(lines) {}

    /// `bytes` hold the `count` lines from the line `first` (from 0) on, which start at `linesStart`, after
    /// any byte-order mark.
    void Add(QByteArrayView bytes, qsizetype linesStart, int first, int count) {
        constexpr qsizetype kLargePiece = 1 << 20;
        if (gathered_.isEmpty()) {
            gathered_.reserve(kLargePiece + platform::kWholeLinesPiece);  // rather than grow by half again
            gatheredLinesStart_ = linesStart;
            gatheredFirst_ = first;
        }
        gathered_.append(bytes);
        gatheredEnd_ = first + count;
        if (gathered_.size() >= kLargePiece) {
            HandOnGathered();
        }
    }

    /// The lines are all packed then. Gives the CRC of all bytes.
    QString Finish() && {
        HandOnGathered();
        TakeAll();
        lines_.Finish();
        return components::TCRC32::Text(crc_);
    }

private:
    struct Done {
        uint32_t crc;
        PackedLines::WholeLines whole;
    };
    struct Work {
        QByteArray bytes;
        int end;
        std::future<Done> done;  // Last, so that it is waited for before the bytes that it works on go.
    };

    void HandOnGathered() {
        constexpr size_t kMostAtOnce = 3;
        if (gathered_.isEmpty()) {
            return;
        }
        if (!lines_.HasRoomFor(gatheredEnd_)) {  // The file has grown since its size was taken.
            TakeAll();
            lines_.Reserve(gatheredEnd_);
        }
        if (working_.size() == kMostAtOnce) {
            TakeOldest();
        }
        Work& work = working_.emplace_back(
            Work{.bytes = std::exchange(gathered_, std::move(spare_)), .end = gatheredEnd_});
        gathered_.resize(0);
        // The piece stays where it is in the queue until its work is done.
        work.done = std::async(std::launch::async, [this, bytes = &work.bytes, start = gatheredLinesStart_,
                                                    index = gatheredFirst_]() mutable {
            Done done{.crc = components::Crc32(*bytes), .whole = {}};
            ForEachLine(bytes->constData(), start, bytes->size(),
                        [&](const char* line) { lines_.Pack(index++, line, done.whole); });
            return done;
        });
    }

    void TakeOldest() {
        Done done = working_.front().done.get();
        crc_ = components::Crc32Joined(crc_, done.crc, working_.front().bytes.size());
        lines_.TakeWhole(done.whole, working_.front().end);
        QByteArray bytes = std::move(working_.front().bytes);
        working_.pop_front();
        spare_ = std::move(bytes);  // Its pages are the system's already: they are filled again.
    }

    void TakeAll() {
        while (!working_.empty()) {
            TakeOldest();
        }
    }

    PackedLines& lines_;
    QByteArray gathered_;
    qsizetype gatheredLinesStart_ = 0;
    int gatheredFirst_ = 0;
    int gatheredEnd_ = 0;
    QByteArray spare_;
    uint32_t crc_ = 0;
    std::deque<Work> working_;
};

enum class AsciiReading { Read, BadLine, NotAscii };

/// Reads a file of ASCII bytes one piece of lines after the other, checks its lines and packs them, or gives
/// up when a byte is beyond ASCII. A bad line is reported, unless the report is quiet. The file is never
/// whole in memory.
AsciiReading ReadAscii(const QString& path, qint64 size, InvoiceFileText& file, common::FaultReport report) {
    file.ascii = true;
    // Each line takes its characters and at least one byte of its end, but for the last.
    file.lines = PackedLines((size + 1) / (kLength + 1));
    CheckedPieces checked(file.lines);
    common::MediaLineCheck check(path, kLength, report);
    bool first = true;
    AsciiReading reading = AsciiReading::Read;
    platform::ReadWholeLines(path, [&](QByteArrayView piece) {
        const qsizetype linesStart = std::exchange(first, false) && piece.startsWith(platform::kUtf8Bom)
                                         ? QByteArrayView(platform::kUtf8Bom).size()
                                         : 0;
        const QByteArrayView lines = piece.sliced(linesStart);
        const auto checkedBefore = static_cast<int>(check.GoodLines());
        if (!IsAscii(lines)) {
            reading = AsciiReading::NotAscii;
        } else if (!check.Take(lines)) {
            reading = AsciiReading::BadLine;
        } else {
            // The CRC covers any byte-order mark too.
            checked.Add(piece, linesStart, checkedBefore,
                        static_cast<int>(check.GoodLines()) - checkedBefore);
        }
        return reading == AsciiReading::Read;
    });
    file.crc = std::move(checked).Finish();
    return reading;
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
        switch (ReadAscii(path, size, file, report)) {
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
    // A byte beyond ASCII: the file is read again and decoded, so that lengths count its
    // characters and every finding and message about it stays as it always was.
    return ReadDecoded(path, size);
}

InvoiceFile::InvoiceFile(const QString& path, InvoiceFileText text,
                         const std::function<void(const InvoiceFile&)>& whileSorting)
    : ascii_(text.readable && text.ascii), crc_(std::move(text.crc)) {
    if (!text.readable) {
        text = ReadThroughRecordReader(path);
        crc_ = std::move(text.crc);
    }
    const auto index = [this, &whileSorting](const auto& lines) {
        count_ = lines.Count();
        // They only read the lines: the repeated purchases are found while the lines are sorted.
        auto repeated = std::async(std::launch::async, [&lines] { return RepeatedPurchases(lines).Find(); });
        auto alongside = whileSorting ? std::async(std::launch::async, whileSorting, std::cref(*this))
                                      : std::future<void>();
        constexpr int kSortStart = P_FIELD3.StartPos;
        order_ = SortedOrder(lines, kSortStart, kLength - kSortStart);
        duplicates_ = repeated.get();
        if (alongside.valid()) {
            alongside.get();
        }
    };
    if (ascii_) {
        lines_ = std::move(text.lines);
        index(lines_);
    } else {
        text_ = std::move(text.text);
        const int count = CompactLines(reinterpret_cast<char16_t*>(text_.data()), text_.size());
        text_.resize(qsizetype{count} * kLength);
        text_.squeeze();
        index(FixedLines<char16_t>{QStringView(text_).utf16(), count, kLength});
    }
}

int InvoiceFile::Format(int position) const {
    if (!ascii_) {
        return (*this)[position].Format();
    }
    const int index = order_[position];
    const std::array<char16_t, FORMAT_CD.Size> format = {UnitOf(lines_.At(index, FORMAT_CD.StartPos)),
                                                         UnitOf(lines_.At(index, FORMAT_CD.StartPos + 1))};
    return static_cast<int>(rules::DigitsToInt64(QStringView(format.data(), format.size())));
}

void InvoiceFile::ReadAhead(int position) const {
    constexpr int kDistance = 4;
    if (position + kDistance >= Count()) {
        return;
    }
    const int index = order_[position + kDistance];
    if (ascii_) {
        lines_.ReadAhead(index);
        return;
    }
    const auto* line = reinterpret_cast<const char*>(text_.constData() + qsizetype{index} * kLength);
    constexpr qsizetype kSize = kLength * qsizetype{sizeof(QChar)};
    for (const qsizetype part : {qsizetype{0}, kSize / 2, kSize - 1}) {
        __builtin_prefetch(line + part);
    }
}

}  // namespace audit
