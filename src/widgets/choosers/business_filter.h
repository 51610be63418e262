#pragma once

#include "database/ban_list.h"

namespace widgets {

/// Narrows a chooser's list: the numbers by their beginning, the name by any piece. Empty accepts all.
struct BusinessFilter {
    QString ban;
    QString losn;
    QString name;

    bool Matches(const database::ListedBusiness& business) const;
};

/// Asks for a filter; cancelling gives the empty one.
BusinessFilter ShowSelectDBFilter();

}  // namespace widgets
