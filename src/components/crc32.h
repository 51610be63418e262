#pragma once

#include <QByteArrayView>
#include <QIODevice>
#include <QString>
#include <cstdint>

namespace components {

/// The standard CRC-32 of `bytes`, continuing from the value `crc` of the bytes before them.
uint32_t Crc32(QByteArrayView bytes, uint32_t crc = 0);
/// The CRC-32 of two pieces one after the other, from the CRC-32 of each, so that pieces can be worked on
/// apart.
uint32_t Crc32Joined(uint32_t first, uint32_t second, qsizetype secondSize);

/// CRC-32 in the form in which it is stored and compared everywhere: eight upper-case hexadecimal digits.
struct TCRC32 {
    static QString Text(uint32_t crc);
    /// A file that cannot be opened counts as empty: "00000000".
    static QString CalcFileByName(const QString& fileName);
    /// Of the whole stream, which is left at its end.
    static QString GetCRC32ByStream(QIODevice& source);
    /// Of a text of single-byte characters.
    static QString GetCRC32ByStr(QStringView text);
    static QString GetCRC32ByBytes(QByteArrayView bytes);
};

}  // namespace components
