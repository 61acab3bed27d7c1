/*
 * Tests for the driver tools: the swap of two drivers' data, the image-only swap, the four name
 * selectors, and name editing. The fixture seeds drivers 0 and 3 and builds the selectors. Each
 * test then either calls a rule by name with ed.call or fires it through store.setText. It then
 * checks ed.tables, the shown fields, the marked keys and the image queue in ed.state.
 */
#include "ToolsTestSupport.h"

#include "veltrano/core/Error.h"

#include <algorithm>

namespace vt::test {
namespace {

class DriverOpsTest : public ToolsTest {
protected:
    DriverOpsTest() {
        // The tests below read these values back as the ability pair, the driver number and the
        // variation pair, in that order.
        setDriver(0, "michael", 120, 121, 1, 10, 11);
        setDriver(3, "david", 90, 91, 4, 30, 31);
        // BuildDriverList has to run after setDriver so that the selectors and the performance
        // list hold the seeded names.
        ed.call("BuildDriverList");
    }
    // Sorting makes the comparison independent of the order in which the rules marked the fields.
    std::vector<std::string> redDriverFields() const {
        auto v = markedKeys();
        std::sort(v.begin(), v.end());
        return v;
    }
};

TEST_F(DriverOpsTest, BuildDriverListFillsTheFourSelectorsWithTitleCasedNames) {
    ed.tables.DriverNames[1] = "rubens barrichello";
    ed.call("BuildDriverList");
    for (const char* k : {"SwapDrivers1", "SwapDrivers2", "SwapD1", "SwapD2"}) {
        ASSERT_EQ(ed.store.items(k).size(), 22u) << k;
        EXPECT_EQ(ed.store.items(k)[1], "Rubens Barrichello") << k;
    }
    // After a build the first selectors point at driver 0 and the second at driver 1, so the
    // default pair is never the same driver.
    EXPECT_EQ(ed.store.index("SwapDrivers1"), 0);
    EXPECT_EQ(ed.store.index("SwapD1"), 0);
    EXPECT_EQ(ed.store.index("SwapDrivers2"), 1);
    EXPECT_EQ(ed.store.index("SwapD2"), 1);
    EXPECT_EQ(ed.store.items("LMDPerflist").size(), 22u);
}

TEST_F(DriverOpsTest, SwappingDriversZeroAndThreeExchangesDataImagesAndMarksTheChangedFields) {
    // SelectedTeam and the SwapD1 choice are set to values the swap has no reason to touch, so the
    // checks below can prove they survive it.
    ed.state.SelectedTeam = 4;
    ed.store.setIndex("SwapDrivers1", 0);
    ed.store.setIndex("SwapDrivers2", 3);
    ed.store.setIndex("SwapD1", 5);
    ed.call("SwapDriversButtonClick");

    const auto& t = ed.tables;
    EXPECT_EQ(t.DriverNames[0], "david");
    EXPECT_EQ(t.DriverNames[3], "michael");
    EXPECT_EQ(t.DriverNumbers[0], 4u);
    EXPECT_EQ(t.DriverNumbers[3], 1u);
    EXPECT_EQ(t.Abilities[0], (PairU16{90, 91}));
    EXPECT_EQ(t.Variations[3], (PairU16{10, 11}));
    EXPECT_EQ(ed.store.text("LMDDN0"), "david");
    EXPECT_EQ(ed.store.text("LMDRV0"), "31");
    EXPECT_EQ(ed.store.text("LMDNB3"), "1");

    // All twelve fields of the two drivers changed; nothing else is red.
    std::vector<std::string> expected;
    for (int d : {0, 3})
        for (const char* f : {"LMDNB", "LMDDN", "LMDQA", "LMDQV", "LMDRA", "LMDRV"}) expected.push_back(key(f, d));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(redDriverFields(), expected);

    // The selector choices stay put, but the item texts are rebuilt: entry 0 of SwapD2 now reads
    // "David".
    EXPECT_EQ(ed.store.index("SwapDrivers1"), 0);
    EXPECT_EQ(ed.store.index("SwapDrivers2"), 3);
    EXPECT_EQ(ed.store.index("SwapD1"), 5);
    EXPECT_EQ(ed.store.items("SwapD2")[0], "David");

    // The queue holds one pair, 20 plus each chosen driver index, here 20 and 23.
    EXPECT_EQ(ed.state.ImageSwapQueue, (std::vector<std::pair<int, int>>{{20, 23}}));
    EXPECT_EQ(ed.state.ImageNames[0], "63");
    EXPECT_EQ(ed.state.ImageNames[3], "33");
    EXPECT_EQ(ed.state.SelectedTeam, 4);
    EXPECT_EQ(rowOf("michael")[1], "0.000"); // the list follows the swap
}

TEST_F(DriverOpsTest, SwappingADriverWithHimselfOnlyQueuesTheImage) {
    ed.store.setIndex("SwapDrivers1", 3);
    ed.store.setIndex("SwapDrivers2", 3);
    ed.call("SwapDriversButtonClick");
    // A swap with itself marks nothing and leaves the fields alone, but it still queues the pair
    // {23, 23}.
    EXPECT_TRUE(markedKeys().empty());
    EXPECT_EQ(ed.store.text("LMDDN3"), "david");
    EXPECT_EQ(ed.state.ImageSwapQueue, (std::vector<std::pair<int, int>>{{23, 23}}));
    EXPECT_EQ(ed.state.ImageNames[3], "63");
}

TEST_F(DriverOpsTest, SwapsWithoutTwoChosenDriversDoNothing) {
    auto tables = ed.tables;
    // The loop runs the driver swap and the image swap in turn. Each run clears the first selector
    // to -1 (no choice), then checks that nothing is queued and that the tables equal the earlier
    // copy.
    for (const char* pair : {"drivers", "images"}) {
        bool drivers = std::string(pair) == "drivers";
        const char* first = drivers ? "SwapDrivers1" : "SwapD1";
        ed.store.setIndex(first, -1);
        ed.call(drivers ? "SwapDriversButtonClick" : "LMDButton12Click");
        EXPECT_TRUE(ed.state.ImageSwapQueue.empty()) << pair;
        EXPECT_EQ(ed.tables, tables) << pair;
    }
}

TEST_F(DriverOpsTest, DriverImageSwapMovesOnlyTheImages) {
    ed.store.setIndex("SwapD1", 0);
    ed.store.setIndex("SwapD2", 3);
    auto tables = ed.tables;
    ed.call("LMDButton12Click");
    EXPECT_EQ(ed.state.ImageSwapQueue, (std::vector<std::pair<int, int>>{{20, 23}}));
    EXPECT_EQ(ed.state.ImageNames[0], "63");
    EXPECT_EQ(ed.state.ImageNames[3], "33");
    // The image swap leaves the tables, the name fields and the marks as they were.
    EXPECT_EQ(ed.tables, tables);
    EXPECT_EQ(ed.store.text("LMDDN0"), "michael");
    EXPECT_TRUE(markedKeys().empty());
}

TEST_F(DriverOpsTest, EditingANameRetitlesItInEverySelectorWithoutChangingTheChoice) {
    ed.store.setIndex("SwapDrivers1", 7);
    ed.store.setIndex("SwapD2", 3);
    ed.store.setText("LMDDN3", "david coulthard");
    EXPECT_EQ(ed.tables.DriverNames[3], "david coulthard");
    for (const char* k : {"SwapDrivers1", "SwapDrivers2", "SwapD1", "SwapD2"})
        EXPECT_EQ(ed.store.items(k)[3], "David Coulthard") << k;
    // Retitling the items keeps every selector's index, including the default 1 of SwapDrivers2
    // set by the fixture build.
    EXPECT_EQ(ed.store.index("SwapDrivers1"), 7);
    EXPECT_EQ(ed.store.index("SwapDrivers2"), 1);
    EXPECT_EQ(ed.store.index("SwapD2"), 3);
    EXPECT_TRUE(ed.store.marked("LMDDN3"));
    EXPECT_FALSE(rowOf("david coulthard").empty());
}

TEST_F(DriverOpsTest, NameAndNumberRulesAreIdleWhileLiveUpdatesIsOff) {
    ed.state.LiveUpdates = 0;
    ed.store.setText("LMDDN3", "someone");
    ed.store.setText("LMDNB3", "77");
    // With live updates off the field text and the table drift apart: the field holds "someone"
    // while the table keeps "david".
    EXPECT_EQ(ed.tables.DriverNames[3], "david");
    EXPECT_TRUE(markedKeys().empty());
    ed.state.LiveUpdates = 1;
    ed.store.setText("LMDNB3", "78");
    EXPECT_TRUE(ed.store.marked("LMDNB3"));
}

} // namespace
} // namespace vt::test
