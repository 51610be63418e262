#pragma once

#include <QString>

// Takes over the businesses or the agents that another installation has exported into `folder`. The user is
// told the result. A bad file changes nothing, and the file itself is never changed.
namespace transfer {

void ImportApplicants(const QString& folder);
void ImportAgents(const QString& folder);

}  // namespace transfer
