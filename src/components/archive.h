#pragma once

#include <QIODevice>
#include <QStringList>
#include <functional>
#include <optional>

#include "components/archive_format.h"

namespace components {

/// An archive file: the container of the upload packages.
///
/// Every change replaces the file in one step. Every failure throws `platform::Error` and leaves the file as
/// it was. Entries are found by their key: the bare file name or, with `SavePaths`, the folder and the name,
/// without regard to the case of A to Z.
class TZLBArchive {
public:
    TFileCompressionLevel CompressionLevel = TFileCompressionLevel::fcDefault;
    bool ExtractWithPath = false;  ///< Recreate the stored folders below the destination.
    bool CheckCRC = false;         ///< Verify what is extracted.
    bool SavePaths = false;        ///< Store the folder of an added file.
    bool RecursePaths = false;     ///< A folder in a list stands for all files below it, not for none.

    std::function<void()> OnArchiveOpened;
    /// Whether an existing file may be overwritten. Without a handler it may.
    std::function<bool(const QString& fileName)> OnReplaceFile;
    std::function<void(const QString& fileName)> OnFileExtracted;
    std::function<void(const QString& key)> OnStreamExtracted;
    /// With a handler, `AddFiles` reports and skips the items that it cannot add.
    std::function<void(const QString& message)> OnErrorLogged;
    std::function<void(const QString& message, int percentage)> OnProgress;
    /// Told how many bytes of the file being added or updated are packed, of how many: a measure finer than
    /// the percentage, for a progress bar of a large file.
    std::function<void(int64_t done, int64_t total)> OnPacking;

    /// False for an empty name.
    bool OpenArchive(const QString& fileName);
    /// Refuses an existing file. Nothing is written before the first entry is added.
    void CreateArchive(const QString& fileName);
    void CloseArchive();

    /// Empty while closed.
    QString ArchiveName() const { return archiveName_; }
    int FileCount() const;
    TZLBFileRec GetFileItem(int index) const;
    /// The entry's index, or -1.
    int FileInArchive(const QString& fileName) const;

    void AddFile(const QString& fileName);
    void AddStream(const QString& fileName, QIODevice& inStream);
    void UpdateFile(const QString& fileName, int fileIndex);
    void UpdateStream(const QString& fileName, QIODevice& inStream);

    /// These three leave in the list the items that matched no entry; after `AddFiles` it is empty.
    void AddFiles(QStringList& fileList);
    void UpdateFiles(QStringList& fileList);
    void DeleteFiles(QStringList& fileList);

    /// Entries whose name or path would lead out of `destination` are refused.
    void ExtractAll(const QString& destination) const;
    void ExtractFileByIndex(const QString& destination, int index) const;
    void ExtractFileByName(const QString& destination, const QString& fileName) const;
    void ExtractStreamByIndex(QIODevice& outFile, int index) const;
    void ExtractStreamByName(QIODevice& outFile, const QString& fileName) const;

private:
    void RequireOpen() const;
    TZLBFileRec EntryFor(const QString& fileName) const;
    int IndexOfName(const QString& fileName) const;
    std::optional<QString> TakeItemFor(const TZLBFileRec& entry, QStringList& fileList) const;
    QStringList ExpandFolders(const QStringList& fileList) const;

    void Add(const QString& fileName, const std::function<QByteArray()>& read);
    void Update(int index, const QString& fileName, const std::function<QByteArray()>& read);
    void Pack(ArchiveImage& image, const TZLBFileRec& entry, const QString& fileName,
              const QByteArray& content) const;
    void Commit(ArchiveImage image);
    void Adopt(const QString& fileName, ArchiveImage image);

    QByteArray Unpack(int index, const QString& crcMessage) const;
    void ExtractToFolder(const QString& destination, int index, const QString& crcMessage) const;

    void Report(const QString& message, int percentage) const;
    CompressionProgress Reporter(const QString& message, qsizetype total) const;

    QString archiveName_;
    ArchiveImage image_;
};

}  // namespace components
