// The team tools on a whole editor importing the generated 2001 installation:
// the list, selectors and labels after Import All, and Default All bringing
// back exactly what the import read after the user changed things.
#include "DemoEditor.h"
#include "ToolsTestSupport.h"

#include "veltrano/tools/PerformanceCalculator.h"

namespace vt::test {
namespace {

// Each test runs once per layout letter given at the bottom of the file, and the constructor hands
// that letter to DemoEditor before the test body runs, so every test starts from a freshly built
// editor.
class DemoImportTest : public ::testing::TestWithParam<char>, protected DemoEditor {
protected:
    DemoImportTest() : DemoEditor(GetParam()) {}
    // The values of every group Default All resets.
    std::vector<std::string> defaultedValues() const {
        // Entries are "key=text" strings, so a failed comparison names the field that differs and
        // not just a position in the list.
        std::vector<std::string> v;
        const auto& s = ed.store;
        auto add = [&](const std::string& k) { v.push_back(k + "=" + s.text(k)); };
        // The camera fields are numbered b + 10c, so b = 1..10 and c = 0..5 cover 1 to 60 once
        // each (b = 4, c = 2 gives LMDEdit24).
        for (int b = 1; b <= 10; ++b)
            for (int c = 0; c < 6; ++c) add(key("LMDEdit", b + 10 * c));
        for (int n : {105, 115, 125, 135, 145, 155, 106, 136, 146, 156, 101, 102}) add(key("LMDEdit", n));
        // Each team has one position field at t and a second at t + 20, which matches the fixture
        // that fills keys 0..10 and 20..30.
        for (int t = 0; t < kTeams; ++t) {
            for (const char* f : {"LMDTC", "LMDHP", "LMDEW"}) {
                add(key(f, t));
                add(key(f, t + 20));
            }
            for (const char* f : {"LMDTN", "LMDEN", "LMDPQ", "LMDPR", "LMDFA"}) add(key(f, t));
            // The caption and the up-down position are joined with no separator, and the two
            // colours are joined with "/", so each label group is compared as one string.
            v.push_back(s.caption(key("PanelCG", t)) + std::to_string(s.position(key("UpDown", 12 + t))));
            v.push_back(std::to_string(s.colour(key("PanelAC", t))) + "/" + std::to_string(s.colour(key("PanelRC", t))));
            v.push_back(s.caption(key("PanelTT", 21 + t)) + std::to_string(s.position(key("UpDown", 1 + t))));
            v.push_back(s.selectedItem(key("lmdSlot", t)));
        }
        for (int d = 0; d < kDrivers; ++d)
            for (const char* f : {"LMDNB", "LMDDN", "LMDQA", "LMDQV", "LMDRA", "LMDRV"}) add(key(f, d));
        for (int i = 0; i < 3; ++i) {
            add(key("LMDSW", i));
            add(key("LMDDB", i));
        }
        for (int i = 1; i <= 12; ++i) add(key("LMDTP", i));
        return v;
    }
};

TEST_P(DemoImportTest, ImportFillsTheListSelectorsAndSeasonLabels) {
    // gtest evaluates the streamed message only when the assertion fails, so the last dialog
    // message is read only after Import reports failure.
    ASSERT_TRUE(ed.runCommand("Import")) << dialogs.messages.back();
    auto rows = ed.store.items("LMDPerflist");
    ASSERT_EQ(rows.size(), 22u);
    // List rows keep the lower-case name up to the first ';', while the selectors show title case.
    EXPECT_EQ(rows[0].substr(0, rows[0].find(';')), "michael schumacher");
    EXPECT_EQ(ed.store.items("SwapDrivers2")[15], "Kimi Raikkonen");
    EXPECT_EQ(ed.store.index("SwapD2"), 1);
    EXPECT_EQ(ed.store.caption("Panel73"), "McLaren");
    EXPECT_EQ(perfSortColumn(ed.store), 1);
}

TEST_P(DemoImportTest, DefaultAllGivesBackWhatTheImportOfThe2001GameRead) {
    ASSERT_TRUE(ed.runCommand("Import")) << dialogs.messages.back();
    auto imported = defaultedValues();
    // This copies the tables by value, so the edits below cannot alter the snapshot.
    auto tables = ed.tables;

    // A user at work: fields, a driver swap, a team swap, the ratio.
    ed.store.setText("LMDEdit25", "99");
    ed.store.setText("LMDEW21", "3.5");
    ed.store.setText("LMDQA4", "1");
    ed.store.setText("LMDSW1", "50");
    ed.store.setIndex("SwapDrivers2", 9);
    ASSERT_TRUE(ed.runCommand("SwapDriversButtonClick"));
    ed.store.setIndex("LMDTeam1", 2);
    ed.store.setIndex("LMDTeam2", 7);
    ASSERT_TRUE(ed.runCommand("LMDApplyClick"));
    // This guards the final comparison: it proves that the edits really moved some reset value, so
    // the later equality is not trivially true.
    ASSERT_NE(defaultedValues(), imported);

    // Messages are cleared here so that the next check sees only what Default All itself reported.
    dialogs.messages.clear();
    ASSERT_TRUE(ed.runCommand("DefaultAll1Click"));
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front();
    EXPECT_EQ(defaultedValues(), imported);
    // These tables are compared as well as the field texts, because the swap and the field rules
    // write into them directly.
    EXPECT_EQ(ed.tables.Abilities, tables.Abilities);
    EXPECT_EQ(ed.tables.QualifyingPower, tables.QualifyingPower);
    EXPECT_EQ(ed.tables.DriverNames, tables.DriverNames);
    EXPECT_EQ(ed.tables.CockpitFloats, tables.CockpitFloats);
    EXPECT_EQ(ed.status(), "All parameters have been reset to defaults");
}

INSTANTIATE_TEST_SUITE_P(Layouts, DemoImportTest, ::testing::Values('A', 'B'));

} // namespace
} // namespace vt::test
