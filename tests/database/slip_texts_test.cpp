/*
 * Checks the texts printed on payment slips, which are office names and amounts, and the warning
 * for old Windows releases, which depends on the clock. Office names come from settings that the
 * test writes first.
 */
#include "database/slip_texts.h"

#include "database/old_windows.h"
#include "platform/clock.h"
#include "platform/settings.h"
#include "support/sandbox.h"

namespace database {
namespace {

using testing::FieldsAre;

TEST(SlipTextsTest, OfficesAreNamedByCountyAndWording) {
    const support::Sandbox sandbox;
    platform::WriteSetting("TaxOffices", "Northern", "虛構局");
    platform::WriteSetting("TaxOffices", "CityA", "甲局");
    platform::WriteSetting("TaxOffices", "DataCentreFormer", "舊中心");
    // The last argument is the number of blanks put between the characters. The code H42 is
    // answered with the Northern name.
    EXPECT_EQ(GetTaxOfficeName(true, "H42", 2), "虛  構  局");
    EXPECT_EQ(GetTaxOfficeName(true, "A"), "甲局");
    EXPECT_EQ(GetTaxOfficeName(false, "fdc"), "舊中心");
    // Codes without an office give an empty name. Capitals matter here: h is not H.
    for (const QString code : {"", "AB", "h", "L"}) {
        EXPECT_EQ(GetTaxOfficeName(true, code), "") << qPrintable(code);
    }
}

TEST(SlipTextsTest, ThePaidAmountDependsOnTheWayOfPaying) {
    EXPECT_THAT(GetReceiptPayAmountText("c", "12C"), FieldsAre("依實際繳款金額為準", ""));
    EXPECT_THAT(GetReceiptPayAmountText("W", "12C"), FieldsAre("0", "元"));
    // The last character carries a digit as well as the sign, D being 4, so 123 and D make 1,234.
    EXPECT_THAT(GetReceiptPayAmountText("N", "00000000123D"), FieldsAre("1,234", "元"));
    EXPECT_THAT(GetReceiptPayAmountText("N", "   1500"), FieldsAre("1,500", "元"));
}

TEST(OldWindowsTest, AnOldReleaseIsWarnedAndThenRefused) {
    const support::Sandbox sandbox;
    EXPECT_FALSE(FnChkOSandIfOverDay20180820AM08());
    EXPECT_FALSE(FnChkOSandIfOverDay20180820AM08("2-6.1.7601_x64"));
    EXPECT_TRUE(sandbox.prompter.messages.empty());

    // The limit lies between 08:00:30 and 08:01:30. Both calls add a message, though just the
    // second refuses.
    for (const auto& [minute, refused] : {std::pair(0, false), {1, true}}) {
        platform::FixClock(QDateTime(QDate(2018, 8, 20), QTime(8, minute, 30)));
        EXPECT_EQ(FnChkOSandIfOverDay20180820AM08("2-6.0.6002_x86"), refused);
    }
    EXPECT_EQ(sandbox.prompter.messages.size(), 2U);
}

}  // namespace
}  // namespace database
