/*
 * Checks the lookups that number new rows and those that tell whether an invoice track is known,
 * using rows added to sandbox databases.
 */
#include "database/entry_lookups.h"

#include "support/database_sandbox.h"

namespace database {
namespace {

using support::kBan;

class EntryLookups : public testing::Test, public support::DatabaseSandbox {};

TEST_F(EntryLookups, NumberNewRows) {
    // With no rows yet, one numbering starts at 0 and the other at 1.
    EXPECT_EQ(GetBuySaleNewSeqNo(kBan), 0);
    EXPECT_EQ(GetMaxItemNo("QAVDB1_ZTX_S_AMT"), 1);
    // Compared as text, 9 would be above 41 and the next number would be 10; compared as numbers
    // it is 42.
    for (const int number : {9, 41}) {
        Period().Insert("QAVDB1_BUYSALE", {{"BAN", kBan}, {"SERIAL_NO_N7", number}});
        Period().Insert("QAVDB1_ZTX_S_AMT", {{"BAN", kBan}, {"ITEM_NO", number}});
    }
    EXPECT_EQ(GetBuySaleNewSeqNo(kBan), 42);
    EXPECT_EQ(GetBuySaleNewSeqNo(support::kAgentBan), 0);
    EXPECT_EQ(GetMotoPrsNewSeqNo(kBan), 0);
    EXPECT_EQ(GetMaxItemNo("QAVDB1_ZTX_S_AMT"), 42);
    EXPECT_TRUE(CheckItemNo(9));
    EXPECT_EQ(Get_Value_From_BuySale(kBan, "INVO_TRACK"), "No_Data");
}

TEST_F(EntryLookups, FindTracksByFormatAndAcrossTheNewYear) {
    AddBusiness();
    AddTrack("AB", {"31"}, "11302");
    EXPECT_TRUE(IsInvoiceTrackKnown("AB", {"31", "35"}));
    EXPECT_FALSE(IsInvoiceTrackKnown("AB", {"32", "34"}));
    // The track is stored for 11302 only, yet it is found from 11211 and not from 11210. After
    // VAT_FLG_MODE becomes 2, 11211 no longer finds it either.
    EXPECT_TRUE(Check_TRACK_NO("11211", "AB", "31", kBan));
    EXPECT_FALSE(Check_TRACK_NO("11210", "AB", "31", kBan));
    Main().Execute("UPDATE QAVDB1_APPLYER SET VAT_FLG_MODE = '2'");
    EXPECT_FALSE(Check_TRACK_NO("11211", "AB", "31", kBan));
}

}  // namespace
}  // namespace database
