#include "common/settings_files.h"

#include <QFileInfo>

#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace common {
namespace {

using platform::IniFile;

constexpr char kOwnerPath[] = "OwnerPath";
constexpr char kCurrBan[] = "CurrBan";

constexpr char kFirstQavPathIni[] = R"([OwnerPath]
DbPath=
UpLoadPath=
ShowWaitTimer=0
PrintBlackWhite=0
ATTNMK=0
LogTAXCHT=0
Log_Admin=0
)";

QString QavPathIni() {
    return platform::ProgramFile("QAVPath.ini");
}

/// Empty for an unknown path index.
QString FolderKey(int kind) {
    switch (kind) {
        case kDbPathIndex:
            return "DbPath";
        case kUpLoadPathIndex:
            return "UpLoadPath";
        default:
            return {};
    }
}

}  // namespace

void CreateQavPathIni() {
    if (!platform::FileExists(QavPathIni())) {
        IniFile(kFirstQavPathIni).Save(QavPathIni());
    }
}

IniFile OpenUtf8IniFile(const QString& fileName) {
    if (!platform::FileExists(fileName)) {
        return {};
    }
    const QByteArray bytes = platform::ReadFile(fileName);
    if (const auto text = platform::FromStrictUtf8(bytes)) {
        return IniFile(*text);
    }
    const QString text = platform::FromCp950(bytes);
    platform::WriteFile(fileName, platform::kUtf8Bom + text.toUtf8());
    return IniFile(text);
}

QString ReadPathIniString(const QString& section, const QString& key, const QString& fallback) {
    if (!platform::FileExists(QavPathIni())) {
        return {};
    }
    return OpenUtf8IniFile(QavPathIni()).Read(section, key, fallback);
}

void WritePathIniString(const QString& section, const QString& key, const QString& value) {
    if (platform::FileExists(QavPathIni())) {
        IniFile ini = OpenUtf8IniFile(QavPathIni());
        ini.Write(section, key, value);
        ini.Save(QavPathIni());
    }
}

QString ReadOwnerPathKey(const QString& key, const QString& fallback) {
    return ReadPathIniString(kOwnerPath, key, fallback);
}

int ReadOwnerPathInt(const QString& key, int fallback) {
    bool isNumber = false;
    const int value = ReadOwnerPathKey(key).toInt(&isNumber);
    return isNumber ? value : fallback;
}

bool ReadOwnerPathBool(const QString& key) {
    const QString value = ReadOwnerPathKey(key);
    return value.toInt() != 0 || value.compare("true", Qt::CaseInsensitive) == 0;
}

void WriteOwnerPathKey(const QString& key, const QString& value) {
    WritePathIniString(kOwnerPath, key, value);
}

QString ReadOwnerPath(int kind) {
    gShowWaitTimer = ReadOwnerPathBool("ShowWaitTimer");
    gPrintBlackWhite = ReadOwnerPathBool("PrintBlackWhite");
    gAttnMk = ReadOwnerPathBool("ATTNMK");
    gLogTaxCht = ReadOwnerPathBool("LogTAXCHT");

    const QString key = FolderKey(kind);
    const QString folder = key.isEmpty() ? QString() : ReadOwnerPathKey(key);
    return QFileInfo(folder).isDir() ? folder : QString();
}

void WriteOwnerPath(const QString& path, int kind) {
    if (const QString key = FolderKey(kind); !key.isEmpty()) {
        WriteOwnerPathKey(key, path);
    }
}

QString GetCurrBan() {
    return ReadOwnerPathKey(kCurrBan);
}

void SetCurrBan(const QString& ban) {
    WriteOwnerPathKey(kCurrBan, ban);
}

QString AccessTmpBanIni(const QString& section, const QString& key, IniAccess mode, const QString& newValue) {
    const QString path = platform::ProgramFile("TmpBAN.ini");
    IniFile ini = IniFile::Load(path);
    if (mode == IniAccess::Set) {
        ini.Write(section, key, newValue);
        ini.Save(path);
    }
    return ini.Read(section, key, newValue);
}

}  // namespace common
