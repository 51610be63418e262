#include "startup/program_start.h"

#include "common/program_registry.h"
#include "common/version_file.h"
#include "database/upgrade.h"
#include "upload/sites.h"

namespace startup {
namespace {

/// Writes the filing host into the registry when none that is known stands there, also after the host has
/// been changed in the settings, so that nothing is sent to the former one.
void EnsureSslIpSetting() {
    if (upload::GetSiteKind() == upload::SiteKind::Unknown) {
        common::SaveSslHost();
    }
}

/// Steps 3 to 7, once the program holds its lock and its part in the work files.
int StartWithWorkFiles(const ProgramStart& program) {
    if (program.prepare) {
        if (const Ending ending = program.prepare()) {
            return *ending;
        }
    }
    common::LoadProgramVersion();
    if (program.keepsFilingHostKnown) {
        EnsureSslIpSetting();
    }
    const PeriodChoice choice = program.choosePeriod();
    if (!choice.period) {
        return choice.exitCode;
    }
    const bool created = database::SetUpPeriod(*choice.period);
    if (program.periodSetUp) {
        program.periodSetUp(*choice.period, created);
    }
    if (program.beforeDatabases) {
        if (const Ending ending = program.beforeDatabases()) {
            return *ending;
        }
    }
    const std::unique_ptr<Databases> databases = program.openDatabases();
    return program.run();
}

}  // namespace

Databases::Databases() {
    database::UpgradeDatabases();
}

Databases::~Databases() = default;

int Start(const ProgramStart& program) {
    std::optional<platform::InstanceLock> instance;
    if (!program.lockName.isEmpty()) {
        instance.emplace(program.lockName);
        if (!instance->IsHeld()) {
            return program.whenRunning(*instance);
        }
        if (program.onActivation) {
            instance->OnActivation(program.onActivation);
        }
    }
    common::BeginAuditRuns(program.auditRuns);
    if (program.admit) {
        if (const Ending ending = program.admit()) {
            return *ending;
        }
    }
    const upload::WorkFileClaim workFiles(program.workFilesAtEnd, program.beforeSweep);
    return StartWithWorkFiles(program);
}

}  // namespace startup
