// The layout rule, the wide mode of the Drivers page and the hidden page.
#include "UiTestSupport.h"

#include "veltrano/core/StoreKeys.h"

#include "TempDir.h"

#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace vt {
namespace {

// Each test starts from the narrow layout that the fixture sets up before showing the window.
struct MainWindowLayout : ::testing::Test, test::WindowFixture {};

TEST_F(MainWindowLayout, PreviewKeepsFourToThreeWithinTheWindow) {
    // The panel's height is its width times 3/4, truncated, unless the window's height is the
    // tighter limit. At 780x560, 426 wide gives 319.5, so 319. At 1600x600 the height of 460
    // decides, and 460 × 4/3 ≈ 613 gives the width.
    struct { int w, h; QRect panel; } cases[] = {
        {780, 560, QRect(342, 82, 426, 319)},   // the minimum size
        {800, 1000, QRect(342, 82, 446, 334)},  // the width decides
        {1600, 600, QRect(342, 82, 613, 460)},  // the height decides
    };
    for (auto& c : cases) {
        resizeWindow(c.w, c.h);
        EXPECT_EQ(window->previewPanel()->geometry(), c.panel) << c.w << "x" << c.h;
        // The GL view fills the panel inside a one-pixel border on every side.
        EXPECT_EQ(window->glView()->geometry(), QRect(1, 1, c.panel.width() - 2, c.panel.height() - 2));
        // In the narrow layout the pages keep a width of 340 at every tested size, and the panel
        // starts at 342, just right of them.
        EXPECT_EQ(window->onglets()->width(), 340);
    }
}

TEST_F(MainWindowLayout, WindowCannotShrinkBelowItsMinimum) {
    resizeWindow(600, 400);
    // A resize below the minimum is clamped to 780x560, so the panel matches the first case above.
    EXPECT_EQ(window->size(), QSize(780, 560));
    EXPECT_EQ(window->previewPanel()->geometry(), QRect(342, 82, 426, 319));
}

TEST_F(MainWindowLayout, CalculatorWidensOnlyTheDriversPage) {
    auto* perfs = widget<QPushButton>("PerfsButton");
    auto* tabs = window->onglets();
    // The flag is set directly, and then switching to index 3, the Drivers page, applies the wide
    // layout. The pages take the window width minus 8, and the command panel hides.
    ed.window.calculatorShown = true;
    tabs->setCurrentIndex(3);
    EXPECT_EQ(tabs->width(), 780 - 8);
    EXPECT_TRUE(window->commandPanel()->isHidden());
    EXPECT_EQ(perfs->text(), "Hide Performance Calculator <<");
    EXPECT_TRUE(widget("PerformanceCalculator")->isVisible());

    // Leaving Drivers restores the narrow layout and the button caption, while the flag itself
    // stays set.
    tabs->setCurrentIndex(1);
    EXPECT_EQ(tabs->width(), 340);
    EXPECT_FALSE(window->commandPanel()->isHidden());
    EXPECT_EQ(perfs->text(), "Show Performance Calculator >>");
    EXPECT_TRUE(ed.window.calculatorShown); // a page change keeps the choice

    // A resize while another page is active must not widen the pages.
    resizeWindow(1000, 700); // another page active: stays narrow
    EXPECT_EQ(tabs->width(), 340);

    tabs->setCurrentIndex(3);
    EXPECT_EQ(tabs->width(), 1000 - 8);
    EXPECT_EQ(perfs->text(), "Hide Performance Calculator <<");
    resizeWindow(1200, 700); // wide mode follows the window
    EXPECT_EQ(tabs->width(), 1200 - 8);
    EXPECT_EQ(window->previewPanel()->geometry(), QRect(342, 82, 746, 560));
}

TEST_F(MainWindowLayout, ImportAllLeavesTheWideLayout) {
    test::TempDir game;
    game.write("GP4.exe", "");
    // The GP4.exe here is empty. Import's own result is not checked, only that it leaves the wide
    // layout.
    useGameForThisRun(ed, game.file("GP4.exe"));
    ed.window.calculatorShown = true;
    window->onglets()->setCurrentIndex(3);
    ASSERT_EQ(window->onglets()->width(), 780 - 8);
    ed.runCommand("Import");
    // Import clears the flag and narrows the layout even though the Drivers page is still current.
    EXPECT_FALSE(ed.window.calculatorShown);
    EXPECT_EQ(window->onglets()->width(), 340);
    EXPECT_FALSE(window->commandPanel()->isHidden());
    EXPECT_EQ(widget<QPushButton>("PerfsButton")->text(), "Show Performance Calculator >>");
}

TEST_F(MainWindowLayout, DetailsPageIsHiddenButKeepsItsFields) {
    auto* tabs = window->onglets();
    // There are seven pages. Index 5, Details, is hidden but stays in the tab widget.
    ASSERT_EQ(tabs->count(), 7);
    const char* captions[7] = {"Cameras", "Positions", "Teams", "Drivers", "Images", "Details", "Carshapes"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(tabs->tabText(i), captions[i]);
        EXPECT_EQ(tabs->isTabVisible(i), i != 5) << i;
    }
    EXPECT_EQ(tabs->currentIndex(), 0);
    ed.store.setText("LMDEdit61", "7");
    ed.store.setText("LMDEdit195", "3");
    // Switching to another page and back must not reset the hidden page's fields, either in their
    // widgets or in the store.
    tabs->setCurrentIndex(6);
    tabs->setCurrentIndex(0);
    EXPECT_EQ(widget<QLineEdit>("LMDEdit61")->text(), "7");
    EXPECT_EQ(widget<QLineEdit>("LMDEdit195")->text(), "3");
    EXPECT_EQ(ed.store.text("LMDEdit61"), "7");
}

TEST_F(MainWindowLayout, EveryKeyOfTheWindowHasItsControl) {
    // Every store key without a dot needs a widget with the same object name. Keys with a dot
    // belong to the small windows and are skipped.
    for (const Entry& e : ed.store.entries()) {
        if (e.name.find('.') != std::string::npos) continue; // keys of the small windows
        auto* w = window->findChild<QWidget*>(QString::fromStdString(e.name));
        EXPECT_NE(w, nullptr) << e.name;
    }
}

} // namespace
} // namespace vt
