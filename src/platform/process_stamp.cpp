#include "platform/process_stamp.h"

#include <QCoreApplication>
#include <QFile>

namespace platform {
namespace {

QByteArray ReadSystemFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// Start times count from the start of the system, so a stamp holds which start that was.
const QByteArray& BootId() {
    static const QByteArray id = ReadSystemFile("/proc/sys/kernel/random/boot_id").trimmed();
    return id;
}

/// The fields of /proc/<id>/stat after the program's name, which may hold blanks and brackets itself: from
/// the third field, the state, on.
QList<QByteArray> StatusAfterName(qint64 processId) {
    const QByteArray status = ReadSystemFile(QString("/proc/%1/stat").arg(processId));
    const qsizetype nameEnd = status.lastIndexOf(')');
    return nameEnd < 0 ? QList<QByteArray>() : status.mid(nameEnd + 2).split(' ');
}

/// The 22nd field: when the process started, in clock ticks since the system started.
constexpr qsizetype kStartTime = 22 - 3;

}  // namespace

QString ProcessStamp(qint64 processId) {
    const QList<QByteArray> status = StatusAfterName(processId);
    if (status.size() <= kStartTime) {
        return {};
    }
    return QString("%1:%2:%3")
        .arg(QString::fromLatin1(BootId()))
        .arg(processId)
        .arg(QString::fromLatin1(status[kStartTime]));
}

QString OwnProcessStamp() {
    return ProcessStamp(QCoreApplication::applicationPid());
}

bool IsProcessRunning(const QString& stamp) {
    const qint64 processId = stamp.section(':', 1, 1).toLongLong();
    return processId > 0 && ProcessStamp(processId) == stamp;
}

}  // namespace platform
