// Whatever an archive holds, reading it gives an Error or files inside the destination.

#include <QDir>
#include <QDirIterator>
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

/// Every entry below `root`, as paths relative to it.
QStringList Contents(const QDir& root) {
    QStringList paths;
    for (QDirIterator entries(root.path(),
                              QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                              QDirIterator::Subdirectories);
         entries.hasNext();) {
        paths << root.relativeFilePath(entries.next());
    }
    paths.sort();
    return paths;
}

void Extract(const QByteArray& bytes) {
    static const QTemporaryDir root;
    // As deep as the path of a made-up entry can climb, so that an escape from the destination stays in
    // sight.
    static const QString work = root.filePath("a/b/c");
    static const QStringList kWorkFolders{"a", "a/b", "a/b/c"};
    QDir().mkpath(work);
    try {
        components::ArchiveImage::Parse(bytes);  // spares the disk most inputs
        platform::WriteFile(work + "/archive", bytes);
        components::TZLBArchive archive;
        archive.ExtractWithPath = true;
        archive.OpenArchive(work + "/archive");
        archive.ExtractAll(work + "/out");
    } catch (const platform::Error&) {
    }
    QDir(work + "/out").removeRecursively();
    QFile::remove(work + "/archive");
    if (Contents(QDir(root.path())) != kWorkFolders) {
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
