#pragma once

#include <functional>

#include "database/data_module.h"

namespace appbase {

/// `database::SetUpPeriod` while the databases are open, which turn to the new period. `UpgradeDatabases`
/// comes next.
void SwitchPeriod(const QString& period);

/// The databases of the work period, open and up to date, with the application-wide exception handler.
class OpenDatabases {
public:
    OpenDatabases();
    ~OpenDatabases();
    Q_DISABLE_COPY_MOVE(OpenDatabases)

private:
    database::TdmQAV module_;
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

/// Runs a program's body. An exception that escapes it is shown and logged, and makes the exit code 1.
int RunProgram(const std::function<int()>& body);

}  // namespace appbase
