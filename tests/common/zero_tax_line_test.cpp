/*
 * Checks that a fixed-width line is cut into its fields by position, and that a line that ends
 * early is accepted.
 */
#include "common/layouts/zero_tax_line.h"

#include <gmock/gmock.h>

#include "support/printers.h"

namespace common {
namespace {

TEST(ZeroTaxLineTest, CutsWholeAndShortLines) {
    const QString line =
        "12345675A1234123451130211301AB00000042        12G5CA1234567890  0000000015001130115";
    EXPECT_THAT(ParseT02Line(line),
                testing::FieldsAre("12345675", "A", "123412345", "113", "02", "113", "01", "AB", "00000042",
                                   "        ", "1", "2", "G5", "CA1234567890  ", "000000001500", "1130115"));
    // INVO_NO starts at offset 30, so 33 characters leave it three; ExitPort_Date, at 76, stays
    // empty.
    const TT02Rec cut = ParseT02Line(line.left(33));
    EXPECT_EQ(cut.INVO_NO, "000");
    EXPECT_EQ(cut.ExitPort_Date, "");
}

}  // namespace
}  // namespace common
