#pragma once

#include <functional>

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

/// The end of a run of a program that the user works in, QavDesk or QavAudit with its main window: when it
/// goes out of scope, however the run ends, and unless the debug switch is on, `first` runs and the work
/// files of every BAN leave the temporary folder. Not earlier, because until then QavSend may send what the
/// upload step prepared.
class EndOfRunSweep {
public:
    explicit EndOfRunSweep(std::function<void()> first = {}) : first_(std::move(first)) {}
    EndOfRunSweep(const EndOfRunSweep&) = delete;
    EndOfRunSweep& operator=(const EndOfRunSweep&) = delete;
    ~EndOfRunSweep();

private:
    std::function<void()> first_;
};

/// Makes `archive` hold just the file `source`. On failure it leaves no archive and throws an `UploadError`.
void ZipPackage(const QString& source, const QString& archive);

}  // namespace upload
