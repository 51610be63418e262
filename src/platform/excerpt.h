#pragma once

#include <QString>

namespace platform {

/// What a message quotes of a file's content: at most its first `characters` characters, then "…". A file of
/// one line may hold megabytes, and a message box that shows them all freezes the program.
QString Excerpt(QStringView text, int characters = 80);

}  // namespace platform
