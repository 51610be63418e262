#pragma once

#include <optional>

#include "database/data_module.h"
#include "support/sandbox.h"

namespace support {

// Made-up numbers with correct check digits.
inline constexpr char kBan[] = "12345675";
inline constexpr char kLosn[] = "123412345";
inline constexpr char kAgentBan[] = "87654322";
inline constexpr char kPeriod[] = "11302";

/// A `Sandbox` that is a fresh installation on which no program has run yet.
class InstalledSandbox : public Sandbox {
public:
    InstalledSandbox();

    /// Makes `folder` another such installation.
    static void Install(const QString& folder);
};

/// A fresh installation with the work period set up and `database::dmQAV()` open.
/// It holds the shipped rows, and no business, agent or invoice track.
class DatabaseSandbox : public InstalledSandbox {
public:
    explicit DatabaseSandbox(const QString& period = kPeriod);

    database::SqlConnection& Codes() { return module_->dbQavCode; }
    database::SqlConnection& Main() { return module_->dbQavMain; }
    database::SqlConnection& Period() { return module_->dbQavWin; }

    /// A made-up business in county A that files for itself every two months, with every required column
    /// filled. `changes` replaces columns: `AddBusiness(ban, {{"TOTAL_PAID_MK", "1"}})`.
    void AddBusiness(const QString& ban = kBan, const database::SqlRow& changes = {});

    /// A made-up branch of `headBan`.
    void AddBranch(const QString& headBan, const QString& ban, const QString& losn);

    void AddAgent(const QString& agentBan = kAgentBan, const database::SqlRow& changes = {});

    /// Makes `track` valid for each of `formats` in both months of the filing period that holds `period`.
    void AddTrack(const QString& track, const QStringList& formats, const QString& period = kPeriod);

    /// Does what a program does when the user picks another period.
    void ChangePeriod(const QString& period);

    /// For a test that goes on to start a program, which opens the databases itself.
    void CloseDatabases() { module_.reset(); }
    /// As the next program opens them.
    void OpenDatabases() { module_.emplace(); }
    bool DatabasesOpen() const { return module_.has_value(); }

private:
    std::optional<database::TdmQAV> module_;
};

/// What AddBusiness and AddTrack store, for a program folder that is not a sandbox's.
void StoreBusiness(database::SqlConnection& main, const QString& ban = kBan,
                   const database::SqlRow& changes = {});
void StoreTrack(database::SqlConnection& codes, const QString& track, const QStringList& formats,
                const QString& period = kPeriod);

/// What the database's row counts say and its rows do not, table by table; empty when they agree.
QStringList WrongRowCounts(database::SqlConnection& db);

/// The `index`-th of a run of made-up BANs with correct check digits, in ascending order.
QString MadeUpBan(int index);

}  // namespace support
