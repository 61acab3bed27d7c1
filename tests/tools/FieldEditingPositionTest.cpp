// Position fields: drags, cockpit and team positions into the preview, and
// the tyre-brand and gear up-downs.
#include "FieldEditingTestSupport.h"

#include "veltrano/core/Error.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

struct PositionEditing : ::testing::Test, test::EditingFixture {};

TEST_F(PositionEditing, DragMovesOneUnitPerPixelHorizontallyRoundedToFourDecimals) {
    // Only the horizontal offset counts: 12.5 - 3 = 9.5, and -0.12345 + 2 = 1.87655, which rounds
    // to 1.8766.
    struct { const char* field; const char* start; int dx, dy; const char* expected; } cases[] = {
        {"LMDTP1", "12.5", -3, 0, "9.5"},
        {"LMDHP4", "-0.12345", 2, 40, "1.8766"}, // vertical movement does nothing
        {"LMDSW0", "7", 0, -9, "7"},
    };
    for (auto& c : cases) {
        ed.store.setText(c.field, c.start);
        // rfind with start 0 is a prefix test, so LMDSW keys use the "SW" commands and every other
        // key uses "TP".
        const char* set = std::string(c.field).rfind("LMDSW", 0) == 0 ? "SW" : "TP";
        pointer(200, 200);
        ASSERT_TRUE(ed.runCommand(std::string("Clicdown") + set, c.field));
        pointer(200 + c.dx, 200 + c.dy);
        ed.runCommand(std::string("Move") + set, c.field);
        ed.runCommand(std::string("Clicup") + set, c.field);
        EXPECT_EQ(ed.store.text(c.field), c.expected) << c.field;
    }
}

