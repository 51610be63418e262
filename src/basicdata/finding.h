#pragma once

#include <QString>
#include <vector>

namespace basicdata {

/// Why a row cannot be saved, and the column to correct.
struct Finding {
    QString column;
    QString message;

    bool operator==(const Finding&) const = default;
};

using Findings = std::vector<Finding>;

}  // namespace basicdata
