#pragma once

namespace common {

/// The names under which the two main programs hold their instance locks.
inline constexpr char kDeskInstanceName[] = "QAVWIN系統開啟中！";
inline constexpr char kAuditInstanceName[] = "審核程式";

/// The program of QavAudit's windows, beside it in the program folder. QavAudit itself is the console audit,
/// which loads no window library, and hands every other run to this one; QavDesk and the menu start this one
/// directly.
inline constexpr char kAuditWindowProgram[] = "QavAuditWindow";

}  // namespace common
