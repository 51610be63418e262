#pragma once

#include <QString>

// What a program with windows does where no display could show them: a run from a script or a remote
// terminal ends with a line on the error stream instead of Qt's abort as the application object is made.
namespace common {

/// `what` (such as "步驟 QAV210 ") followed by why it cannot run here and that nothing was done.
QString NeedsDisplayText(const QString& what);

/// True where no display could show a window, once it has said on the error stream that the program
/// started as `program` (its `argv[0]`) needs one. Asked before the application object is made.
bool ToldThatNoDisplayCanShow(const char* program);

}  // namespace common
