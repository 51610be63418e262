/*
 * Translates between the bytes of an archive file and a list of entries with their packed
 * contents. The file holds the contents, then a registry with one fixed-size record per entry,
 * then a trailer that tells where the registry starts and how many records it has. Parsing
 * therefore begins at the end, while serializing writes the parts in order. In memory an entry
 * refers to its content by start and size within one shared buffer, and Append keeps the two in
 * step.
 */
#include "components/archive_format.h"

#include <QtEndian>
#include <algorithm>
#include <array>
#include <utility>

#include "components/crc32.h"
#include "platform/encoding.h"
#include "platform/error.h"

namespace components {
namespace {

using platform::Error;

constexpr int32_t kFormatVersion = 1;
// The most that a length byte can express. With that byte a text fills a field of 256 bytes, the
// distance between the text offsets below.
constexpr qsizetype kMaxTextSize = 255;

namespace entry_at {
constexpr qsizetype kName = 0;
constexpr qsizetype kPath = 256;
constexpr qsizetype kOriginalSize = 512;
constexpr qsizetype kBlobSize = 516;
constexpr qsizetype kStart = 520;
constexpr qsizetype kCrc = 524;
constexpr qsizetype kStatus = 528;
constexpr qsizetype kLevel = 529;
// The level byte is at 529, so the last two bytes of a record stay zero.
constexpr qsizetype kEnd = 532;
}  // namespace entry_at

namespace trailer_at {
constexpr qsizetype kCrc = 0;
constexpr qsizetype kFileCount = 4;
constexpr qsizetype kVersion = 8;
constexpr qsizetype kRegistrySize = 12;
constexpr qsizetype kArchiveSize = 16;
constexpr qsizetype kCompressedRegistry = 20;
constexpr qsizetype kEnd = 36;
}  // namespace trailer_at

int ZlibLevel(TFileCompressionLevel level) {
    // Indexed by the enum's numeric value; `at` throws for a value beyond the table.
    constexpr std::array kLevels = {0, 1, kDefaultCompression, 9};
    return kLevels.at(static_cast<size_t>(level));
}

int32_t Size32(qsizetype size) {
    // The format keeps sizes and offsets as signed 32-bit numbers, so 2147483647 is the largest.
    if (!std::in_range<int32_t>(size)) {
        throw Error("The archive would exceed 2 GiB");
    }
    return static_cast<int32_t>(size);
}

template <class Integer>
Integer Get(QByteArrayView record, qsizetype offset) {
    return qFromLittleEndian<Integer>(record.sliced(offset, sizeof(Integer)).data());
}

template <class Integer>
void Put(QByteArray& record, qsizetype offset, Integer value) {
    // The type of `value` decides how many bytes are written, so callers cast to the width of the
    // field.
    qToLittleEndian(value, record.data() + offset);
}

/// A length byte, then the text.
QString GetText(QByteArrayView record, qsizetype offset) {
    // A length byte is at most 255, so whatever it says, the text stays within its field.
    return platform::FromCp950(record.sliced(offset + 1, Get<uint8_t>(record, offset)));
}

QByteArray TextBytes(QString text) {
    // Bounds the work of the loop below. 200 Chinese characters take 400 bytes in CP950 and are
    // cut down to 127 characters, 254 bytes.
    text.truncate(kMaxTextSize);
    QByteArray bytes = platform::ToCp950(text);
    // By whole characters, since half of one would not read back.
    while (bytes.size() > kMaxTextSize) {
        text.chop(1);
        bytes = platform::ToCp950(text);
    }
    return bytes;
}

void PutText(QByteArray& record, qsizetype offset, const QString& text) {
    const QByteArray bytes = TextBytes(text);
    Put(record, offset, static_cast<uint8_t>(bytes.size()));
    // Replaces as many bytes as it inserts, so the record keeps its length and later offsets stay
    // right.
    record.replace(offset + 1, bytes.size(), bytes);
}

QByteArray EntryBytes(const TZLBFileRec& entry) {
    QByteArray record(entry_at::kEnd, '\0');
    PutText(record, entry_at::kName, entry.name);
    PutText(record, entry_at::kPath, entry.path);
    Put(record, entry_at::kOriginalSize, entry.osize);
    Put(record, entry_at::kBlobSize, entry.csize);
    Put(record, entry_at::kStart, entry.start);
    Put(record, entry_at::kCrc, entry.CRC);
    Put(record, entry_at::kStatus, static_cast<uint8_t>(entry.Status));
    Put(record, entry_at::kLevel, static_cast<uint8_t>(entry.CompressionLevel));
    return record;
}

void Require(bool sound) {
    if (!sound) {
        throw Error("Unable to read archive file list");
    }
}

TZLBFileRec ParseEntry(QByteArrayView record, qsizetype dataSize) {
    TZLBFileRec entry = {.name = GetText(record, entry_at::kName),
                         .path = GetText(record, entry_at::kPath),
                         .osize = Get<int32_t>(record, entry_at::kOriginalSize),
                         .csize = Get<int32_t>(record, entry_at::kBlobSize),
                         .start = Get<int32_t>(record, entry_at::kStart),
                         .CRC = Get<uint32_t>(record, entry_at::kCrc),
                         .Status = TFileStatus{Get<uint8_t>(record, entry_at::kStatus)},
                         .CompressionLevel = TFileCompressionLevel{Get<uint8_t>(record, entry_at::kLevel)}};
    // Every entry must lie within the contents, since Blob slices by these numbers without a check
    // of its own. With 100 bytes of contents, a start of 90 and a size of 20 fail, as 20 > 10; a
    // start beyond the end makes the right side negative and fails too.
    Require(entry.osize >= 0 && entry.csize >= 0 && entry.start >= 0 &&
            entry.csize <= dataSize - entry.start);
    return entry;
}

QByteArray InflateRegistry(QByteArrayView stream, qsizetype size) {
    try {
        return Inflate(stream, std::min(size, kMaxInflatedSize));
    } catch (const Error&) {
        throw Error("Unable to read archive file list");
    }
}

}  // namespace

QString StorableText(const QString& text) {
    // Converts there and back, giving the text as it will read from a saved archive.
    return platform::FromCp950(TextBytes(text));
}

ArchiveImage ArchiveImage::Parse(const QByteArray& bytes) {
    const qsizetype bodySize = bytes.size() - trailer_at::kEnd;
    const QByteArrayView file = bytes;
    // A file shorter than the trailer stops at the first test. The CRC covers contents and
    // registry but not the trailer, so the trailer's numbers are checked separately below.
    if (bodySize < 0 || Crc32(file.first(bodySize)) != Get<uint32_t>(file, bodySize + trailer_at::kCrc)) {
        throw Error("The archive file appears to be corrupted");
    }
    const QByteArrayView trailer = file.sliced(bodySize);
    const qsizetype dataSize = Get<int32_t>(trailer, trailer_at::kArchiveSize);
    // Two entries need 1064 bytes. A negative count gives a negative size, which is refused next.
    const qsizetype registrySize = Get<int32_t>(trailer, trailer_at::kFileCount) * entry_at::kEnd;
    Require(dataSize >= 0 && dataSize <= bodySize && registrySize >= 0);

    const QByteArrayView stored = file.first(bodySize).sliced(dataSize);
    // Serialize always compresses the registry, but a plain one is read as well.
    const bool compressed = Get<uint8_t>(trailer, trailer_at::kCompressedRegistry) != 0;
    const QByteArray registry = compressed ? InflateRegistry(stored, registrySize) : stored.toByteArray();
    // Too short a registry would make the slices below run past its end; surplus bytes are
    // ignored.
    Require(registry.size() >= registrySize);

    ArchiveImage image;
    image.data_ = bytes.first(dataSize);
    for (qsizetype offset = 0; offset < registrySize; offset += entry_at::kEnd) {
        image.entries_.push_back(
            ParseEntry(QByteArrayView(registry).sliced(offset, entry_at::kEnd), dataSize));
    }
    return image;
}

QByteArray ArchiveImage::Serialize(TFileCompressionLevel level) const {
    QByteArray registry;
    for (const TZLBFileRec& entry : entries_) {
        registry += EntryBytes(entry);
    }
    registry = Deflate(registry, ZlibLevel(level));

    QByteArray trailer(trailer_at::kEnd, '\0');
    // Continues the CRC of the contents over the registry, which equals the single pass over both
    // in Parse.
    Put(trailer, trailer_at::kCrc, Crc32(registry, Crc32(data_)));
    Put(trailer, trailer_at::kFileCount, Size32(std::ssize(entries_)));
    Put(trailer, trailer_at::kVersion, kFormatVersion);
    Put(trailer, trailer_at::kRegistrySize, Size32(registry.size()));
    // The size of the contents alone, which is also the offset at which the registry starts.
    Put(trailer, trailer_at::kArchiveSize, Size32(data_.size()));
    Put(trailer, trailer_at::kCompressedRegistry, uint8_t{1});
    return data_ + registry + trailer;
}

void ArchiveImage::Add(TZLBFileRec entry, const QByteArray& content, TFileCompressionLevel level,
                       const CompressionProgress& progress) {
    entry.osize = Size32(content.size());
    // Taken from the original content, so it can be compared after unpacking whichever way the
    // entry is stored.
    entry.CRC = Crc32(content);
    const QByteArray deflated = Deflate(content, ZlibLevel(level), progress);
    // Content that does not get smaller, empty content included, is stored as it is and marked
    // with fcNone, whatever level was asked for.
    const bool shrank = deflated.size() < content.size();
    entry.Status = shrank ? TFileStatus::fsCompressed : TFileStatus::fsStored;
    entry.CompressionLevel = shrank ? level : TFileCompressionLevel::fcNone;
    Append(std::move(entry), shrank ? deflated : content);
}

void ArchiveImage::Copy(const ArchiveImage& source, const TZLBFileRec& entry) {
    // The packed bytes move over unchanged, with their CRC and level; only the start is set anew.
    // `entry` must belong to `source`, whose data its offsets refer to.
    Append(entry, source.Blob(entry));
}

QByteArray ArchiveImage::Unpack(const TZLBFileRec& entry, const CompressionProgress& progress) const {
    // An entry may claim up to 2 GiB; what inflates beyond our own limit is a bomb, not a package.
    const qsizetype limit = std::min<qsizetype>(entry.osize, kMaxInflatedSize);
    const QByteArray content = entry.Status == TFileStatus::fsStored ? Blob(entry).toByteArray()
                                                                     : Inflate(Blob(entry), limit, progress);
    // Catches a stored blob of another length as well as a stream that ends early.
    if (content.size() != entry.osize) {
        throw Error("The entry has not the size that it claims");
    }
    return content;
}

QByteArrayView ArchiveImage::Blob(const TZLBFileRec& entry) const {
    // A view into `data_`, valid only until that buffer changes.
    return QByteArrayView(data_).sliced(entry.start, entry.csize);
}

void ArchiveImage::Append(TZLBFileRec entry, QByteArrayView blob) {
    // Both conversions can throw, so they come before any change; a failed call leaves the image
    // usable, which AddFiles relies on when it skips an item. With 100 bytes present, a blob of 40
    // gets start 100 and size 40.
    entry.start = Size32(data_.size());
    entry.csize = Size32(blob.size());
    data_.append(blob);
    entries_.push_back(std::move(entry));
}

}  // namespace components
