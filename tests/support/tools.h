#pragma once

#include <QStringList>

namespace support {

struct ToolResult {
    int exitCode = -1;  ///< -1 when it crashed, hung or could not start.
    QByteArray output;
    QByteArray errors;
};

/// Runs another program, such as an independent witness (openssl, pdftotext, isql-fb), to its end.
ToolResult RunTool(const QString& program, const QStringList& arguments, const QByteArray& input = {});

}  // namespace support
