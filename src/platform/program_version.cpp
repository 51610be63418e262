#include "platform/program_version.h"

#include <QFile>
#include <QRegularExpression>

#include "platform/error.h"

namespace platform {

// ELF files have no version resource, so the stamp is a text that the linker is told to keep.
extern "C" const char kQavVersionStamp[] = "@(#)Qav " QAV_VERSION_STAMP;

TVersionControl TVersionControl::Read(const QString& fileName) {
    QFile file(fileName.isEmpty() ? "/proc/self/exe" : fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        throw FileError(QString("無法讀取檔案\"%1\"的版本資訊.").arg(fileName));
    }
    const QString content = QString::fromLatin1(file.readAll());
    if (file.error() != QFile::NoError) {
        throw FileError(QString("讀取檔案\"%1\"的版本資訊失敗.").arg(fileName));
    }
    static const QRegularExpression stamp(R"(@\(#\)Qav (\d+)\.(\d+)\.(\d+)\.(\d+) (\w*))");
    const QRegularExpressionMatch match = stamp.match(content);
    const auto number = [&](int group) { return match.captured(group).toInt(); };
    return {{number(1), number(2), number(3), number(4)}, match.captured(5) == "Debug"};
}

}  // namespace platform
