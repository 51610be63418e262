#pragma once

#include "common/layouts/upload.h"
#include "components/record.h"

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

/// Removes, when it goes out of scope, the work files of every BAN that it was given, so that however a run
/// ends (filed, refused, cancelled or thrown out of) none of its tax data stays in the temporary folder.
/// The one who prepares the files sweeps them all; the engine, which is also handed files prepared by
/// another program, only what it writes itself.
class WorkFileSweep {
public:
    explicit WorkFileSweep(WorkFiles which) : which_(which) {}
    explicit WorkFileSweep(const QString& ban, WorkFiles which = WorkFiles::All) : which_(which) { Add(ban); }
    WorkFileSweep(const WorkFileSweep&) = delete;
    WorkFileSweep& operator=(const WorkFileSweep&) = delete;
    ~WorkFileSweep();

    void Add(const QString& ban) { bans_ << ban; }

private:
    WorkFiles which_;
    QStringList bans_;
};

/// Makes `archive` hold just the file `source`. On failure it leaves no archive and throws an `UploadError`.
void ZipPackage(const QString& source, const QString& archive);

}  // namespace upload