TEST_F(PositionEditing, PressOnPositionFieldThatIsNotANumberStartsNoDrag) {
    ed.store.setText("LMDTP2", "1.2.3", false);
    // "1.2.3" is no number, so the press fails, leaves no active drag and shows exactly one
    // message.
    EXPECT_FALSE(ed.runCommand("ClicdownTP", "LMDTP2"));
    EXPECT_FALSE(ed.ext<FieldDragState>().fieldDragActive);
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

TEST_F(PositionEditing, CockpitFieldsSetTheCockpitFloatsAndShowTheCockpit) {
    // All cockpit fields first hold valid numbers, because the cockpit rule reads the sibling
    // fields as well as the edited one.
    for (int i = 0; i < 3; ++i) {
        ed.store.setText("LMDSW" + std::to_string(i), "90");
        ed.store.setText("LMDDB" + std::to_string(i), "63");
    }
    ed.state.SelectedCamera = CameraSelection{"LMDEdit2", 2};
    ed.state.quickCamButton = 2;
    ed.store.setText("LMDSW1", "91");
    EXPECT_FLOAT_EQ(ed.tables.CockpitFloats[1], 0.01f);
    EXPECT_FLOAT_EQ(ed.tables.CockpitFloats[0], 0.9f);
    // Editing a cockpit field moves the selection from camera 2 to camera 105 with quick button 0
    // and lights Panel25.
    EXPECT_EQ(ed.state.SelectedCamera, (CameraSelection{"LMDEdit105", 105}));
    EXPECT_EQ(ed.state.quickCamButton, 0);
    EXPECT_TRUE(ed.store.highlighted("Panel25"));
    // A trailing point, "-" and an empty text wait for more typing.
    for (const char* t : {"92.", "-", ""}) {
        ed.store.setText("LMDSW1", t);
        EXPECT_FLOAT_EQ(ed.tables.CockpitFloats[1], 0.01f) << t;
    }
    // Once the text is a complete number again the float updates: 92.5 gives 0.025, where 91 gave
    // 0.01.
    ed.store.setText("LMDSW1", "92.5");
    EXPECT_FLOAT_EQ(ed.tables.CockpitFloats[1], 0.025f);
    ed.store.setText("LMDDB0", "20.6");
    EXPECT_FLOAT_EQ(ed.tables.CockpitFloats[3], 0.1f);
    EXPECT_FLOAT_EQ(ed.tables.CockpitFloats[4], 0.0f);
    EXPECT_FLOAT_EQ(ed.tables.CockpitFloats[5], 0.3f);
}

TEST_F(PositionEditing, ConversionFailureStopsTheRuleAndIsReported) {
    ed.store.setText("LMDSW0", "1");
    ed.store.setText("LMDSW2", "1-2", false);
    // guarded returns false when the rule stops on a conversion failure. Here the failure comes
    // from the sibling text "1-2" in LMDSW2, not from the edited "100", and each failure adds one
    // message.
    EXPECT_FALSE(ed.guarded([&] { ed.store.setText("LMDSW1", "100"); }));
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_FALSE(ed.guarded([&] { ed.store.setText("LMDTP5", "1.2.3"); }));
    EXPECT_EQ(dialogs.messages.size(), 2u);
}

TEST_F(PositionEditing, TeamPositionFieldSelectsItsTeamAndFeedsThePreview) {
    ed.tables.WheelBase = {1.0f, 2.0f};
    ed.state.SelectedTeam = 5;
    // LMDTC23 and LMDTC3 are team 3's pair (t and t + 20). The first feeds tcamZ, the second tcamY
    // and the team choice, which lights Panel49 (46 + 3) and selects camera 106.
    ed.store.setText("LMDTC23", "12");
    ed.store.setText("LMDTC3", "-4");
    EXPECT_EQ(ed.state.SelectedTeam, 3);
    EXPECT_EQ(ed.preview.tcamY, -4);
    EXPECT_EQ(ed.preview.tcamZ, 12);
    EXPECT_EQ(ed.state.SelectedCamera, (CameraSelection{"LMDEdit106", 106}));
    EXPECT_TRUE(ed.store.highlighted("Panel49"));
    int before = view.redraws;
    ed.store.setText("LMDHP23", "250");
    EXPECT_FLOAT_EQ(ed.preview.helmetZ, 2.5f);
    ed.store.setText("LMDEW3", "100");
    EXPECT_FLOAT_EQ(ed.preview.wheelBoardY, 1.5f);
    // Each of the two later edits requests at least one redraw.
    EXPECT_GE(view.redraws, before + 2);
}

TEST_F(PositionEditing, RulesWaitWhileLiveUpdatesAreOff) {
    // With live updates off, nothing happens: no team choice, no preview value, no cockpit float,
    // no redraw.
    ed.state.LiveUpdates = 0;
    ed.state.SelectedTeam = 5;
    ed.store.setText("LMDTC3", "9");
    ed.store.setText("LMDSW1", "91");
    ed.store.setText("LMDEdit2", "5");
    EXPECT_EQ(ed.state.SelectedTeam, 5);
    EXPECT_EQ(ed.preview.tcamY, 0);
    EXPECT_FLOAT_EQ(ed.tables.CockpitFloats[1], 0.0f);
    EXPECT_EQ(view.redraws, 0);
}

TEST_F(PositionEditing, UpDownsShowBrandOrGearAndOnlyBrandsSelectTheTeam) {
    // Brand up-downs UpDown(1 + t) write PanelTT(21 + t) and select team t: UpDown2 gives team 1
    // and PanelTT22, UpDown11 gives team 10 and PanelTT31.
    ed.store.setPosition("UpDown2", 2);
    ed.runCommand("ChangeType", "UpDown2");
    EXPECT_EQ(ed.store.caption("PanelTT22"), "McLaren");
    EXPECT_EQ(ed.state.SelectedTeam, 1);
    ed.store.setPosition("UpDown11", 1);
    ed.runCommand("ChangeType", "UpDown11");
    EXPECT_EQ(ed.store.caption("PanelTT31"), "Michelin");
    EXPECT_EQ(ed.state.SelectedTeam, 10);
    ed.setStatus("x");
    // Gear up-downs UpDown(12 + t) write PanelCG(t) and clear the status, but keep the team at 10.
    ed.store.setPosition("UpDown12", 7);
    ed.runCommand("UpDown12Click", "UpDown12");
    EXPECT_EQ(ed.store.caption("PanelCG0"), "7");
    EXPECT_EQ(ed.state.SelectedTeam, 10);
    EXPECT_EQ(ed.status(), "");
}

} // namespace
} // namespace vt
