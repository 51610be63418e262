#pragma once

#include <QStringList>

// Step QAV290: audits the two lists that go with a filing against its audited invoice file. A run shows the
// error list of each business that has one, writes a run log when some business failed, and ends with its
// summary. A business whose findings are only warnings counts as a failure, yet gets its mark.
namespace audit {

/// The lists of zero-rate sales, .T02. One that passes gets the statistics rows "ZT" and its audit mark.
void AuditZeroTaxLists(const QString& folder, const QStringList& bans);

/// The fixed-asset refund lists, .T08_U. Only one that passes has an audit mark afterwards.
void AuditFixedAssetLists(const QString& folder, const QStringList& bans);

}  // namespace audit
