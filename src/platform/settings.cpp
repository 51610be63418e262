/*
 * Reads and writes single settings in the INI file of the program folder, with the text built into
 * the program as the fallback. The installation's file is loaded at each call, whereas the shipped
 * text is parsed once and kept.
 */
#include "platform/settings.h"

#include "platform/error.h"
#include "platform/ini_file.h"
#include "platform/paths.h"

namespace platform {

QString ShippedSettings() {
    // The included file must hold one expression that converts to a QString, as it becomes the
    // operand of this return.
    return
#include "shipped_settings.inc"
        ;
}

QString Setting(const QString& section, const QString& key) {
    static const IniFile shipped(ShippedSettings());
    return IniFile::Load(ProgramFile(kSettingsFileName)).Read(section, key, shipped.Read(section, key));
}

QString RequiredSetting(const QString& section, const QString& key) {
    QString value = Setting(section, key);
    if (value.isEmpty()) {
        throw SetupMissing(QString("尚未設定 [%1] 的 %2，請在「%3」填入後再試。")
                               .arg(section, key, ProgramFile(kSettingsFileName)));
    }
    return value;
}

void WriteSetting(const QString& section, const QString& key, const QString& value) {
    const QString path = ProgramFile(kSettingsFileName);
    IniFile file = IniFile::Load(path);
    file.Write(section, key, value);
    file.Save(path);
}

}  // namespace platform
