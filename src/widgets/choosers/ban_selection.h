#pragma once

#include <QStringList>

namespace widgets {

/// What the user picked in a chooser.
struct BanSelection {
    QString folder;  ///< Ends in "/".
    QStringList bans;
};

}  // namespace widgets
