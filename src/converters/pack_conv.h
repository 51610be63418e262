#pragma once

#include "converters/command_line.h"

namespace converters {

/// QavPackConv: converts the old system's receipt files and copies its payment slips, one folder per period.
/// It replaces no file. False when the command line is wrong or a file failed.
bool RunPackConv(const QStringList& arguments, const LineWriter& print);

}  // namespace converters
