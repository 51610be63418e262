/*
 * Checks the exact geometry of the navigator's buttons in two rows under two widget styles. For
 * each style a fresh kernel and navigator are built, laid out at a fixed size and compared with
 * computed places, and then buttons are hidden to see the row close up. The application style is
 * shared by the whole process, so a guard object restores it at the end.
 */
#include "widgets/form/navigator.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>
#include <array>

#include "support/windows.h"
#include "widgets/form/kernel.h"

namespace widgets {
namespace {

using enum TRDXActionType;

/// Puts the application's style back after a test that changes it.
class StyleSwitch {
public:
    // Keeps the name rather than the style object, because QApplication deletes the old style when
    // a new one is set.
    StyleSwitch() : original_(QApplication::style()->name()) {}
    ~StyleSwitch() { QApplication::setStyle(original_); }
    StyleSwitch(const StyleSwitch&) = delete;
    StyleSwitch& operator=(const StyleSwitch&) = delete;

private:
    QString original_;
};

TEST(Navigator, ShownButtonsShareEachRowEquallyWhateverTheStyleAndTheCaptions) {
    const StyleSwitch restore;
    for (const QString& style : {"Fusion", "Windows"}) {
        QApplication::setStyle(style);
        TRDXKernel kernel;
        TRDXNavigator navigator(kernel, &kernel, true);
        // Leaves out the two actions given, so eight buttons remain, four in each row.
        navigator.SetVisibleBtns(AllActions({cactQuery, cactLast}));
        // A caption far wider than its share must not widen its button at the cost of the others.
        navigator.Button(cactAppend).SetCaption("一個遠比其他按鈕長得多的標題");
        navigator.resize(505, 45);
        support::ShowActive(kernel);
        support::Snapshot(kernel, "navigator-" + style.toLower());

        using Place = std::array<int, 4>;  // left, top, width, height
        const auto at = [&](TRDXActionType kind) {
            const QRect place = navigator.Button(kind).geometry();
            return Place{place.x(), place.y(), place.width(), place.height()};
        };
        // 505 div 4 is 126, 45 div 2 is 22, and the second row takes the pixel that the first leaves.
        const std::pair<TRDXActionType, Place> cases[] = {
            {cactAppend, {0, 0, 126, 22}},   {cactUpdate, {126, 0, 126, 22}},
            {cactDelete, {252, 0, 126, 22}}, {cactClearShow, {378, 0, 126, 22}},
            {cactFirst, {0, 22, 126, 23}},   {cactPrior, {126, 22, 126, 23}},
            {cactNext, {252, 22, 126, 23}},  {cactQuit, {378, 22, 126, 23}},
        };
        for (const auto& [kind, place] : cases) {
            EXPECT_EQ(at(kind), place) << style.toStdString() << " " << static_cast<int>(kind);
        }

        // Quit is now the only button in the second row and takes the full 505 pixels, while the
        // first row keeps its four shares of 126.
        navigator.SetVisibleBtns({cactAppend, cactUpdate, cactDelete, cactClearShow, cactQuit});
        EXPECT_EQ(at(cactQuit), (Place{0, 22, 505, 23})) << "alone in its row";
        EXPECT_EQ(at(cactClearShow), (Place{378, 0, 126, 22}));
    }
}

}  // namespace
}  // namespace widgets
