#pragma once

#include <memory>

#include "database/applicants.h"
#include "rules/track_table.h"

namespace rules {

using database::TBanRec;

/// Everything that a rule knows beside the record under test.
struct RuleContext {
    QString workPeriod;
    TBanRec business;
    bool hasBasicData = true;
    /// The registration number of each BAN that may appear as the business's own: itself and, when their
    /// records are merged into its file, its branches.
    QHash<QString, QString> units;
    int generalRate = 0;      ///< Whole percent.
    int usedVehicleRate = 0;  ///< Whole percent.
    std::shared_ptr<TrackTable> tracks;

    bool FilesMonthly() const { return business.APPY_MK == u"2"; }
    /// `ban` is valid and one of the units.
    bool IsOwnBan(QStringView ban) const;
    /// `losn` is the well-formed registration number of the unit `ban`.
    bool IsRegisteredAs(QStringView ban, QStringView losn) const;
    /// The month is being filed now. Throws `common::EConvertError` when it is no number.
    bool IsInFilingPeriod(QStringView month) const;
    /// The input tax of a voucher of that month may still be claimed.
    bool IsClaimable(QStringView month) const;
};

/// The shape of a tax registration number (稅籍編號): nine digits.
bool IsRegistrationNo(QStringView text);

/// The context of a business in the work period, from the databases as they are now. Keep it for one audit
/// or one entry form. Throws when the code table has no tax rates.
RuleContext LoadRuleContext(const TBanRec& business);
/// The same by BAN, which need not have basic data.
RuleContext LoadRuleContext(const QString& ban);

/// `database::GetTaxRate`, but a missing rate throws and cannot enter a calculation.
int RequireTaxRate(QStringView levyType, QStringView specialRateCode = {});

}  // namespace rules
