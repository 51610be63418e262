#pragma once

#include "basicdata/finding.h"
#include "platform/sql_row.h"

namespace basicdata {

/// Everything that keeps a row of QAVDB1_AGENTCONTACT from being saved, apart from blank required fields.
Findings CheckAgent(const platform::SqlRow& agent);

}  // namespace basicdata
