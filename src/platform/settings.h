#pragma once

#include <QString>

namespace platform {

/// The file in the program folder that holds hosts, web addresses, contact details, salts and passwords.
inline constexpr char kSettingsFileName[] = "QAVSettings.ini";

/// The installation's value, or the shipped one (data/QAVSettings.ini) when it lacks the key.
QString Setting(const QString& section, const QString& key);

/// As Setting, but an empty value throws `SetupMissing`, which tells the user what to fill in, and where.
QString RequiredSetting(const QString& section, const QString& key);

void WriteSetting(const QString& section, const QString& key, const QString& value);

/// The text of the shipped settings file.
QString ShippedSettings();

}  // namespace platform
