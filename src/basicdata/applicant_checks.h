#pragma once

#include <optional>

#include "basicdata/finding.h"
#include "platform/sql_row.h"

// The checks of a business's basic data, a row of QAVDB1_APPLYER.
namespace basicdata {

// Values of TOTAL_PAID_MK.
inline constexpr char kSingleEstablishment[] = "0";
inline constexpr char kHeadOffice[] = "1";
inline constexpr char kBranch[] = "2";

// Values of DECL_MK.
inline constexpr char kFilesItself[] = "1";
inline constexpr char kFilesThroughAgent[] = "2";

// The checks of single fields give the message of a failure, or an empty text.
QString CheckApplicantBan(const QString& ban);
QString CheckAgentId(const QString& id);
QString CheckDeclarantId(const QString& id);
QString CheckCertificate(const QString& certificate, const QString& declarantMark);

struct HeadOfficeCheck {
    QString message;
    /// The head office's row when there is one, even if it fails: the branch takes over its filing mode and
    /// marks.
    std::optional<platform::SqlRow> headOffice;
};

HeadOfficeCheck CheckHeadOffice(const QString& headBan);

/// The first of: a blank required field, for a new row a BAN that exists, a wrong registration number.
std::optional<Finding> CheckApplicantIsComplete(const platform::SqlRow& applicant, bool isNew);

/// Every wrong ID and telephone number.
Findings CheckApplicantNumbers(const platform::SqlRow& applicant);

/// Whether the registration number is one of those given to 蘆竹, 大園, 七堵 and 暖暖 when they were
/// renumbered.
bool CheckHSN_LOSN(const QString& county, const QString& losn);

/// Whether the county is one whose businesses may have been renumbered.
bool CheckHSN_LOSN2(const QString& county);

}  // namespace basicdata
