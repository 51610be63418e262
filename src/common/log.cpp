#include "common/log.h"

#include <QFile>
#include <QFileInfo>

#include "common/period.h"
#include "common/work_period.h"
#include "platform/clock.h"
#include "platform/encoding.h"
#include "platform/files.h"

namespace common {

void CreateLogFile(const QString& fileName) {
    const QString header =
        QString("執行日期：%1  執行時間：%2\r\n").arg(GetRocToday(), platform::Now().toString("HH:mm:ss"));
    // Written in place, without waiting for the disk: on a busy machine that wait is a tenth of a second
    // at every start, and a log that a power failure cut short costs nothing. The work goes on without one.
    QFile file(platform::ResolveFile(fileName));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(platform::ToCp950(header));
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
