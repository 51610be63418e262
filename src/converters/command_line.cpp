/*
 * Gives the console tools their line output, the pairing of switches with values, and folder paths
 * taken from arguments or the registry.
 */
#include "converters/command_line.h"

#include <QFileInfo>
#include <cstdio>

#include "common/text.h"
#include "platform/registry.h"

namespace converters {

void PrintLine(const QString& line) {
    std::puts(line.toUtf8().constData());
}

std::vector<Argument> PairSwitches(const QStringList& arguments) {
    std::vector<Argument> paired;
    for (const QString& text : arguments) {
        // Only the argument right after a switch becomes its value: "-s a b" gives "-s" with "a",
        // then "b" alone.
        if (!text.startsWith('-') && !paired.empty() && paired.back().IsSwitch() && !paired.back().value) {
            paired.back().value = text;
        } else {
            paired.push_back({text});
        }
    }
    return paired;
}

QString ExistingFolder(QString text) {
    if (!QFileInfo(text).isDir()) {  // here a quote can be part of a folder's name
        text.remove('"').remove('\'');
    }
    return QFileInfo(text).isDir() ? common::AddBackslash(text) : QString();
}

QString OldSystemDbPath() {
    return common::AddBackslash(platform::RegistryKey(R"(Software\iVra\Qav)").Read("DBPath"));
}

QString NewSystemDbPath() {
    return common::AddBackslash(platform::QavRegistry().Read("DBPath"));
}

}  // namespace converters
