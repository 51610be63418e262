#include "common/audit_marks.h"

#include <array>

#include "components/crc32.h"
#include "platform/registry.h"

namespace common {
namespace {

platform::RegistryKey AuditMarks() {
    return platform::QavRegistry().Subkey("CRC");
}

platform::RegistryKey PackageChecksums() {
    return platform::QavRegistry().Subkey("UploadCRC");
}

QString ValueName(const QString& ban, AuditedFile kind) {
    // In the order of AuditedFile.
    constexpr std::array kSuffixes = {"", "m", "AUC", ".T07", "ZTX", "FAR"};
    return ban + kSuffixes.at(static_cast<size_t>(kind));
}

QString ValueName(const QString& ban, UploadPackage package) {
    return ban + (package == UploadPackage::Small ? "sml" : "big");
}

}  // namespace

void WriteAuditCrc(const QString& ban, AuditedFile kind, const QString& crc) {
    AuditMarks().Write(ValueName(ban, kind), crc);
}

QString ReadAuditCrc(const QString& ban, AuditedFile kind) {
    return AuditMarks().Read(ValueName(ban, kind));
}

void DeleteAuditCrc(const QString& ban, AuditedFile kind) {
    AuditMarks().DeleteValue(ValueName(ban, kind));
}

bool HasAuditMarks() {
    return !AuditMarks().ValueNames().isEmpty();
}

void DeleteAuditCrcKey() {
    AuditMarks().Delete();
}

void MarkAudited(const QString& ban, AuditedFile kind, const QString& path) {
    WriteAuditCrc(ban, kind, components::TCRC32::CalcFileByName(path));
}

bool IsUnchangedSinceAudit(const QString& ban, AuditedFile kind, const QString& path) {
    return ReadAuditCrc(ban, kind) == components::TCRC32::CalcFileByName(path);
}

void SaveUploadCRC(const QString& ban, const QString& crc, UploadPackage package) {
    PackageChecksums().Write(ValueName(ban, package), crc);
}

QString ReadUploadCRC(const QString& ban, UploadPackage package) {
    return PackageChecksums().Read(ValueName(ban, package));
}

void DeleteUploadCrcKey() {
    PackageChecksums().Delete();
}

}  // namespace common
