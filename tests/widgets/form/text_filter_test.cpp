/*
 * Runs tables of examples through the character filters, which convert or drop typed characters,
 * and through the mask check, which accepts or refuses a whole text.
 */
#include "widgets/form/text_filter.h"

#include <gtest/gtest.h>

#include "support/printers.h"

namespace widgets {
namespace {

TEST(TextFilter, KeepsConvertsOrDropsEachCharacter) {
    const struct {
        TextFilter filter;
        QString typed;
        QString kept;
    } cases[] = {
        {kDigits, "１2中a-", "12"},
        {kSignedDigits, "－1,2.", "-12"},
        {kCapitalsAndDigits, "abｃ12 _", "ABC12"},
        {kFullWidth, "a1 [].中", "ａ１　［〕。中"},
        {{ceftLowerCase}, "AＢ1中", "aｂ中"},
        {kExportableText, "a|b'｜", "ab'｜"},
    };
    for (const auto& [filter, typed, kept] : cases) {
        EXPECT_EQ(filter.Apply(typed), kept);
    }
}

TEST(CheckMask, MatchesPositionByPosition) {
    // Some positions may stay unfilled: c9x accepts 1 alone, while 99 refuses it. An empty text
    // does not pass 99 either.
    const std::tuple<QString, QString, bool> cases[] = {
        {"99", "12", true}, {"99", "1", false},     {"99", "1a", false}, {"99", "", false},
        {"c9x", "1", true}, {"CCC9", "中a1", true}, {"CC", "ab", false}, {"E! 9", "a- 1", true},
    };
    for (const auto& [mask, text, matches] : cases) {
        EXPECT_EQ(MatchesCheckMask(text, mask), matches) << mask.toStdString() << ' ' << text.toStdString();
    }
}

}  // namespace
}  // namespace widgets
