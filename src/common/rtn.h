#pragma once

#include <cstdint>
#include <vector>

namespace common {

/// The codes that a check rule found, in the order found: errors are negative, notices positive.
/// No findings is the empty list; there is no placeholder element.
using TRtn = std::vector<int64_t>;

inline void InitRtn(TRtn& list) {
    list.clear();
}

inline void AddRtn(TRtn& list, int64_t code) {
    list.push_back(code);
}

}  // namespace common
