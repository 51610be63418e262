#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "common/audit_marks.h"
#include "database/data_module.h"
#include "platform/instance_lock.h"
#include "upload/work_files.h"

// The start of every program that works on a period, in one order:
//   1. the instance lock, which a second copy does not get past;
//   2. its part in the work files of the temporary folder (`upload::WorkFileClaim`);
//   3. the version file;
//   4. the filing host, where the program keeps it known;
//   5. the period, from the command line or a dialog, and its set-up;
//   6. the databases, open and up to date;
//   7. the program's own run.
// What differs from program to program is data and small callbacks of `ProgramStart`.
namespace startup {

/// An exit code that ends the start where it stands, or nothing to go on.
using Ending = std::optional<int>;

/// The period that the run works on, or the exit code of a run that ends without one.
struct PeriodChoice {
    std::optional<QString> period;
    int exitCode = EXIT_SUCCESS;

    static PeriodChoice Chosen(const QString& period) { return {period}; }
    static PeriodChoice EndWith(int exitCode) { return {std::nullopt, exitCode}; }
};

/// The databases of the work period, open and brought up to date, for as long as the object lives.
class Databases {
public:
    Databases();
    virtual ~Databases();
    Q_DISABLE_COPY_MOVE(Databases)

private:
    database::TdmQAV module_;
};

/// What one program's start does in its own way.
struct ProgramStart {
    /// The name of the instance lock; empty for a program of which any number may run.
    QString lockName;
    /// A second copy, which did not get the lock: what it does, and its exit code.
    std::function<int(const platform::InstanceLock& holder)> whenRunning = [](const auto&) {
        return EXIT_FAILURE;
    };
    /// For the holder of the lock: what it does when a second copy asks it to the front.
    std::function<void()> onActivation;
    /// Once it holds the lock, before it takes part in the work files: may refuse the run.
    std::function<Ending()> admit;
    /// Whose audit marks those are that it writes, and so which it clears as it leaves.
    common::AuditRuns auditRuns = common::AuditRuns::Joined;

    upload::WorkFileClaim::AtEnd workFilesAtEnd = upload::WorkFileClaim::AtEnd::Keep;
    /// For a claim that sweeps as the program ends: what goes first.
    std::function<void()> beforeSweep;

    /// Once it takes part in the work files, before the version file is read: may end the run.
    std::function<Ending()> prepare;
    /// Whether the filing host is written into the registry when none that is known stands there.
    bool keepsFilingHostKnown = false;

    /// The period, with whatever the program shows before it is asked for.
    std::function<PeriodChoice()> choosePeriod;
    /// Once the period is set up; `created` tells whether its database was made now.
    std::function<void(const QString& period, bool created)> periodSetUp;
    /// Before the databases are opened: may end the run.
    std::function<Ending()> beforeDatabases;
    /// Opens the databases; the programs with windows add their handler of escaping errors.
    std::function<std::unique_ptr<Databases>()> openDatabases = [] { return std::make_unique<Databases>(); };

    /// The program's own run, with the databases open. Gives the exit code.
    std::function<int()> run;
};

/// Runs the program through its start. Gives the exit code; an error that escapes is the caller's
/// (`RunReported`).
int Start(const ProgramStart& program);

}  // namespace startup
