#pragma once

#include <functional>

#include "startup/program_start.h"

namespace appbase {

/// `database::SetUpPeriod` while the databases are open, which turn to the new period. `UpgradeDatabases`
/// comes next.
void SwitchPeriod(const QString& period);

/// The databases of the work period, open and up to date, with the application-wide exception handler.
class OpenDatabases : public startup::Databases {
public:
    OpenDatabases();
    ~OpenDatabases() override;
    Q_DISABLE_COPY_MOVE(OpenDatabases)

    /// For `startup::ProgramStart::openDatabases`.
    static std::unique_ptr<startup::Databases> Open() { return std::make_unique<OpenDatabases>(); }
};

/// The filing-deadline notice; empty up to the 15th of a month.
QString DeadlineNotice();

/// Shows that notice, when there is one. False when the user chooses to leave.
bool ConfirmFilingPeriodNotice();

/// Whether being offline is also written to the program log, as QavDesk does and QavAudit does not.
enum class OfflineNote { Logged, NotLogged };

/// The version and notice check, or a message when the machine is offline. False when the program has to
/// end, because the updater takes over.
bool CheckVersionWhenOnline(OfflineNote note);

/// Runs a program's body with `startup::RunReported`; what cannot even be shown and logged goes to the
/// application's handler.
int RunProgram(const std::function<int()>& body);

}  // namespace appbase
