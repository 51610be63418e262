#pragma once

#include "audit/returns/filing.h"
#include "audit/returns/return_reports.h"

namespace audit {

/// Whether the user is told that a refund of at most 200 dollars may be carried forward instead.
enum class RefundNotice { Skip, Show };

/// Audits the declaration file of one business and, for a form 403, its direct-deduction schedule and its
/// annual adjustment. True when all is right; whatever is not has been shown to the user.
///
/// An adjustment file of another period is first renamed out of the way. The user may be asked to copy the
/// declarant into the basic data. Throws when the declaration file cannot be read as one at all.
bool AuditDeclaration(const Filing& filing, ReturnReports& reports, RefundNotice notice = RefundNotice::Skip);

}  // namespace audit
