/*
 * Settles what a move works on and checks it. Numbers from the command line and from the ini file
 * both pass through SetChoice, so one that is not allowed leaves the earlier choice standing.
 * Folders pass through GetBothPath, after which each is either an existing one or empty, and the
 * two problem methods report an empty one like a missing file.
 */
#include "converters/move_parameters.h"

#include <array>

#include "converters/command_line.h"
#include "database/data_module.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "platform/system_info.h"

namespace converters {
namespace {

constexpr char kSection[] = "Setup";

QString SettingsPath() {
    return platform::ProgramFile("QavDbMove.ini");
}

template <class Choice>
bool SetIfAllowed(Choice& choice, const QString& number, const QStringList& allowed) {
    // The text itself is compared, so "01" is refused although it would convert to 1. The cast
    // thus only sees numbers that the enum has.
    if (allowed.contains(number)) {
        choice = static_cast<Choice>(number.toInt());
    }
    return allowed.contains(number);
}

QString Problem(const QString& role, const QString& folder, const QString& file) {
    if (!folder.isEmpty() && platform::FileExists(platform::JoinPath(folder, file))) {
        return {};
    }
    return QString("注意！這個%1目錄:%2\r\n缺少%3檔案，無法進行轉換作業！").arg(role, folder, file);
}

}  // namespace

const MovedTable& TableOf(MoveKind kind) {
    static constexpr auto kTables = std::to_array<MovedTable>({
        {"QAVDB1_Applyer.DB", "QAVDB1_APPLYER", "BAN", "營業人基本資料"},
        {"QAVDB1_AgentContact.DB", "QAVDB1_AGENTCONTACT", "AGENT_BAN_IDN", "代理人資料"},
    });
    // The kind is the index, so the rows must keep the order of MoveKind. A kind without a row
    // throws.
    return kTables.at(static_cast<size_t>(kind));
}

bool MoveParameters::SetChoice(QChar letter, const QString& number) {
    if (letter == 'm') {
        return SetIfAllowed(ModeType, number, {"0", "1", "2", "9"});
    }
    // Any letter but 'm' and 'k' lands on the backup, so callers must check the letter first.
    return letter == 'k' ? SetIfAllowed(Kind, number, {"0", "1"})
                         : SetIfAllowed(BackupType, number, {"0", "1"});
}

void MoveParameters::GetBothPath() {
    if (SourcePath.isEmpty()) {
        const QString db = OldSystemDbPath();
        SourcePath = (db.isEmpty() ? platform::GetPublicDataPath() + "DB/" : db) + "Code/";
    }
    // The condition also assigns: the new system's folder is tried first, and the program's own DB
    // folder serves when that one does not exist.
    if (TargetPath.isEmpty() && (TargetPath = ExistingFolder(NewSystemDbPath())).isEmpty()) {
        TargetPath = platform::ProgramFile("DB");
    }
    // Defaults are checked as well, so a folder can be empty again after this.
    SourcePath = ExistingFolder(SourcePath);
    TargetPath = ExistingFolder(TargetPath);
}

MoveParameters MoveParameters::Load() {
    const platform::IniFile ini = platform::IniFile::Load(SettingsPath());
    // The values go in by position: the two paths must stay the first members, in this order.
    MoveParameters parameters{ini.Read(kSection, "SourcePath"), ini.Read(kSection, "TargetPath")};
    parameters.GetBothPath();
    parameters.SetChoice('k', ini.Read(kSection, "Kind"));
    parameters.SetChoice('m', ini.Read(kSection, "ModeType"));
    parameters.SetChoice('b', ini.Read(kSection, "BackupType"));
    return parameters;
}

void MoveParameters::Save() const {
    platform::IniFile ini;
    ini.Write(kSection, "SourcePath", SourcePath);
    ini.Write(kSection, "TargetPath", TargetPath);
    // Stored as the enum's number, which Load reads back, so renumbering an enum changes what
    // saved settings mean.
    ini.Write(kSection, "Kind", QString::number(static_cast<int>(Kind)));
    ini.Write(kSection, "ModeType", QString::number(static_cast<int>(ModeType)));
    ini.Write(kSection, "BackupType", QString::number(static_cast<int>(BackupType)));
    ini.Save(SettingsPath());
}

QString MoveParameters::SourceProblem() const {
    return Problem("來源", SourcePath, TableOf(Kind).oldFile);
}

QString MoveParameters::TargetProblem() const {
    return Problem("目的", TargetPath, database::kMainDbFileName);
}

}  // namespace converters
