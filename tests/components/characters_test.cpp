#include "components/characters.h"

#include <gtest/gtest.h>

namespace components {
namespace {

// "😀" and "𠀀" take two units each; a unit of a pair alone is half a character, and counts as one.
TEST(Characters, AreCountedAndCutWithoutPartingAPair) {
    const QString half = u"😀"_qs.left(1);
    const struct {
        QString text;
        qsizetype start;
        qsizetype count;
        QString cut;
    } cases[] = {
        {u"a😀1234567"_qs, 0, 2, u"a😀"_qs},
        {u"a😀1234567"_qs, 2, -1, u"1234567"_qs},
        {u"AB😀2345678xyz"_qs, 0, 10, u"AB😀2345678"_qs},
        {u"𠀀名"_qs, 1, 5, u"名"_qs},
        {u"ab"_qs, 3, 2, u""_qs},
        {"a" + half + "b", 1, 1, half},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(CharactersOf(test.text, test.start, test.count), test.cut) << test.text.toStdString();
    }
    EXPECT_EQ(CharacterCount(u"a😀1234567"), 9);
    EXPECT_EQ(CharacterCount(half + u"名"_qs), 2);
    EXPECT_FALSE(HoldsHalfCharacter(u"a😀𠀀"));
    EXPECT_TRUE(HoldsHalfCharacter("ab" + half));
    EXPECT_TRUE(HoldsHalfCharacter(u"😀"_qs.right(1) + "ab"));
}

}  // namespace
}  // namespace components
