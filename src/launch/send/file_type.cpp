/*
 * Registers and removes the ".ozet" file type for the current user. Registration writes a MIME
 * type and a desktop entry, rebuilds the MIME database, then makes the entry the type's default;
 * removal deletes both files and rebuilds the database if the type was there. The desktop's own
 * tools do the last steps, and their failures become platform::Error.
 */
#include "launch/send/file_type.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "platform/desktop_entries.h"
#include "platform/error.h"
#include "platform/files.h"

namespace launch {
namespace {

using platform::ExecArgument;
using platform::UserDataFile;
using platform::WriteUserDataFile;

constexpr char kMimeType[] = "application/x-ozetqav";
constexpr char kDescription[] = "網際網路報稅";
constexpr char kSetUpFailure[] = "安裝錯誤!網際網路申報系統無法幫您自動設定資料";

constexpr char kTypeFile[] = "mime/packages/qav-ozet.xml";
constexpr char kTypeText[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<mime-info xmlns="http://www.freedesktop.org/standards/shared-mime-info">
  <mime-type type="%1">
    <comment>%2</comment>
    <glob pattern="*.ozet"/>
  </mime-type>
</mime-info>
)";

constexpr char kEntryFile[] = "applications/qav-send.desktop";
// QString::arg replaces only % followed by a digit, so %f survives for the desktop to fill in with
// the file's path.
constexpr char kEntryText[] = R"([Desktop Entry]
Type=Application
MimeType=%1;
Name=%2
Exec=%3 /browser %f
NoDisplay=true
)";

void RunDesktopTool(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    // False when the tool could not be started, and also when it still runs after Qt's default
    // wait of 30 seconds.
    if (!process.waitForFinished()) {
        throw platform::Error(QString("%1\n%2：%3").arg(kSetUpFailure, tool, process.errorString()));
    }
    // The exit code means something only after a normal exit, so a crash is tested first. The
    // tool's own error output serves as the reason.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        const QString reason = QString::fromLocal8Bit(process.readAllStandardError());
        throw platform::Error(QString("%1\n%2：%3").arg(kSetUpFailure, tool, reason));
    }
}

void UpdateMimeDatabase() {
    // The tool expects the "mime" folder itself, not the "packages" folder below it where the type
    // file lies.
    RunDesktopTool("update-mime-database", {UserDataFile("mime")});
}

}  // namespace

void SetDovrelMIME(const QString& program) {
    if (program.isEmpty()) {
        throw platform::Error(kSetUpFailure);
    }
    WriteUserDataFile(kTypeFile, QString(kTypeText).arg(kMimeType, kDescription));
    WriteUserDataFile(kEntryFile, QString(kEntryText).arg(kMimeType, kDescription, ExecArgument(program)));
    UpdateMimeDatabase();
    // xdg-mime records the default in the user's configuration folder, which a fresh account may
    // not have yet.
    platform::MakeFolder(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    // xdg-mime wants the entry's bare name, "qav-send.desktop", not its path.
    RunDesktopTool("xdg-mime", {"default", QFileInfo(kEntryFile).fileName(), kMimeType});
}

void DelDovrelMIME() {
    // Must be read before the loop, which deletes the very file it looks for. The type file goes
    // last, so if deleting the entry fails, a second attempt still sees the type as registered.
    const bool wasRegistered = platform::FileExists(UserDataFile(kTypeFile));
    for (const char* name : {kEntryFile, kTypeFile}) {
        if (!platform::RemoveFile(UserDataFile(name))) {
            throw platform::FileError("無法刪除檔案「" + UserDataFile(name) + "」");
        }
    }
    if (wasRegistered) {
        UpdateMimeDatabase();
    }
}

}  // namespace launch
