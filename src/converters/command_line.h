#pragma once

#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// What the command lines of the two console tools have in common.
namespace converters {

/// Takes one line of a tool's output.
using LineWriter = std::function<void(const QString&)>;

void PrintLine(const QString& line);

struct Argument {
    QString text;
    std::optional<QString> value;  ///< Of a switch: the next argument, unless that begins with "-" too.

    bool IsSwitch() const { return text.startsWith('-'); }
};

std::vector<Argument> PairSwitches(const QStringList& arguments);

/// The folder that the text names, without quote characters and ending in "/"; empty when there is none.
QString ExistingFolder(QString text);

/// The database folder that the old system, and today's, has noted in the registry; empty when it has not.
QString OldSystemDbPath();
QString NewSystemDbPath();

}  // namespace converters
