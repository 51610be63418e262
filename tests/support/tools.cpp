#include "support/tools.h"

#include <QProcess>

namespace support {

ToolResult RunTool(const QString& program, const QStringList& arguments, const QByteArray& input) {
    constexpr int kTimeoutMs = 120'000;
    QProcess tool;
    tool.start(program, arguments);
    tool.write(input);
    tool.closeWriteChannel();
    const bool ended = tool.waitForFinished(kTimeoutMs) && tool.exitStatus() == QProcess::NormalExit;
    return {ended ? tool.exitCode() : -1, tool.readAllStandardOutput(), tool.readAllStandardError()};
}

}  // namespace support
