#pragma once

#include <QProcessEnvironment>
#include <QStringList>

namespace support {

struct ToolResult {
    int exitCode = -1;  ///< -1 when it crashed, hung or could not start.
    QByteArray output;
    QByteArray errors;
};

/// Runs another program, such as an independent witness (openssl, pdftotext, isql-fb), to its end.
ToolResult RunTool(const QString& program, const QStringList& arguments, const QByteArray& input = {},
                   const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

/// The name by which the engine's own tools reach `database` through this user's database server, which is
/// started where it does not run.
QString ServedName(const QString& database);
/// The service manager of that server, for fbsvcmgr.
QString ServedServiceManager();

/// What the engine's own tools need to log in to that server, from their environment.
QProcessEnvironment EngineToolEnvironment();

/// Runs one of the engine's own tools (isql-fb, gfix, fbsvcmgr) as a client of that server.
ToolResult RunEngineTool(const QString& program, const QStringList& arguments, const QByteArray& input = {});

}  // namespace support
