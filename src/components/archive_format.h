#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "components/compression.h"

// The bytes of an archive, which the filing server reads. All integers are 32 bits, little-endian.
//
//     data area   one blob per entry: a zlib stream, or the file as it is when that is no longer
//     registry    532 bytes per entry, together one zlib stream
//     trailer     36 bytes: CRC-32 of all before it, entry count, version, sizes of registry and data area

namespace components {

enum class TFileCompressionLevel : uint8_t { fcNone, fcFastest, fcDefault, fcMaximum };
enum class TFileStatus : uint8_t { fsCompressed, fsStored };

/// One entry of the registry.
struct TZLBFileRec {
    QString name;
    QString path;       ///< Empty, or folders that each end in a backslash.
    int32_t osize = 0;  ///< Length of the file.
    int32_t csize = 0;  ///< Length of its blob.
    int32_t start = 0;  ///< Offset of its blob.
    uint32_t CRC = 0;
    TFileStatus Status = TFileStatus::fsCompressed;
    TFileCompressionLevel CompressionLevel = TFileCompressionLevel::fcNone;
};

/// What is left of a name or path once stored: at most 255 bytes of the ANSI code page.
QString StorableText(const QString& text);

/// An archive in memory. Every blob lies inside the data area.
class ArchiveImage {
public:
    /// Throws when the checksum is wrong or any count or offset points outside `bytes`.
    static ArchiveImage Parse(const QByteArray& bytes);
    QByteArray Serialize(TFileCompressionLevel level) const;

    const std::vector<TZLBFileRec>& Entries() const { return entries_; }

    /// Appends `content` under the name and path of `entry`.
    void Add(TZLBFileRec entry, const QByteArray& content, TFileCompressionLevel level,
             const CompressionProgress& progress);
    /// Appends an entry of `source` with its blob unchanged.
    void Copy(const ArchiveImage& source, const TZLBFileRec& entry);

    /// The file's bytes. Throws when the blob does not give `osize` of them.
    QByteArray Unpack(const TZLBFileRec& entry, const CompressionProgress& progress) const;

private:
    QByteArrayView Blob(const TZLBFileRec& entry) const;
    void Append(TZLBFileRec entry, QByteArrayView blob);

    QByteArray data_;
    std::vector<TZLBFileRec> entries_;
};

}  // namespace components
