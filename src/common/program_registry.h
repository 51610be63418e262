#pragma once

#include <QString>

// The values of the registry key that all programs share (`platform::QavRegistry`).

namespace common {

/// The families of servers, and the one that this build talks to.
inline constexpr QStringView BuildSiteProduction = u"1";
inline constexpr QStringView BuildSiteTest = u"2";
inline constexpr QStringView gBuildSite = BuildSiteProduction;

/// One value; empty when it is missing.
QString ReadQavSetting(const QString& name);

/// Fills QAVHome, DBPath and ath_upd where they are empty, and resets ShowWizard and DebugMode.
void WriteRegistryDefaults(const QString& homePath, const QString& dbPath);

/// Writes ssl_ip from the setting [Hosts] Filing or, in a build for the test site, FilingTest.
void SaveSslHost();

/// Remembers the data period of the last upload.
void SaveDataYM(const QString& period);

/// Adds to BanSets, the sorted list of the businesses that passed the cross-check in this run.
void AddBanSet(const QString& ban);
void ClearBanSets();

}  // namespace common
