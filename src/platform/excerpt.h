#pragma once

#include <QString>

namespace platform {

/// What a message quotes of a file's content: at most its first 80 characters, then "…". A file of one
/// line may hold megabytes, and a message box that shows them all freezes the program.
QString Excerpt(QStringView text);

}  // namespace platform
