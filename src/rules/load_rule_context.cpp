/*
 * Builds the rule context from the databases: work period, tax rates, track look-ups and the
 * registration numbers of the business and its merged branches.
 */
#include "common/work_period.h"
#include "database/codes.h"
#include "database/entry_lookups.h"
#include "rules/rule_context.h"

namespace rules {

namespace {

constexpr QStringView kUsedVehicleRateCode = u"5";

class DatabaseTrackTable : public TrackTable {
    bool LookUpValid(const QString& track, const QString& period, const QString& format) override {
        return database::IsInvoiceTrackValid(track, period, format);
    }
    bool LookUpKnown(const QString& track, const QStringList& formats) override {
        return database::IsInvoiceTrackKnown(track, formats);
    }
};

}  // namespace

RuleContext LoadRuleContext(const TBanRec& business) {
    RuleContext context = {.workPeriod = common::gWorkPeriod,
                           .business = business,
                           .generalRate = RequireTaxRate(u"1"),
                           .usedVehicleRate = RequireTaxRate(u"1", kUsedVehicleRateCode),
                           .tracks = std::make_shared<DatabaseTrackTable>()};
    if (business.TOHEAD_MK == u"Y") {
        const database::ChildBanList group = database::GetChildBanList(business.BAN);
        // The two lists run in parallel: entry i of `losns` belongs to entry i of `bans`.
        for (qsizetype i = 0; i < group.bans.size(); ++i) {
            context.units.insert(group.bans[i], group.losns[i]);
        }
    }
    // Comes last because `insert` replaces an existing key: the business's own record wins over an
    // entry for the same BAN in the group.
    context.units.insert(business.BAN, business.LOSN);
    return context;
}

RuleContext LoadRuleContext(const QString& ban) {
    const std::optional<TBanRec> business = database::LoadBanRec(ban);
    // Without basic data only the BAN is filled in. Its registration number stays empty, so
    // `IsRegisteredAs` fails for it, and `hasBasicData` tells callers why.
    RuleContext context = LoadRuleContext(business.value_or(TBanRec{.BAN = ban}));
    context.hasBasicData = business.has_value();
    return context;
}

int RequireTaxRate(QStringView levyType, QStringView specialRateCode) {
    const int rate = database::GetTaxRate(levyType, specialRateCode);
    // A negative rate means that none was found; 0 is returned as a real rate.
    if (rate < 0) {
        throw platform::Error(QString("代碼檔中查無稅率（課稅別 %1，特種稅額稅率 %2），請重新安裝程式。")
                                  .arg(levyType, specialRateCode));
    }
    return rate;
}

}  // namespace rules
