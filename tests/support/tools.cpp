/*
 * Runs other programs to their end and prepares the Firebird tools to reach this user's database
 * server. RunEngineTool is RunTool with the login added to the environment; the served names are
 * for the arguments that its callers pass.
 */
#include "support/tools.h"

#include <QProcess>

#include "platform/firebird/server.h"

namespace support {

ToolResult RunTool(const QString& program, const QStringList& arguments, const QByteArray& input,
                   const QProcessEnvironment& environment) {
    constexpr int kTimeoutMs = 120'000;
    QProcess tool;
    tool.setProcessEnvironment(environment);
    tool.start(program, arguments);
    tool.write(input);
    // Tells the tool that its input ends here; one that reads to the end of its input would
    // otherwise wait until the time limit.
    tool.closeWriteChannel();
    // A tool that exits with 3 yields 3; one killed by a signal or still running after two minutes
    // yields -1, and QProcess kills the latter when it is destroyed.
    const bool ended = tool.waitForFinished(kTimeoutMs) && tool.exitStatus() == QProcess::NormalExit;
    return {ended ? tool.exitCode() : -1, tool.readAllStandardOutput(), tool.readAllStandardError()};
}

QString ServedName(const QString& database) {
    return QString::fromUtf8(platform::firebird::ReachServer().DatabaseName(database));
}

QString ServedServiceManager() {
    return QString::fromUtf8(platform::firebird::ReachServer().ServiceManager());
}

QProcessEnvironment EngineToolEnvironment() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ISC_USER", platform::firebird::kServerUser);
    environment.insert("ISC_PASSWORD", QString::fromUtf8(platform::firebird::ReachServer().password));
    // LC_ALL overrides the other locale variables, so the tools' messages do not depend on the
    // user's language.
    environment.insert("LC_ALL", "C.UTF-8");
    return environment;
}

ToolResult RunEngineTool(const QString& program, const QStringList& arguments, const QByteArray& input) {
    return RunTool(program, arguments, input, EngineToolEnvironment());
}

}  // namespace support
