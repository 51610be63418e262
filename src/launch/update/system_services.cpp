/*
 * Maps the folder macros of Windows to folders of this system, and wraps registry writes, library
 * registration and the emptying of a folder. ExpandCsidlPath cuts the macro off a path, takes its
 * position in the name table as its number and asks GetSpecialFolder for the folder. In both, an
 * empty result means that there is no such folder here.
 */
#include "launch/update/system_services.h"

#include <QDir>
#include <QLibrary>
#include <QStandardPaths>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/prompter.h"
#include "platform/registry.h"
#include "platform/system_info.h"

namespace launch {
namespace {

/// The macros' names after "CSIDL_", in the order of their numbers from 0. "-" is a number without a name.
constexpr char kCsidlNameTable[] =
    "DESKTOP INTERNET PROGRAMS CONTROLS PRINTERS PERSONAL FAVORITES STARTUP RECENT SENDTO "
    "BITBUCKET STARTMENU MYDOCUMENTS MYMUSIC MYVIDEO - DESKTOPDIRECTORY DRIVES NETWORK NETHOOD "
    "FONTS TEMPLATES COMMON_STARTMENU COMMON_PROGRAMS COMMON_STARTUP COMMON_DESKTOPDIRECTORY APPDATA "
    "PRINTHOOD LOCAL_APPDATA ALTSTARTUP "
    "COMMON_ALTSTARTUP COMMON_FAVORITES INTERNET_CACHE COOKIES HISTORY COMMON_APPDATA WINDOWS SYSTEM "
    "PROGRAM_FILES MYPICTURES "
    "PROFILE SYSTEMX86 PROGRAM_FILESX86 PROGRAM_FILES_COMMON PROGRAM_FILES_COMMONX86 COMMON_TEMPLATES "
    "COMMON_DOCUMENTS COMMON_ADMINTOOLS ADMINTOOLS CONNECTIONS "
    "- - - COMMON_MUSIC COMMON_PICTURES COMMON_VIDEO RESOURCES RESOURCES_LOCALIZED COMMON_OEM_LINKS "
    "CDBURN_AREA - COMPUTERSNEARME PROFILES";

// A name's index is its CSIDL number, 5 for PERSONAL, so each "-" has to keep its place. The blank
// that ends each line of the table but the last matters too: without it, two names would run
// together.
const QStringList& CsidlNames() {
    static const QStringList names = QString(kCsidlNameTable).split(' ');
    return names;
}

// Searched by name, so the order is free. A macro that is neither here nor tested for in
// GetSpecialFolder is known but has no folder.
constexpr std::pair<const char*, QStandardPaths::StandardLocation> kUserFolders[] = {
    {"DESKTOP", QStandardPaths::DesktopLocation},
    {"DESKTOPDIRECTORY", QStandardPaths::DesktopLocation},
    {"PROGRAMS", QStandardPaths::ApplicationsLocation},
    {"PERSONAL", QStandardPaths::DocumentsLocation},
    {"MYDOCUMENTS", QStandardPaths::DocumentsLocation},
    {"MYMUSIC", QStandardPaths::MusicLocation},
    {"MYVIDEO", QStandardPaths::MoviesLocation},
    {"MYPICTURES", QStandardPaths::PicturesLocation},
    {"FONTS", QStandardPaths::FontsLocation},
    {"TEMPLATES", QStandardPaths::TemplatesLocation},
    {"APPDATA", QStandardPaths::GenericConfigLocation},
    {"LOCAL_APPDATA", QStandardPaths::GenericDataLocation},
    {"PROFILE", QStandardPaths::HomeLocation},
};

}  // namespace

QString GetSpecialFolder(int number) {
    // A number outside the table gives an empty name, which matches nothing below and ends in the
    // empty result.
    const QString name = CsidlNames().value(number);
    if (name == "PROGRAM_FILES" || name == "PROGRAM_FILESX86") {
        // With the program in /opt/ivra this is /opt, so CSIDL_PROGRAM_FILES/ivra leads back to
        // the installation.
        return QFileInfo(platform::ProgramFolder()).path();
    }
    if (name == "COMMON_DOCUMENTS") {
        return platform::GetCommonDocumentsFolder();
    }
    for (const auto& [known, location] : kUserFolders) {
        if (name == known) {
            return QStandardPaths::writableLocation(location);
        }
    }
    return {};
}

QString ExpandCsidlPath(const QString& path) {
    const QString prefix = "CSIDL_";
    const QString macro = path.section('/', 0, 0);
    const QString name = macro.mid(prefix.size());
    const auto number = static_cast<int>(CsidlNames().indexOf(name));
    // The name was cut out by length alone, so "folderFONTS" leaves "FONTS" as well and the prefix
    // has to be tested too. A "-" would be found in the table, but only as a placeholder.
    if (!macro.startsWith(prefix) || number < 0 || name == "-") {
        return path;
    }
    const QString folder = GetSpecialFolder(number);
    // "CSIDL_PERSONAL/ivra" gives the documents folder followed by "/ivra". An empty folder must
    // not be joined, or the rest would turn into the absolute path "/ivra".
    return folder.isEmpty() ? folder : folder + path.mid(macro.size());
}

bool WriteRegistryString(const QString& key, const QString& name, const QString& text) {
    try {
        platform::RegistryKey(key).Write(name, text);
        return true;
    } catch (const platform::Error& error) {
        platform::ShowMessage(error.Message());
        return false;
    }
}

void RegisterDll(const QString& file, bool doRegister) {
    const char* name = doRegister ? "DllRegisterServer" : "DllUnregisterServer";
    QLibrary library(file);
    // Runs on return and on every throw below; the error text has been handed to the exception by
    // then.
    const auto unload = qScopeGuard([&library] { library.unload(); });
    const auto entry = reinterpret_cast<int (*)()>(library.resolve(name));
    if (entry == nullptr) {
        throw platform::Error(library.errorString());
    }
    if (const int result = entry(); result != 0) {
        throw platform::Error(QString("%1 傳回 %2").arg(name).arg(result));
    }
}

void ClearFolder(const QString& folder) {
    if (folder.isEmpty()) {
        return;  // QDir would read the current folder
    }
    // Hidden ones too: a database that was opened there left the slots of its writers beside it.
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        platform::RemoveFile(platform::JoinPath(folder, name));
    }
}

}  // namespace launch
