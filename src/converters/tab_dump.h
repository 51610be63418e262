#pragma once

#include "converters/old_records.h"

// TabDump: turns the old system's fixed-width files into today's "|"-separated ones.
namespace converters {

struct TabDumpFormat {
    const char* caption;
    const char* fileMask;
    OldLayout layout;
};

const std::vector<TabDumpFormat>& TabDumpFormats();

/// The first records of each file, converted, between a heading and a closing line.
QStringList PreviewFiles(const TabDumpFormat& format, const QStringList& files);

/// Writes each file, converted, into `folder` under its name followed by "_U"; asks before it replaces one.
/// A file that fails is reported and the others go on. Ends with a completion message only when every file
/// was written; otherwise it counts what was written and names each existing file that was kept.
void ConvertFiles(const TabDumpFormat& format, const QStringList& files, const QString& folder);

}  // namespace converters
