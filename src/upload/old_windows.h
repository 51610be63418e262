#pragma once

#include <QString>

// Whether an operating-system text such as "2-5.1.2600_W1_x86_SP2" names a Windows too old for the filing
// server's transport security.
namespace upload {

/// For the text of `GetOSVersionWmi`: anything before XP with service pack 3, and a text too short to tell.
bool IsOlderThenXPSP2(const QString& osText);

/// For a text given by the caller; one of another shape counts as new enough.
bool FnIfShowMsgByOS(const QString& osText);

}  // namespace upload
