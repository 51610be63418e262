/*
 * Holds the open archive as an image in memory and carries out each request on it. A change builds
 * a second image by packing new contents and copying the entries that stay, then Commit writes the
 * file and only afterwards swaps the image in, so a failure on the way leaves file and memory in
 * agreement. Extraction finds an entry by index or key, unpacks and checks it completely, and then
 * writes it out. The optional handlers are told of progress and results along the way.
 */
#include "components/archive.h"

#include <QDir>
#include <QDirIterator>
#include <algorithm>
#include <cmath>

#include "components/crc32.h"
#include "components/streams.h"
#include "platform/error.h"
#include "platform/files.h"

namespace components {
namespace {

using platform::Error;

constexpr char kAlreadyExists[] = "File already exists";
constexpr char kNotInArchive[] = "File not found in archive";
constexpr char kCorrupt[] = "File (%1) is corrupt";
constexpr char kFailedCrc[] = "File (%1) failed CRC check";
constexpr char kBadDestination[] = "Unable to create destination path";

// Calling an empty std::function throws, so handlers that are not set are skipped here.
template <class Handler, class... Arguments>
void Notify(const Handler& handler, const Arguments&... arguments) {
    if (handler) {
        handler(arguments...);
    }
}

QByteArray Load(const QString& fileName) {
    try {
        return platform::ReadFile(fileName);
    } catch (const platform::FileError&) {
        throw platform::FileError(QString("Unable to open file (%1)").arg(fileName));
    }
}

QString Backslashed(QString path) {
    return path.replace('/', '\\');
}

// A stored path ends in a backslash, so joining it to the name gives the full stored path. Only a
// to z are folded: "é" and "É" remain different keys.
QString KeyOf(const TZLBFileRec& entry) {
    QString key = entry.path + entry.name;
    for (QChar& c : key) {
        c = c >= u'a' && c <= u'z' ? c.toUpper() : c;
    }
    return key;
}

int IndexOf(const ArchiveImage& image, const TZLBFileRec& wanted) {
    const std::vector<TZLBFileRec>& entries = image.Entries();
    const QString key = KeyOf(wanted);
    const auto found =
        std::find_if(entries.begin(), entries.end(), [&](const auto& entry) { return KeyOf(entry) == key; });
    return found == entries.end() ? -1 : static_cast<int>(found - entries.begin());
}

/// Names one entry of a folder and nothing else.
bool IsPlainName(const QString& name) {
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') && !name.contains('\\') &&
           !name.contains(QChar::Null);
}

/// Creates the folders of a stored `path` below `destination`, never passing through ".." or a link.
QString MakeTargetFolder(const QString& destination, const QString& path) {
    QString folder = destination;
    // Empty parts are skipped, so a stored "\data\in\" leads to data\in below the destination.
    for (const QString& name : Backslashed(path).split('\\', Qt::SkipEmptyParts)) {
        folder = platform::JoinPath(folder, name);
        // The loop only checks; folders are made after it, so a refused part leaves no folders
        // behind.
        if ((name != "." && !IsPlainName(name)) || QFileInfo(folder).isSymLink()) {
            throw Error(kBadDestination);
        }
    }
    if (destination.isEmpty() || !QDir().mkpath(folder)) {
        throw Error(kBadDestination);
    }
    return folder;
}

}  // namespace

bool TZLBArchive::OpenArchive(const QString& fileName) {
    // Closing comes first, so after a failed opening no archive is open, not even the previous
    // one.
    CloseArchive();
    if (fileName.isEmpty()) {
        return false;
    }
    if (!platform::FileExists(fileName)) {
        throw Error("Archive file not found");
    }
    Report("Extracting archive registry", 0);
    // Loading and parsing finish before Adopt runs, so a corrupt file never becomes the open
    // archive.
    Adopt(fileName, ArchiveImage::Parse(Load(fileName)));
    return true;
}

void TZLBArchive::CreateArchive(const QString& fileName) {
    CloseArchive();
    if (platform::FileExists(fileName)) {
        throw Error(kAlreadyExists);
    }
    Adopt(fileName, {});
}

void TZLBArchive::CloseArchive() {
    archiveName_.clear();
    image_ = {};
    Report({}, 0);
}

int TZLBArchive::FileCount() const {
    RequireOpen();
    return static_cast<int>(image_.Entries().size());
}

TZLBFileRec TZLBArchive::GetFileItem(int index) const {
    // While closed the image is empty, so every index is refused here.
    if (index < 0 || index >= std::ssize(image_.Entries())) {
        throw Error("Index out of bounds");
    }
    return image_.Entries()[index];
}

int TZLBArchive::FileInArchive(const QString& fileName) const {
    RequireOpen();
    return IndexOf(image_, EntryFor(fileName));
}

void TZLBArchive::AddFile(const QString& fileName) {
    // Passed as a function so that the file is read only once Add has found no entry with the same
    // key.
    Add(fileName, [&] { return Load(fileName); });
}

void TZLBArchive::AddStream(const QString& fileName, QIODevice& inStream) {
    Add(fileName, [&] { return ReadWholeStream(inStream); });
}

void TZLBArchive::UpdateFile(const QString& fileName, int fileIndex) {
    // The index must be the one that the name leads to. Any disagreement becomes -1, which Update
    // reports as not found.
    Update(FileInArchive(fileName) == fileIndex ? fileIndex : -1, fileName, [&] { return Load(fileName); });
}

void TZLBArchive::UpdateStream(const QString& fileName, QIODevice& inStream) {
    Update(FileInArchive(fileName), fileName, [&] { return ReadWholeStream(inStream); });
}

void TZLBArchive::AddFiles(QStringList& fileList) {
    RequireOpen();
    ArchiveImage next = image_;
    for (const QString& item : ExpandFolders(fileList)) {
        try {
            const TZLBFileRec entry = EntryFor(item);
            // Looks in `next`, not `image_`, so that two items of one list can clash too: without
            // SavePaths, "a\x.txt" and "b\x.txt" both have the key "X.TXT".
            if (IndexOf(next, entry) >= 0) {
                throw Error(item + " already exists in the archive");
            }
            Pack(next, entry, item, Load(item));
        } catch (const Error& error) {
            // Without a handler the first failure ends the call before Commit, and neither the
            // archive nor the list changes. With one, the remaining items are still added.
            if (!OnErrorLogged) {
                throw;
            }
            OnErrorLogged(error.Message());
        }
    }
    Commit(std::move(next));
    fileList.clear();
}

void TZLBArchive::UpdateFiles(QStringList& fileList) {
    RequireOpen();
    QStringList items = ExpandFolders(fileList);
    // The new image is rebuilt in the old order. A matched entry keeps its stored name and path
    // and gets new content; the others are carried over without being packed again.
    ArchiveImage next;
    for (const TZLBFileRec& entry : image_.Entries()) {
        if (const auto item = TakeItemFor(entry, items)) {
            Pack(next, entry, *item, Load(*item));
        } else {
            next.Copy(image_, entry);
        }
    }
    Commit(std::move(next));
    // The caller's list changes only after the commit has succeeded.
    fileList = items;
}

void TZLBArchive::DeleteFiles(QStringList& fileList) {
    RequireOpen();
    // The items are matched as they stand, without ExpandFolders, so the files need not exist on
    // disk and a folder does not stand for its files.
    QStringList items = fileList;
    ArchiveImage next;
    for (const TZLBFileRec& entry : image_.Entries()) {
        if (!TakeItemFor(entry, items)) {
            next.Copy(image_, entry);
        }
    }
    Commit(std::move(next));
    fileList = items;
}

void TZLBArchive::ExtractAll(const QString& destination) const {
    // Stops at the first entry that fails; files extracted before it remain.
    for (int index = 0; index < FileCount(); ++index) {
        ExtractToFolder(destination, index, kCorrupt);
    }
}

void TZLBArchive::ExtractFileByIndex(const QString& destination, int index) const {
    RequireOpen();
    ExtractToFolder(destination, index, kFailedCrc);
}

void TZLBArchive::ExtractFileByName(const QString& destination, const QString& fileName) const {
    ExtractFileByIndex(destination, IndexOfName(fileName));
}

void TZLBArchive::ExtractStreamByIndex(QIODevice& outFile, int index) const {
    RequireOpen();
    // Unpack returns only complete content, so a corrupt entry writes nothing to the stream.
    WriteToStream(outFile, Unpack(index, kFailedCrc));
    const TZLBFileRec entry = GetFileItem(index);
    Notify(OnStreamExtracted, entry.path + entry.name);
}

void TZLBArchive::ExtractStreamByName(QIODevice& outFile, const QString& fileName) const {
    ExtractStreamByIndex(outFile, IndexOfName(fileName));
}

void TZLBArchive::RequireOpen() const {
    if (archiveName_.isEmpty()) {
        throw Error("No archive is currently open");
    }
}

TZLBFileRec TZLBArchive::EntryFor(const QString& fileName) const {
    const QString path = Backslashed(fileName);
    const qsizetype nameStart = path.lastIndexOf('\\') + 1;
    const QString folder = path.first(nameStart);
    // "C:\data\a.txt" has the folder "C:\data\", stored as "\data\". Without a colon indexOf gives
    // -1, and the whole folder is kept.
    const QString withoutDrive = folder.sliced(folder.indexOf(':') + 1);
    // StorableText cuts and converts the texts just as the file will hold them, so the key is the
    // same before and after the archive is reopened.
    return {.name = StorableText(path.sliced(nameStart)),
            .path = SavePaths ? StorableText(withoutDrive) : ""};
}

int TZLBArchive::IndexOfName(const QString& fileName) const {
    RequireOpen();
    // The whole text goes in as the name, with an empty path. As a key is path plus name,
    // "Sub\a.txt" still finds the entry "a.txt" stored under "Sub\". SavePaths plays no part in
    // this lookup, and a drive is not removed.
    const int index = IndexOf(image_, {.name = Backslashed(fileName)});
    if (index < 0) {
        throw Error(kNotInArchive);
    }
    return index;
}

std::optional<QString> TZLBArchive::TakeItemFor(const TZLBFileRec& entry, QStringList& fileList) const {
    for (qsizetype index = 0; index < fileList.size(); ++index) {
        if (KeyOf(EntryFor(fileList[index])) == KeyOf(entry)) {
            // Takes one item per entry, so a repeated item stays in the list as unmatched.
            return fileList.takeAt(index);
        }
    }
    return std::nullopt;
}

QStringList TZLBArchive::ExpandFolders(const QStringList& fileList) const {
    QStringList files;
    QStringList found;
    for (const QString& item : fileList) {
        if (!QFileInfo(item).isDir()) {
            files << item;
        } else if (RecursePaths) {
            for (QDirIterator walk(item, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
                 walk.hasNext();) {
                found << walk.next();
            }
        }
    }
    // The iterator promises no order, so sorting fixes that of the found files. They follow the
    // items listed directly, which keep the caller's order.
    found.sort();
    return files + found;
}

void TZLBArchive::Add(const QString& fileName, const std::function<QByteArray()>& read) {
    if (FileInArchive(fileName) >= 0) {
        throw Error(kAlreadyExists);
    }
    ArchiveImage next = image_;
    Pack(next, EntryFor(fileName), fileName, read());
    Commit(std::move(next));
}

void TZLBArchive::Update(int index, const QString& fileName, const std::function<QByteArray()>& read) {
    if (index < 0) {
        throw Error(kNotInArchive);
    }
    ArchiveImage next;
    for (const TZLBFileRec& entry : image_.Entries()) {
        // The loop walks the same vector by reference, so comparing addresses picks out exactly
        // the entry at `index`.
        if (&entry == &image_.Entries()[index]) {
            Pack(next, entry, fileName, read());
        } else {
            next.Copy(image_, entry);
        }
    }
    Commit(std::move(next));
}

void TZLBArchive::Pack(ArchiveImage& image, const TZLBFileRec& entry, const QString& fileName,
                       const QByteArray& content) const {
    const CompressionProgress percentage = Reporter("Updating " + fileName, content.size());
    image.Add(entry, content, CompressionLevel, [&](qsizetype done) {
        percentage(done);
        Notify(OnPacking, int64_t{done}, int64_t{content.size()});
    });
}

void TZLBArchive::Commit(ArchiveImage image) {
    Report("Writing archive registry", 0);
    // The file must be written before the image is adopted: if writing throws, `image_` still
    // describes the old file.
    platform::WriteFile(archiveName_, image.Serialize(CompressionLevel));
    Adopt(archiveName_, std::move(image));
}

void TZLBArchive::Adopt(const QString& fileName, ArchiveImage image) {
    // Commit passes `archiveName_` itself as `fileName`; assigning it to itself changes nothing.
    archiveName_ = fileName;
    image_ = std::move(image);
    // Since Commit ends here too, the handler is called after every change and not just on
    // opening.
    Notify(OnArchiveOpened);
    Report(archiveName_, 0);
}

QByteArray TZLBArchive::Unpack(int index, const QString& crcMessage) const {
    const TZLBFileRec entry = GetFileItem(index);
    QByteArray content;
    try {
        content = image_.Unpack(entry, Reporter("Extracting " + entry.name, entry.osize));
    } catch (const Error&) {
        // Errors from inflating and a wrong size both end up as this one message with the entry's
        // index.
        throw Error(QString(kCorrupt).arg(index));
    }
    // The size is checked in any case, the CRC only on request.
    if (CheckCRC && Crc32(content) != entry.CRC) {
        throw Error(crcMessage.arg(index));
    }
    Report(archiveName_, 0);
    return content;
}

void TZLBArchive::ExtractToFolder(const QString& destination, int index, const QString& crcMessage) const {
    const TZLBFileRec entry = GetFileItem(index);
    if (!IsPlainName(entry.name)) {
        throw Error(QString(kCorrupt).arg(index));
    }
    const QString folder = MakeTargetFolder(destination, ExtractWithPath ? entry.path : QString());
    const QString target = platform::ResolveFile(platform::JoinPath(folder, entry.name));
    if (QFileInfo(target).isSymLink()) {
        throw Error(kBadDestination);
    }
    // Asked before unpacking, so a refusal costs no work; it skips the entry without an error and
    // without OnFileExtracted.
    if (QFileInfo::exists(target) && OnReplaceFile && !OnReplaceFile(target)) {
        return;
    }
    // The content is unpacked before the write begins, so a corrupt entry leaves an existing
    // target as it was, though its folder may already have been created.
    platform::WriteFile(target, Unpack(index, crcMessage));
    Notify(OnFileExtracted, destination + entry.name);
}

void TZLBArchive::Report(const QString& message, int percentage) const {
    Notify(OnProgress, message, percentage);
}

CompressionProgress TZLBArchive::Reporter(const QString& message, qsizetype total) const {
    return [this, message, total](qsizetype done) {
        // An empty file reports nothing, which also avoids dividing by zero. Otherwise 50 of 200
        // bytes give 25.
        if (total > 0) {
            Report(message, static_cast<int>(std::lrint(100.0 * done / total)));
        }
    };
}

}  // namespace components
