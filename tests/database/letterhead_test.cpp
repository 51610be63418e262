/*
 * Prints one telephone number in three styles, with the extension empty, blank or given, and
 * checks that the extension mark appears only when there is something to follow it.
 */
#include "database/letterhead.h"

#include <gmock/gmock.h>

namespace database {
namespace {

TEST(LetterheadTest, ATelephoneHasAnExtensionMarkOnlyWithAnExtension) {
    const TelephoneStyle spelledOut{.open = "(", .close = ") ", .extensionMark = " 分機 "};
    // Blanks around an extension are cut off, so " 12 " prints as #12 and "  " counts as none.
    const struct {
        TelephoneStyle style;
        const char* extension;
        const char* printed;
    } cases[] = {{{}, "", "02-00000001"},
                 {{}, " 12 ", "02-00000001#12"},
                 {kBracketedTelephone, "  ", "(02)00000001"},
                 {kBracketedTelephone, "12", "(02)00000001#12"},
                 {spelledOut, "", "(02) 00000001"},
                 {spelledOut, "12", "(02) 00000001 分機 12"}};
    for (const auto& [style, extension, printed] : cases) {
        // The three keys share the prefix AGENT_TEL, which is all that TelephoneOf is given to
        // find them.
        const SqlRow row{
            {"AGENT_TEL_AREA_NO", "02"}, {"AGENT_TEL_NO", "00000001"}, {"AGENT_TEL_EXT_NO", extension}};
        EXPECT_EQ(TelephoneOf(row, "AGENT_TEL", style), printed);
    }
}

}  // namespace
}  // namespace database
