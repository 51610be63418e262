#pragma once

#include <functional>

#include "common/layouts/upload.h"
#include "components/record.h"
#include "platform/shared_claim.h"

// The files of an upload in the user's temporary folder, each named by a BAN and an ending.
namespace upload {

QString WorkFile(const QString& ban, const QString& ending);

/// Replaces a work file by these lines, as UTF-8 with CR LF.
void WriteWorkFile(const QString& ban, const QString& ending, const QStringList& lines);

/// The first line of <BAN>.PKT_U. Throws when there is none.
components::Record LoadApplyRec(const QString& ban);

/// PAY_MODE of <BAN>.PAY; empty without that file.
QString GetPayMode(const QString& ban);

/// Whether the file still has the checksum that was saved for the small package of `ban`.
bool IsSamePack(const QString& ban, const QString& crcFileName);

enum class WorkFiles {
    /// What the exchange with the server writes: archives, the reply package, receipt drafts.
    Exchanged,
    /// Those, and what the preparation writes for the exchange: the packages and the payment records.
    All,
};

/// Removes the work files of `ban`.
void RemoveWorkFiles(const QString& ban, WorkFiles which = WorkFiles::All);

/// Removes, when it goes out of scope, what the exchange with the server wrote for every BAN that it was
/// given, however the exchange ended (filed, refused, cancelled or thrown out of). What the upload step
/// prepared stays: QavSend, started by the browser while QavDesk is open, sends it.
class WorkFileSweep {
public:
    WorkFileSweep() = default;
    explicit WorkFileSweep(const QString& ban) { Add(ban); }
    WorkFileSweep(const WorkFileSweep&) = delete;
    WorkFileSweep& operator=(const WorkFileSweep&) = delete;
    ~WorkFileSweep();

    void Add(const QString& ban) { bans_ << ban; }

private:
    QStringList bans_;
};

/// This program's part in the work files of the temporary folder and the package checksums of the settings
/// store, which every program of the user takes as it starts and holds until it ends, whatever its TMPDIR,
/// however it ends: the system lets go of the part of a program that dies. A program that starts while no
/// other runs removes what earlier runs left, such as the packages of a QavDesk that was killed; one that
/// starts beside another, as QavSend does when the browser starts it while QavDesk is open, finds what that
/// one prepared. Nothing is removed while the debug switch is on, since what a run leaves is then kept for
/// reading.
class WorkFileClaim {
public:
    enum class AtEnd {
        Keep,
        /// For a program that the user works in, QavDesk or QavAudit with its main window: as it ends, and
        /// provided that no other program of the user still runs, `first` runs and every work file leaves.
        /// Not earlier, because until then QavSend may send what the upload step prepared.
        Sweep,
    };

    explicit WorkFileClaim(AtEnd atEnd = AtEnd::Keep, std::function<void()> first = {});
    WorkFileClaim(const WorkFileClaim&) = delete;
    WorkFileClaim& operator=(const WorkFileClaim&) = delete;
    ~WorkFileClaim();

private:
    AtEnd atEnd_;
    std::function<void()> first_;
    platform::SharedClaim claim_;
};

/// Makes `archive` hold just the file `source`. On failure it leaves no archive and throws an `UploadError`.
/// A large source shows the progress of its packing in the wait window.
void ZipPackage(const QString& source, const QString& archive);

}  // namespace upload
