#pragma once

#include <QString>

// An audit mark says that a media file of a business passed its audit, and with which bytes: it is the file's
// CRC-32, kept in the registry until the program whose run wrote it closes. Upload packages get a like
// checksum.

namespace common {

enum class AuditedFile {
    Invoice,     ///< .TXT
    UsedCar,     ///< .T03_U
    Auction,     ///< .T09_U
    Adjustment,  ///< .T07
    ZeroTax,     ///< .T02
    FixedAsset,  ///< .T08_U
};

/// `crc` as `components::TCRC32` gives it.
void WriteAuditCrc(const QString& ban, AuditedFile kind, const QString& crc);
/// Empty when there is no mark.
QString ReadAuditCrc(const QString& ban, AuditedFile kind);
void DeleteAuditCrc(const QString& ban, AuditedFile kind);
/// Whether any file of any business has a mark.
bool HasAuditMarks();

/// Drops the marks of all businesses.
void DeleteAuditCrcKey();

/// The runs that marks belong to. A program that the user works in, QavDesk or QavAudit with its main window,
/// begins runs of its own; any other, such as a step that QavDesk starts, joins those of the program that
/// started it, and begins its own only when none did. Children learn of the runs through the environment.
enum class AuditRuns { Own, Joined };
inline constexpr char kAuditRunVariable[] = "QAV_AUDIT_RUN";

/// As the program starts, before it starts any other.
void BeginAuditRuns(AuditRuns runs);

/// Whether leaving would clear a mark: one of this program's runs, or one of a program that has ended.
bool HasMarksToClear();
/// Clears the marks that HasMarksToClear counts. Those of a program that still runs stay: its cross-check
/// and upload rely on them.
void ClearOwnAuditMarks();

/// Marks the file at `path` as it is now.
void MarkAudited(const QString& ban, AuditedFile kind, const QString& path);
/// There is a mark, and the file at `path` still matches it.
bool IsUnchangedSinceAudit(const QString& ban, AuditedFile kind, const QString& path);

enum class UploadPackage { Small, Large };

void SaveUploadCRC(const QString& ban, const QString& crc, UploadPackage package);
/// Empty when none was saved.
QString ReadUploadCRC(const QString& ban, UploadPackage package);
/// Drops the package checksums of all businesses.
void DeleteUploadCrcKey();

}  // namespace common
