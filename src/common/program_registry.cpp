#include "common/program_registry.h"

#include "platform/registry.h"
#include "platform/settings.h"

namespace common {
namespace {

using platform::QavRegistry;

constexpr char kBanSets[] = "BanSets";

void WriteWhenEmpty(const QString& name, const QString& value) {
    if (ReadQavSetting(name).isEmpty()) {
        QavRegistry().Write(name, value);
    }
}

}  // namespace

QString ReadQavSetting(const QString& name) {
    return QavRegistry().Read(name);
}

void WriteRegistryDefaults(const QString& homePath, const QString& dbPath) {
    WriteWhenEmpty("QAVHome", homePath);
    WriteWhenEmpty("DBPath", dbPath);
    WriteWhenEmpty("ath_upd", platform::Setting("Hosts", "Attachment"));
    QavRegistry().Write("ShowWizard", "1");
    QavRegistry().Write("DebugMode", "0");
}

void SaveSslHost() {
    const QString key = gBuildSite == BuildSiteTest ? "FilingTest" : "Filing";
    QavRegistry().Write("ssl_ip", platform::Setting("Hosts", key));
}

void SaveDataYM(const QString& period) {
    QavRegistry().Write("DataYM", period);
}

void AddBanSet(const QString& ban) {
    QStringList bans = ReadQavSetting(kBanSets).split(',', Qt::SkipEmptyParts) << ban;
    bans.removeDuplicates();
    bans.sort();
    QavRegistry().Write(kBanSets, bans.join(','));
}

void ClearBanSets() {
    QavRegistry().DeleteValue(kBanSets);
}

}  // namespace common
