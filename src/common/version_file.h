#pragma once

#include <QString>

// The file "version" in the program folder: a small INI text in a cipher container.

namespace common {

inline constexpr char kVersionFileName[] = "version";

// The installed version, once `LoadProgramVersion` has run.
inline QString gVersion;
inline QString gVersionDate;      ///< YYYMMDD
inline QString gVersionDateText;  ///< "版本日期：YYY年MM月DD日"

/// "版本 1.2.3 版本日期：113年01月05日", as forms and printed lists head themselves.
QString VersionLine();

/// Reads the program folder's version file into the three variables above.
bool LoadProgramVersion();

/// A missing file gives "xxxx", "xxxxxxxx" and false. One that does not decipher is reported to the user,
/// gives false and leaves the outputs as they are.
bool ReadVersionFile(const QString& fileName, QString& version, QString& versionDate);

/// Replaces the version file, or throws and leaves it as it was.
void WriteVersionFile(const QString& fileName, const QString& version, const QString& versionDate);

/// Enciphers (`mode` "E") or deciphers ("D") a file as the version file is; `destination` may be the source.
/// A failure is reported to the user, changes no file and gives false.
bool CryptFile(const QString& source, const QString& destination, const QString& mode);

}  // namespace common
