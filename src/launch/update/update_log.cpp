#include "launch/update/update_log.h"

#include "platform/clock.h"
#include "platform/encoding.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/prompter.h"

namespace launch {

void UpdateLog::WriteLog(const QString& message) {
    const QString time = platform::Now().toString("yyyy-MM-dd HH:mm:ss");
    lines_ << time + '=' + message + "\r\n";
    if (onRow) {
        onRow(time, message);
    }
}

void UpdateLog::SaveUpdateLog() const {
    const QString folder = platform::ProgramFile("Log");
    try {
        platform::MakeFolder(folder);
        platform::WriteFile(platform::JoinPath(folder, platform::Now().toString("yyyyMMddHH") + ".log"),
                            platform::ToCp950(lines_.join(QString())));
    } catch (const platform::FileError& error) {
        platform::MsgError(error.Message());
    }
}

}  // namespace launch
