#pragma once

#include "declarations/printouts/list_rows.h"

namespace declarations {

/// Which businesses to list, and in what order. An empty text does not restrict.
struct BusinessScope {
    QString losnPrefix;
    QString county;
    bool sortByLosn = false;
};

ListRows LoadBusinessList(const BusinessScope& scope);
ListRows LoadAgentList();

}  // namespace declarations
