#pragma once

#include "audit/returns/filing.h"

// Which companion files a filing needs, and whether they are still the files that were audited.
namespace audit {

// True when the file is there and UNCHANGED since its audit.
bool CheckTxtHasModify(const Filing& filing);
bool CheckT07HasModify(const Filing& filing);
/// An empty file counts as changed.
bool CheckZtxHasModify(const Filing& filing);
/// For these two an empty file counts as unchanged.
bool CheckT03HasModify(const Filing& filing);
bool CheckT09HasModify(const Filing& filing);

/// True when the fixed-asset refund file has lines and CHANGED since its audit, or never had one.
bool CheckT08HasModify(const Filing& filing);

/// The audit mark of the fixed-asset refund file; empty when it has none.
QString GetT08RegData(const Filing& filing);

/// Whether the business's own return declares zero-rate sales, which the .T02 file has to list.
bool CheckNeedT02(const Filing& filing);

enum class FixedAssetNeed {
    Excluded,
    Required,
    /// A file that is there belongs to the filing and must have been audited.
    Optional,
};

/// Whether the filing takes a fixed-asset refund file. May ask the user, and set a needless file aside.
FixedAssetNeed CheckNeedT08(const Filing& filing);

/// Asks whether the cross-check may go on without the file, and on Yes sets it aside.
/// True when the file is out of the way.
bool OfferToSetAside(const Filing& filing, const QString& ending, const QString& reason);

/// How the messages about a failed cross-check begin; the reason follows.
QString FailureLead(const Filing& filing);

}  // namespace audit
