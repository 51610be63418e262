/*
 * Opens the code, main and period databases and registers the one TdmQAV that dmQAV() hands out. A
 * change of period takes SetUpPeriod first, which sets the period's file, and then ConnectPeriod,
 * which opens it and reloads the rates.
 */
#include "database/data_module.h"

#include <QFileInfo>
#include <QScopeGuard>

#include "common/settings_files.h"
#include "common/work_period.h"
#include "database/codes.h"
#include "platform/paths.h"

namespace database {
namespace {

TdmQAV* current = nullptr;

/// Special-rate code 8 is not in use.
constexpr std::array kSpecialRateCodes = {1, 2, 3, 4, 5, 6, 7, 9};

void RequireFile(const QString& file, const QString& name) {
    if (!QFileInfo::exists(file)) {
        throw DatabaseNotFound(name + " DB is not found.");
    }
}

// The file is looked for first, so that a missing one is reported as DatabaseNotFound with its
// name.
void Connect(SqlConnection& db, const QString& file, const QString& name) {
    RequireFile(file, name);
    db.Open(file);
}

}  // namespace

void RequireSharedDatabases() {
    RequireFile(platform::ProgramFile(QString("DB/") + kCodeDbFileName), "Code");
    RequireFile(platform::ProgramFile(QString("DB/") + kMainDbFileName), "Main");
}

bool SetUpPeriod(const QString& period) {
    RequireSharedDatabases();
    const bool created = common::ProvisionPeriodDatabase(period);
    // Reached only when the database was provisioned; a throw above leaves the old work period in
    // force.
    common::SetWorkPeriod(period);
    return created;
}

TdmQAV::TdmQAV() {
    if (current != nullptr) {
        throw platform::Error("The data module is already open.");
    }
    // Registered before anything is opened, because loading the tax rates reaches this object
    // through dmQAV().
    current = this;
    // A constructor that throws is not followed by the destructor, so the guard takes the
    // registration back and a later attempt can succeed.
    auto withdraw = qScopeGuard([] { current = nullptr; });
    Connect(dbQavCode, common::gDBPath + kCodeDbFileName, "Code");
    Connect(dbQavMain, common::gDBPath + kMainDbFileName, "Main");
    ConnectPeriod();
    gLogAdmin = common::ReadOwnerPathInt("Log_Admin", 0) == 1;
    withdraw.dismiss();
}

TdmQAV::~TdmQAV() {
    current = nullptr;
}

void TdmQAV::ConnectPeriod() {
    // Closed first: should the new one fail to open, nothing may be written into the old period.
    dbQavWin.Close();
    Connect(dbQavWin, common::gPeriodDbFile, "Mounth");
    LoadTaxRateTable();
}

void TdmQAV::LoadTaxRateTable() {
    taxRates[0] = GetTaxRateFromCode("1", {});
    for (const int code : kSpecialRateCodes) {
        taxRates[code] = GetTaxRateFromCode("1", QString::number(code));
    }
}

TdmQAV& dmQAV() {
    if (current == nullptr) {
        throw platform::Error("The data module is not open.");
    }
    return *current;
}

}  // namespace database
