/*
 * Sets up or upgrades a program folder. The folder is registered as this process's program folder
 * before anything else is installed, because ProgramFile builds the later target paths from it.
 * Settings are written only where they are missing, while the version file is written on each run.
 * A database that exists is upgraded in place; a new one is completed under a temporary name
 * first.
 */
#include "installer/program_folder.h"

#include <QFileInfo>

#include "common/settings_files.h"
#include "common/version_file.h"
#include "common/work_period.h"
#include "database/code_tables.h"
#include "database/schema/apply_schema.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "platform/settings.h"

namespace installer {
namespace {

using platform::JoinPath;
using platform::ProgramFile;
using platform::SqlConnection;

constexpr char kVersionSource[] = "version.ini";

// Duplicate rows in a table are no failure: the table is named in a warning and the installation
// goes on. The connection ends with this function, so the file is closed before InstallDatabase
// moves it.
void ApplySchemaTo(const QString& path, const database::Schema& schema) {
    SqlConnection db(path);
    for (const QString& table : database::ApplySchema(db, schema)) {
        qWarning("%s: %s holds duplicate rows and keeps its old key.", qPrintable(path), qPrintable(table));
    }
}

QString InstallDatabase(const QString& name, const database::Schema& schema) {
    QString path = JoinPath(ProgramFile("DB"), name);
    if (QFileInfo::exists(path)) {
        ApplySchemaTo(path, schema);
        return path;
    }
    // Made under another name, so that an interrupted installation leaves no half-made database.
    const QString unfinished = path + ".new";
    // Clears what an interrupted run may have left under this name.
    platform::RemoveFile(unfinished);
    SqlConnection::CreateDatabase(unfinished);
    ApplySchemaTo(unfinished, schema);
    // Done before the move, so that the database never stands under its final name with the wider
    // permissions.
    platform::MakePrivate(unfinished);  // the engine makes it readable by the group; it is to hold tax data
    SqlConnection::MoveDatabase(unfinished, path);
    return path;
}

void InstallDatabases(const QString& dataFolder) {
    platform::MakeFolder(ProgramFile("DB"));
    // Also in an earlier installation, whose databases the engine made readable by the group.
    platform::MakePrivate(ProgramFile("DB"));
    InstallDatabase(database::kMainDbFileName, database::MainSchema());
    InstallDatabase(common::kPeriodDbFileName, database::PeriodSchema());
    // The code database is the one that also gets rows, so it is opened again through the returned
    // path.
    SqlConnection codes(InstallDatabase(database::kCodeDbFileName, database::CodeSchema()));
    database::AddShippedRows(codes, JoinPath(dataFolder, "tables"));
}

void InstallSettings() {
    // An existing file is left alone, which keeps the user's changes.
    if (const QString settings = ProgramFile(platform::kSettingsFileName); !platform::FileExists(settings)) {
        platform::WriteFile(settings, platform::ShippedSettings().toUtf8());
    }
    common::CreateQavPathIni();
    // The middle size of the flow guide fills a screen of 1366 x 768.
    if (const QString flow = ProgramFile("Flow.ini"); !platform::FileExists(flow)) {
        platform::WriteFile(flow, "[FlowSize]\r\nsize=1024\r\n");
    }
}

void InstallVersion(const QString& dataFolder) {
    const platform::IniFile source(
        QString::fromUtf8(platform::ReadFile(JoinPath(dataFolder, kVersionSource))));
    common::WriteVersionFile(ProgramFile(common::kVersionFileName), source.Read("Version", "now"),
                             source.Read("VersionDate", "date"));
}

void CopyFiles(const QString& source, const QString& target, const QStringList& except = {}) {
    platform::MakeFolder(target);
    for (const QString& name : platform::ListFiles(source, "*")) {
        if (!except.contains(name)) {
            platform::CopyFile(JoinPath(source, name), JoinPath(target, name));
        }
    }
}

}  // namespace

void InstallProgramFolder(const QString& dataFolder, const QString& folder) {
    platform::MakeFolder(folder);
    // Made absolute, so that later paths do not depend on the working directory.
    platform::SetProgramFolder(QFileInfo(folder).absoluteFilePath());
    InstallSettings();
    InstallVersion(dataFolder);
    // The two exceptions are dealt with above: copying the settings file would overwrite the
    // user's settings, and InstallVersion has already read version.ini to write the version file.
    CopyFiles(dataFolder, platform::ProgramFolder(), {platform::kSettingsFileName, kVersionSource});
    CopyFiles(JoinPath(dataFolder, "help"), ProgramFile("Help"));
    CopyFiles(JoinPath(dataFolder, "notices"), ProgramFile("Msg"));
    InstallDatabases(dataFolder);
}

}  // namespace installer
