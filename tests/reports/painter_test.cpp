/*
 * Asks SettingOf how a text is set in its box and checks the point size, the number of lines and
 * the fit, with 7 points as the limit below which a text goes only when its box cannot hold it at
 * 7.
 */
#include "reports/painter.h"

#include <gtest/gtest.h>

namespace reports {
namespace {

TEST(Painter, SetsNoTextBelowSevenPointsThatItsBoxHoldsAtSeven) {
    const Document document("測試", Orientation::Portrait);
    const QString caption = "本期應退稅額如十二大於十三則為十三否則為十二";
    struct Case {
        const char* what;
        QRectF box;
        QString text;
        Style style;
        double points;  // 0: below 7 points, since the box holds it at no readable size
        int lines;      // 0: any number
    };
    // In the box 40 wide the caption shrinks from 10 to 7 points and then breaks into 2 lines,
    // although its style asks for one; with a height of 3 instead of 7 it has to go below 7
    // points.
    const Case cases[] = {
        {"fits as styled", {0, 0, 120, 6}, caption, Style{10}, 10, 1},
        {"wraps in a tall cell at its size", {0, 0, 30, 30}, caption, Style{10}, 10, 0},
        {"keeps its line down to 7 points, then breaks", {0, 0, 40, 7}, caption, Style{10}.OneLine(), 7, 2},
        {"asks for less than 7 points", {0, 0, 120, 6}, "12", Style{5}, 7, 1},
        {"has no room at 7 points", {0, 0, 40, 3}, caption, Style{10}, 0, 0},
        {"a figure is never split", {0, 0, 12, 12}, "-999,999,999,999", Style{9}.Right(), 0, 1},
    };
    for (const Case& test : cases) {
        const TextSetting setting = SettingOf(document, {test.box, test.text, test.style});
        if (test.points == 0) {
            EXPECT_LT(setting.points, 7) << test.what;
        } else {
            EXPECT_DOUBLE_EQ(setting.points, test.points) << test.what;
        }
        if (test.lines != 0) {
            EXPECT_EQ(setting.lines, test.lines) << test.what;
        }
        // Going below 7 points still has to end in a fit, so this holds for the last two cases
        // too.
        EXPECT_TRUE(setting.fits) << test.what;
    }

    // The reduced layout prints everything smaller, so its smallest text is laid out larger.
    Document reduced("測試", Orientation::Portrait);
    reduced.reduced = true;
    EXPECT_NEAR(SettingOf(reduced, {{0, 0, 120, 6}, "12", Style{7}}).points, 7, 1e-9);
}

}  // namespace
}  // namespace reports
