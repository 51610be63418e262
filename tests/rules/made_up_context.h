#pragma once

#include "rules/rule_context.h"

namespace rules::test {

inline constexpr char kOwn[] = "12345675";
inline constexpr char kOwnLosn[] = "123412345";
inline constexpr char kPartner[] = "87654322";

/// Track AB is assigned to everything, no other to anything; asking about ZZ fails.
class MadeUpTracks : public TrackTable {
public:
    int lookUps = 0;

private:
    bool LookUpValid(const QString& track, const QString&, const QString&) override {
        return LookUpKnown(track, {});
    }
    bool LookUpKnown(const QString& track, const QStringList&) override {
        ++lookUps;
        if (track == "ZZ") {
            throw platform::Error("no database");
        }
        return track == "AB";
    }
};

/// A business in county A that files 11301 and 11302 together.
inline RuleContext MadeUpContext() {
    return {.workPeriod = "11302",
            .business = {.BAN = kOwn, .LOSN = kOwnLosn, .APPY_MK = "1", .PAID_MK = "0", .HSN_CD = "A"},
            .units = {{kOwn, kOwnLosn}},
            .generalRate = 5,
            .usedVehicleRate = 5,
            .tracks = std::make_shared<MadeUpTracks>()};
}

/// A field of `Record` and the text that a case puts into it.
template <typename Record>
using Changes = std::vector<std::pair<QStringView Record::*, QStringView>>;

template <typename Record>
Record Changed(Record record, const Changes<Record>& changes) {
    for (const auto& [field, text] : changes) {
        record.*field = text;
    }
    return record;
}

}  // namespace rules::test
