#include "audit/invoices/invoice_file.h"

#include <QStringDecoder>
#include <charconv>
#include <compare>

#include "common/media_lines.h"
#include "components/crc32.h"
#include "platform/files.h"
#include "platform/large_pages.h"

namespace audit {

namespace {

using components::RecordFile;

char16_t Folded(QChar character) {
    const char16_t code = character.unicode();
    return code >= u'a' && code <= u'z' ? static_cast<char16_t>(code - u'a' + u'A') : code;
}

/// The first characters of a line's sort text as numbers, which decide nearly every comparison without
/// a look at the line itself.
struct SortKey {
    std::array<uint64_t, 2> head{};
    int index = 0;

    SortKey(QStringView text, int lineIndex) : index(lineIndex) {
        // From a character beyond one byte on, the head is all ones and leaves the decision to the text.
        constexpr char16_t kBeyond = 0xFF;
        bool beyond = false;
        for (size_t i = 0; i < sizeof head; ++i) {
            const char16_t code = Folded(text[static_cast<qsizetype>(i)]);
            beyond = beyond || code >= kBeyond;
            uint64_t& word = head[i / sizeof(uint64_t)];
            word = word << CHAR_BIT | (beyond ? kBeyond : code);
        }
    }
};

/// Equal records are ordered by the text of their line numbers, so line 10 comes before line 2.
bool LineNumberSortsBefore(int indexA, int indexB) {
    const auto text = [](int index) {
        std::array<char, std::numeric_limits<int>::digits10 + 1> digits{};
        std::to_chars(digits.begin(), digits.end(), index + 1);
        return digits;
    };
    return text(indexA) < text(indexB);
}

std::vector<int> SortedOrder(const RecordFile& records) {
    const auto sortText = [&records](int index) { return InvoiceLine(records.Line(index)).SortText(); };
    std::vector<SortKey> keys;
    keys.reserve(records.RecordCount());
    for (int index = 0; index < records.RecordCount(); ++index) {
        keys.emplace_back(sortText(index), index);
    }
    std::ranges::sort(keys, [&sortText](const SortKey& a, const SortKey& b) {
        if (a.head[0] != b.head[0] || a.head[1] != b.head[1]) {
            return std::tie(a.head[0], a.head[1]) < std::tie(b.head[0], b.head[1]);
        }
        const QStringView textA = sortText(a.index);
        const QStringView textB = sortText(b.index);
        const auto differ = std::ranges::mismatch(textA, textB, {}, Folded, Folded);
        return differ.in1 == textA.end() ? LineNumberSortsBefore(a.index, b.index)
                                         : Folded(*differ.in1) < Folded(*differ.in2);
    });
    std::vector<int> order(keys.size());
    std::ranges::transform(keys, order.begin(), &SortKey::index);
    return order;
}

/// Track, number without its blanks, and levy type.
struct PurchaseKey {
    std::array<QChar, common::invoice::P_FIELD3.Size + 1> characters{};

    explicit PurchaseKey(const InvoiceLine& line) {
        std::ranges::copy(common::Trim(line.Number()),
                          std::ranges::copy(line.Track(), characters.begin()).out);
        characters.back() = line.Levy();
    }

    bool operator==(const PurchaseKey&) const = default;
    friend size_t qHash(const PurchaseKey& key, size_t seed) {
        return qHashBits(key.characters.data(), sizeof key.characters, seed);
    }
};

std::vector<bool> FindDuplicatePurchases(const RecordFile& records) {
    std::vector<bool> duplicates(records.RecordCount());
    QHash<PurchaseKey, int> lastLineNumbers;
    for (int index = 0; index < records.RecordCount(); ++index) {
        const InvoiceLine line(records.Line(index));
        if (const int format = line.Format(); format == 21 || format == 22 || format == 25) {
            if (const int earlier = std::exchange(lastLineNumbers[PurchaseKey(line)], index + 1)) {
                duplicates[earlier - 1] = true;
                duplicates[index] = true;
            }
        }
    }
    return duplicates;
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

MediaFile LoadFile(const QString& path, InvoiceFileText text) {
    if (!text.readable) {
        return MediaFile::Load(path, common::kInvoiceLayout);
    }
    return {RecordFile::FromText(std::move(text.text), path, common::kInvoiceLayout), text.crc};
}

}  // namespace

std::optional<InvoiceFileText> ReadInvoiceFile(const QString& path) {
    if (!common::IsMediaFileThere(path)) {
        return std::nullopt;
    }
    InvoiceFileText file;
    const qint64 size = common::GetFileSizeByName(path);
    file.readable = size <= components::kMaxRecordFileSize;
    if (file.readable && size > 0) {
        // A byte gives at most one UTF-16 unit, so the text never grows past this. The audit reads its lines
        // in sorted order, all over the text.
        file.text.reserve(size);
        platform::PreferLargePages(file.text.data(), size * sizeof(QChar));
    }
    common::MediaLineCheck lines(path, common::kInvoiceLayout.RecordSize());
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

InvoiceFile::InvoiceFile(const QString& path, InvoiceFileText text) : file_(LoadFile(path, std::move(text))) {
    // The lengths were checked on disk, but the file may have been replaced since.
    for (int index = 0; index < Count(); ++index) {
        if (file_.records.Line(index).size() != common::kInvoiceLayout.RecordSize()) {
            throw platform::Error("資料長度不符");
        }
    }
    order_ = SortedOrder(file_.records);
    duplicates_ = FindDuplicatePurchases(file_.records);
}

void InvoiceFile::ReadAhead(int position) const {
    // First where a line lies, then, once that has arrived, the line itself.
    constexpr int kDistance = 4;
    if (position + 2 * kDistance < Count()) {
        file_.records.PrefetchPlace(order_[position + 2 * kDistance]);
    }
    if (position + kDistance < Count()) {
        const QStringView line = file_.records.Line(order_[position + kDistance]);
        for (const QChar* part : {line.begin(), line.begin() + line.size() / 2, line.end() - 1}) {
            __builtin_prefetch(part);
        }
    }
}

}  // namespace audit
