#include "common/log.h"

#include <QFileInfo>

#include "common/period.h"
#include "common/work_period.h"
#include "platform/clock.h"
#include "platform/encoding.h"
#include "platform/error.h"
#include "platform/files.h"

namespace common {

void CreateLogFile(const QString& fileName) {
    const QString header =
        QString("執行日期：%1  執行時間：%2\r\n").arg(GetRocToday(), platform::Now().toString("HH:mm:ss"));
    try {
        platform::WriteFile(fileName, platform::ToCp950(header));
    } catch (const platform::FileError&) {
        // The work goes on without a log.
    }
}

void WriteLog(const QString& fileName, const QString& text) {
    if (QFileInfo::exists(fileName)) {
        const QString line =
            QString("[%1]：%2\r\n").arg(platform::Now().toString("yyyy/MM/dd HH:mm:ss"), text);
        platform::AppendToFile(fileName, platform::ToCp950(line));
    }
}

void WriteLog(const QString& text) {
    WriteLog(gLogFileName, text);
}

}  // namespace common
