#pragma once

namespace common {

/// The names under which the two main programs hold their instance locks.
inline constexpr char kDeskInstanceName[] = "QAVWIN系統開啟中！";
inline constexpr char kAuditInstanceName[] = "審核程式";

}  // namespace common
