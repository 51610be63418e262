#pragma once

#include "components/record.h"
#include "database/applicants.h"

// The work files that go to the server beside the application record. A package is a text of sections, each
// under a heading with its name. Whatever cannot be read or written throws.
namespace upload {

QString SectionHeading(const QString& name);

/// The business's row of QAVDB1_ATBANKPAY; without one, a row that says "over the internet".
database::SqlRow GetATBankPay(const database::TBanRec& business);

/// Writes the payment record, <BAN>.PAY.
void CreateATBANKPAY(const database::TBanRec& business);

/// Writes the applicant record, <BAN>.BAN.
void CreateApplyer(const database::TBanRec& business);

/// Writes the large package <BAN>.PZF: the files that the cross-check listed, with a fresh payment record,
/// and the applicant record.
void MakeBigPackage(const QStringList& files, const database::TBanRec& business);

/// The same for a batch, whose packages hold the media files only.
void MakeBatchBigPackage(const QStringList& files, const database::TBanRec& business);

/// Writes <agent>.lst, which heads a batch: the agent, and the application record of each business.
void WriteAgentCheckFile(const QString& agent, const std::vector<components::Record>& applications);

/// Deletes what an earlier upload of this business or agent left. A file that cannot be deleted stays.
void DeleteBanUploadFiles(const QString& ban);

}  // namespace upload
