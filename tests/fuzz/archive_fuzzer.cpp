// Whatever an archive holds, reading it gives an Error or files inside the destination.

#include <QDir>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstdlib>

#include "components/archive.h"
#include "components/crc32.h"
#include "platform/error.h"
#include "platform/files.h"

namespace {

constexpr qsizetype kTrailerSize = 36;
constexpr qsizetype kEntrySize = 532;

/// The checksum is made right, or no input would get past it.
QByteArray Sealed(const QByteArray& body, QByteArray trailer) {
    qToLittleEndian(components::Crc32(body), trailer.data());
    return body + trailer;
}

/// An archive of one entry. The input gives its numbers, then its name and path, then its blob.
QByteArray OneEntry(const QByteArray& input) {
    constexpr qsizetype kNumbersSize = 20;
    constexpr qsizetype kTextSize = 12;
    const auto field = [&](qsizetype start, qsizetype size, qsizetype width) {
        return input.mid(start, size).leftJustified(width, '\0');
    };
    const QByteArray blob = input.mid(kNumbersSize + 2 * kTextSize);
    const QByteArray entry = field(kNumbersSize, kTextSize, 256) +
                             field(kNumbersSize + kTextSize, kTextSize, 256) +
                             field(0, kNumbersSize, kEntrySize - 512);
    QByteArray trailer(kTrailerSize, '\0');
    qToLittleEndian<int32_t>(1, trailer.data() + 4);
    qToLittleEndian<int32_t>(blob.size(), trailer.data() + 16);
    return Sealed(blob + entry, trailer);
}

void Extract(const QByteArray& bytes) {
    static const QTemporaryDir root;
    try {
        components::ArchiveImage::Parse(bytes);  // spares the disk most inputs
        platform::WriteFile(root.filePath("archive"), bytes);
        components::TZLBArchive archive;
        archive.ExtractWithPath = true;
        archive.OpenArchive(root.filePath("archive"));
        archive.ExtractAll(root.filePath("out"));
    } catch (const platform::Error&) {
    }
    QDir(root.filePath("out")).removeRecursively();
    QFile::remove(root.filePath("archive"));
    if (!QDir(root.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const char* data, size_t size) {
    const QByteArray input(data, static_cast<qsizetype>(size));
    Extract(OneEntry(input));
    if (input.size() >= kTrailerSize) {
        Extract(Sealed(input.sliced(kTrailerSize), input.first(kTrailerSize)));
    }
    return 0;
}
