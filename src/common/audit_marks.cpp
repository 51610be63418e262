#include "common/audit_marks.h"

#include <array>

#include "components/crc32.h"
#include "platform/process_stamp.h"
#include "platform/registry.h"

namespace common {
namespace {

platform::RegistryKey AuditMarks() {
    return platform::QavRegistry().Subkey("CRC");
}

/// For each mark, the run that wrote it.
platform::RegistryKey MarkRuns() {
    return AuditMarks().Subkey("Runs");
}

QString CurrentRun() {
    const QString run = qEnvironmentVariable(kAuditRunVariable);
    return run.isEmpty() ? platform::OwnProcessStamp() : run;
}

/// The marks of the runs of other programs that still run.
QStringList MarksOfOtherPrograms() {
    const QString own = CurrentRun();
    const platform::RegistryKey runs = MarkRuns();
    QStringList marks;
    for (const QString& mark : AuditMarks().ValueNames()) {
        if (const QString run = runs.Read(mark); run != own && platform::IsProcessRunning(run)) {
            marks << mark;
        }
    }
    return marks;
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

// A mark and its run are written and cleared together, so that a program leaving beside this one never finds
// a mark without its run and takes it for one of a program that has ended.
void WriteAuditCrc(const QString& ban, AuditedFile kind, const QString& crc) {
    const platform::RegistryLock lock;
    AuditMarks().Write(ValueName(ban, kind), crc);
    MarkRuns().Write(ValueName(ban, kind), CurrentRun());
}

QString ReadAuditCrc(const QString& ban, AuditedFile kind) {
    return AuditMarks().Read(ValueName(ban, kind));
}

void DeleteAuditCrc(const QString& ban, AuditedFile kind) {
    const platform::RegistryLock lock;
    AuditMarks().DeleteValue(ValueName(ban, kind));
    MarkRuns().DeleteValue(ValueName(ban, kind));
}

bool HasAuditMarks() {
    return !AuditMarks().ValueNames().isEmpty();
}

void DeleteAuditCrcKey() {
    AuditMarks().Delete();
}

void BeginAuditRuns(AuditRuns runs) {
    if (runs == AuditRuns::Own || qEnvironmentVariableIsEmpty(kAuditRunVariable)) {
        qputenv(kAuditRunVariable, platform::OwnProcessStamp().toUtf8());
    }
}

bool HasMarksToClear() {
    return AuditMarks().ValueNames().size() > MarksOfOtherPrograms().size();
}

void ClearOwnAuditMarks() {
    const platform::RegistryLock lock;  // a mark written meanwhile by a program that runs is not lost
    const QStringList kept = MarksOfOtherPrograms();
    if (kept.isEmpty()) {
        DeleteAuditCrcKey();
        return;
    }
    for (const QString& mark : AuditMarks().ValueNames()) {
        if (!kept.contains(mark)) {
            AuditMarks().DeleteValue(mark);
            MarkRuns().DeleteValue(mark);
        }
    }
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
