/*
 * Checks that Excerpt keeps up to 80 characters and marks a cut with an ellipsis.
 */
#include "platform/excerpt.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Excerpt, QuotesAShortTextWholeAndALongOneByItsHead) {
    const QString eighty(80, u'字');
    EXPECT_EQ(Excerpt(u"11302,AB"), "11302,AB");
    EXPECT_EQ(Excerpt(eighty), eighty);
    EXPECT_EQ(Excerpt(eighty + 'x'), eighty + u'…');
    // One character but two UTF-16 units: after 79 letters it makes 81 units, yet still fits.
    const QString wide = QString::fromUcs4(U"𠀋");
    EXPECT_EQ(Excerpt(QString(79, 'a') + wide), QString(79, 'a') + wide);
    EXPECT_EQ(Excerpt(QString(79, 'a') + wide + 'b'), QString(79, 'a') + wide + u'…');
}

}  // namespace
}  // namespace platform
