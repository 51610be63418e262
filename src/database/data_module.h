#pragma once

#include <array>

#include "platform/sql.h"

namespace database {

using platform::DuplicateKey;
using platform::SqlConnection;
using platform::SqlRow;
using platform::SqlRows;
using platform::SqlTransaction;
using platform::SqlValue;

inline constexpr char kCodeDbFileName[] = "QAV_CODES.FDB";
inline constexpr char kMainDbFileName[] = "QAV_MAIN.FDB";

/// A database file is not there. The program shows the message and ends.
class DatabaseNotFound : public platform::Error {
public:
    using Error::Error;
};

/// Makes `period` the one worked on, with a database of its own; true when that database was made now.
/// When that cannot be (a malformed period, a missing database) it throws before it creates any folder, and
/// the period stays as it was.
bool SetUpPeriod(const QString& period);

/// The three databases of a running program. The program makes one after `ProvisionPeriodDatabase` and
/// `SetWorkPeriod` and keeps it to its end; everything else reaches it through `dmQAV()`.
///
/// Tracks and branch lists are not cached here: they are one indexed read each, and another of our programs
/// may change them at any time. An audit keeps what it has looked up for the length of its run.
class TdmQAV {
public:
    /// Connects and loads the tax rates. Throws `DatabaseNotFound`.
    TdmQAV();
    ~TdmQAV();
    Q_DISABLE_COPY_MOVE(TdmQAV)

    /// After `SetWorkPeriod` has changed the period: turns to its database and reloads the tax rates.
    /// `UpgradeDatabases` comes next.
    void ConnectPeriod();

    /// Reads the rates that `GetTaxRate` answers from.
    void LoadTaxRateTable();

    SqlConnection dbQavCode;  ///< Code lists, message texts, invoice tracks, banks.
    SqlConnection dbQavMain;  ///< Businesses and agents.
    SqlConnection dbQavWin;   ///< The data of the work period.

    /// Per cent: the general rate, then the special rates by their code.
    std::array<int, 10> taxRates = {};

    /// The cross-checks write extra log lines (`Log_Admin` of QAVPath.ini).
    bool gLogAdmin = false;
};

/// Throws `DatabaseNotFound`, as connecting would, when the code or the main database is missing. Checked
/// before a period is set up, so that a start which could not open them leaves no folder behind.
void RequireSharedDatabases();

/// The program's data module. Throws when there is none.
TdmQAV& dmQAV();

}  // namespace database
