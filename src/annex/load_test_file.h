#pragma once

#include <functional>

#include "annex/dialogs.h"

namespace annex {

struct LoadTestValues {
    QString period;
    QString t02Crc;
    /// A test attachment is named prefix + BAN + suffix.
    QString namePrefix;
    QString nameSuffix;
};

/// For load tests of the attachment server: writes, beside `banList` (lines of "BAN,filing serial"), a file
/// of sealed request values for an outside tool. `afterLine` is told the lines done and their total.
void MakeLoadTestFiles(const QString& banList, const LoadTestValues& values, AnnexDialogs& dialogs,
                       const std::function<void(qsizetype done, qsizetype total)>& afterLine);

}  // namespace annex
