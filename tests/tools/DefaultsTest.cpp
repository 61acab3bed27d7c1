/*
 * Tests the editor's default commands: each button's group of fields and status line, the team and
 * camera they select, how colours, cockpit floats and data tables follow, how carshapes are found
 * or replaced, and the order and single preview refresh of Default All. The fixture first gives
 * fields values that differ from every default and fills every slot with a full carshape list, so
 * each command's writes show up as changes.
 */
#include "ToolsTestSupport.h"

#include "veltrano/core/CameraKeys.h"

#include <algorithm>

namespace vt::test {
namespace {

// An editor after an import of a game whose values all differ from the
// defaults, with team 5 selected and a carshape list holding every default.
class DefaultsTest : public ToolsTest {
protected:
    DefaultsTest() {
        // Teams 0 to 10 and 20 to 30 get "1" in LMDTC, LMDHP and LMDEW, while 11 to 19 are left
        // out; LMDSW and LMDDB get "1" as well.
        for (int t = 0; t < 31; ++t)
            if (t <= 10 || t >= 20)
                for (const char* f : {"LMDTC", "LMDHP", "LMDEW"}) quiet(key(f, t), "1");
        for (int i = 0; i < 3; ++i) {
            quiet(key("LMDSW", i), "1");
            quiet(key("LMDDB", i), "1");
        }
        setCarshapeList({"ferrari", "mclaren", "williams", "benetton", "bar", "jordan", "arrows", "sauber",
                         "jaguar", "minardi", "prost", "spare"});
        ed.call("BuildDriverList");
        ed.state.SelectedTeam = 5;
        ed.state.SelectedCamera = CameraSelection{"LMDEdit3", 3};
        ed.setStatus("before");
        // Zeroed so that tests counting redraws see only the ones their own commands cause.
        view.redraws = 0;
    }
    void setCarshapeList(const std::vector<std::string>& items) {
        for (int t = 0; t < kTeams; ++t) {
            ed.store.setItems(key("lmdSlot", t), items);
            // The last item is selected, so a 12-item list gives index 11 and an empty list gives
            // -1.
            ed.store.setIndex(key("lmdSlot", t), static_cast<int>(items.size()) - 1, false);
        }
    }
};

TEST_F(DefaultsTest, EachButtonWritesItsGroupAndItsStatusLine) {
    struct Case {
        const char* command;
        const char* status; // nullptr: the status line is left as it was
        std::vector<std::pair<const char*, const char*>> texts;
    };
    const Case cases[] = {
        {"DefaultCams",
         "Back to default cameras positions",
         {{"LMDEdit105", "0"}, {"LMDEdit115", "-48"}, {"LMDEdit125", "14"},  {"LMDEdit1", "0"},
          {"LMDEdit31", "-180"}, {"LMDEdit5", "-40"}, {"LMDEdit15", "-220"}, {"LMDEdit25", "26"},
          {"LMDEdit35", "175"}, {"LMDEdit10", "40"}, {"LMDEdit30", "-16"},   {"LMDEdit146", "-10"},
          {"LMDEdit104", "69"}, {"LMDEdit114", "-27"}, {"LMDEdit124", "65"}, {"LMDEdit134", "-90"},
          {"LMDEdit144", "-39"}, {"LMDEdit154", "0"}, {"LMDEdit101", "-768"}, {"LMDEdit102", "192"},
          {"LMDTC0", "1"},      {"LMDTC20", "1"}}},
        {"DefaultTcam", "Back to default t-cam positions", {{"LMDTC3", "-75"}, {"LMDTC23", "62"}, {"LMDTC30", "58"}}},
        {"DefaultHelmet", "Back to default helmets positions", {{"LMDHP0", "-15"}, {"LMDHP30", "-3"}}},
        {"DefaultExtSW",
         "Back to default external steering wheel positions",
         {{"LMDEW21", "-4.4"}, {"LMDEW1", "4"}, {"LMDEW7", "-6"}, {"LMDEW27", "0"}}},
        {"DefaultCockpit",
         "Back to default cockpit positions",
         {{"LMDSW0", "-0.6"}, {"LMDSW1", "45"}, {"LMDSW2", "3"}, {"LMDDB0", "-0.6"}, {"LMDDB1", "62.5"}, {"LMDDB2", "13"}}},
        {"DefaultRimButton", "Back to default rim colors", {}},
        {"DefaultArmButton", "Back to default arm colors", {}},
        {"DefaultTName", nullptr, {{"LMDTN1", "mclaren"}, {"LMDEN1", "mercedes"}, {"LMDEN9", "european"}}},
        {"DefaultTData", nullptr, {{"LMDPQ0", "855"}, {"LMDPR2", "850"}, {"LMDFA1", "5782"}, {"LMDFA10", "3854"}}},
        {"DefaultDName", nullptr, {{"LMDDN0", "michael schumacher"}, {"LMDDN21", "gaston mazzacane"}}},
        {"DefaultDData",
         nullptr,
         {{"LMDNB11", "12"}, {"LMDNB12", "14"}, {"LMDQA12", "14848"}, {"LMDRA12", "14848"}, {"LMDQV21", "1152"},
          {"LMDRV21", "1152"}}},
        {"LMDButton13Click", nullptr, {{"LMDEdit107", "10.3391"}}},
        {"DefaultTeam", "Default Carshapes", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // Status and LMDEdit107 are reset before every command, so the status check and the
        // "10.3391" that LMDButton13Click must write do not depend on earlier cases.
        ed.setStatus("before");
        ed.store.setText("LMDEdit107", "7");
        ASSERT_TRUE(ed.runCommand(c.command)) << dialogs.messages.back();
        for (auto [k, v] : c.texts) EXPECT_EQ(ed.store.text(k), v) << k;
        EXPECT_EQ(ed.status(), c.status ? c.status : "before");
        // Every default command must leave LiveUpdates at 1 and no field marked.
        EXPECT_EQ(ed.state.LiveUpdates, 1);
        EXPECT_TRUE(markedKeys().empty());
    }
}

TEST_F(DefaultsTest, CameraFourDependsOnTheExecutableVersion) {
    // Version byte 0 must give "26" in LMDEdit25, and version byte 'f' must give "-20".
    for (auto [version, z] : {std::pair{std::uint8_t{0}, "26"}, std::pair{std::uint8_t{'f'}, "-20"}}) {
        ed.install.VersionByte = version;
        ed.call("DefaultCams");
        EXPECT_EQ(ed.store.text("LMDEdit25"), z);
    }
    // One redraw per DefaultCams call, so two calls give two redraws.
    EXPECT_EQ(view.redraws, 2);
}

TEST_F(DefaultsTest, PositionAndColourDefaultsSelectTeamZero) {
    for (const char* command : {"DefaultTcam", "DefaultHelmet", "DefaultExtSW", "DefaultRimButton", "DefaultArmButton"}) {
        SCOPED_TRACE(command);
        ed.state.SelectedTeam = 5;
        ed.call(command);
        EXPECT_EQ(ed.state.SelectedTeam, 0);
    }
    // Besides team 0, DefaultTcam selects camera 106 and moves the preview's t-cam values.
    ed.state.SelectedTeam = 5;
    ed.call("DefaultTcam");
    EXPECT_EQ(ed.state.SelectedCamera.number, 106);
    EXPECT_EQ(ed.preview.tcamY, -62);
    EXPECT_EQ(ed.preview.tcamZ, 63);
    ed.call("DefaultHelmet");
    // Team 0's LMDHP0 default of -15 appears in the preview as -0.15.
    EXPECT_FLOAT_EQ(ed.preview.helmetY, -0.15f);
}

TEST_F(DefaultsTest, ColourDefaultsReachTheSwatchesAndThePreview) {
    ed.call("DefaultArmButton");
    ed.call("DefaultRimButton");
    // 238 + 256·41 + 65536·36 puts 238 in the low byte and 36 in the third, and PanelRC4's 65536
    // has only the third byte set.
    EXPECT_EQ(ed.store.colour("PanelAC0"), 238u + 256u * 41 + 65536u * 36);
    EXPECT_EQ(ed.store.colour("PanelRC4"), 65536u); // 0, 0, 1
    EXPECT_EQ(ed.store.colour("PanelAC24"), kFaceColour); // car 2 untouched
    EXPECT_FLOAT_EQ(ed.preview.armColour[0], 238.0f / 256.0f);
    EXPECT_FLOAT_EQ(ed.preview.rimColour[1], 48.0f / 256.0f);
}

TEST_F(DefaultsTest, CockpitDefaultSetsTheFloatsDirectly) {
    ed.preview.dashDirty = false;
    ed.call("DefaultCockpit");
    // std::array equality compares each float exactly, so the table must hold these very float
    // values.
    const std::array<float, 6> expected = {-0.006f, -0.45f, 0.03f, -0.006f, -0.005f, 0.05f};
    EXPECT_EQ(ed.tables.CockpitFloats, expected);
    EXPECT_TRUE(ed.preview.dashDirty);
    EXPECT_EQ(view.redraws, 1);
}

TEST_F(DefaultsTest, DataDefaultsKeepTheTablesSelectorsAndListInStepAndClearTheMarks) {
    // Each of these edits marks its key, and the three data defaults together must leave no mark.
    ed.store.setText("LMDQA3", "1"); // a user edit, marked red
    ed.store.setText("LMDDN4", "x");
    ASSERT_TRUE(ed.store.marked("LMDQA3"));
    ed.call("DefaultDName");
    ed.call("DefaultDData");
    ed.call("DefaultTData");
    EXPECT_TRUE(markedKeys().empty());
    EXPECT_EQ(ed.tables.DriverNames[19], "fernando alonso");
    EXPECT_EQ(ed.tables.DriverNumbers[12], 14u);
    EXPECT_EQ(ed.tables.Abilities[0], (PairU16{16256, 16256}));
    EXPECT_EQ(ed.tables.Variations[1], (PairU16{384, 384}));
    EXPECT_EQ(ed.tables.QualifyingPower[0], 33672);
    EXPECT_EQ(ed.tables.RacePower[0], 33662);
    // Captions, up-down positions, the swap list and the list rows are read back beside the tables
    // to show that both agree.
    EXPECT_EQ(ed.store.caption("PanelCG7"), "7");
    EXPECT_EQ(ed.store.position("UpDown19"), 7);
    EXPECT_EQ(ed.store.items("SwapD1")[0], "Michael Schumacher");
    EXPECT_EQ(rowOf("michael schumacher")[1], "0.000");
}

TEST_F(DefaultsTest, TeamNameDefaultsRunTheTeamNameRule) {
    std::vector<std::string> fired;
    // The bound rule records each LMDTN key it fires for and sets the caption of Panel46 + t; 11
    // firings means one for each team name written, and Panel47 (team 1) shows "mclaren" as
    // "Mclaren".
    ed.store.bindRule("LMDTN", Field::Text, [&](const std::string& k, int t) {
        fired.push_back(k);
        ed.store.setCaption(key("Panel", 46 + t), mister(ed.store.text(k)), false);
    });
    ed.call("DefaultTName");
    EXPECT_EQ(fired.size(), 11u);
    EXPECT_EQ(ed.store.caption("Panel47"), "Mclaren");
}

TEST_F(DefaultsTest, CarshapeDefaultChoosesEachTeamsShapeTheCockpitCameraAndThe2001Order) {
    // In this reordered list ferrari sits at 2 and PROST at 1, so the chosen indices follow the
    // names and not the positions, and team 10's table name takes the list's spelling "PROST".
    setCarshapeList({"Spare", "PROST", "ferrari", "mclaren", "williams", "benetton", "bar", "jordan", "arrows", "sauber",
                     "jaguar", "minardi"});
    // A non-zero year, which DefaultTeam must put back to 0 together with the Minardi and Prost
    // captions of Panel81 and Panel82.
    ed.store.setIndex("LMDF1Year", 3);
    ed.call("DefaultTeam");
    EXPECT_EQ(ed.store.index("lmdSlot0"), 2);
    EXPECT_EQ(ed.store.index("lmdSlot10"), 1);
    EXPECT_EQ(ed.tables.CarshapeNames[10], "PROST");
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(ed.state.SelectedCamera, (CameraSelection{"LMDEdit105", 105}));
    EXPECT_EQ(ed.state.quickCamButton, 0);
    EXPECT_TRUE(ed.store.highlighted("Panel25"));
    EXPECT_FALSE(ed.store.highlighted("Panel17"));
    EXPECT_EQ(ed.state.SelectedTeam, 0);
    EXPECT_TRUE(ed.preview.bodyDirty);
    EXPECT_EQ(ed.store.index("LMDF1Year"), 0);
    EXPECT_EQ(ed.store.caption("Panel81"), "Minardi");
    EXPECT_EQ(ed.store.caption("Panel82"), "Prost");
}

TEST_F(DefaultsTest, MissingCarshapesAreReplacedByItemTenWithOneMessage) {
    struct Case {
        const char* what;
        std::vector<std::string> items;
        int prostSlot;          // index chosen for Prost
        const char* substitute; // nullptr: no message
    } cases[] = {
        {"no Prost", {"ferrari", "mclaren", "williams", "benetton", "bar", "jordan", "arrows", "sauber", "jaguar",
                      "minardi", "zonda", "alpha"}, 10, "zonda"},
        {"no Prost nor Ferrari, short list", {"mclaren", "williams", "benetton", "bar", "jordan"}, 4, "jordan"},
        {"no carshapes listed", {}, -1, nullptr},
    };
    // With 12 items, item ten ("zonda") replaces Prost; with 5 items the index chosen is 4, the
    // last; an empty list leaves index -1, the table name and no message.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.messages.clear();
        setCarshapeList(c.items);
        // Seeded so that the empty-list case can show the table name is left alone.
        ed.tables.CarshapeNames[10] = "kept";
        ed.call("DefaultTeam");
        EXPECT_EQ(ed.store.index("lmdSlot10"), c.prostSlot);
        if (c.substitute) {
            EXPECT_EQ(ed.tables.CarshapeNames[10], c.substitute);
            ASSERT_EQ(dialogs.messages.size(), 1u);
            // The message breaks its line with "\r".
            EXPECT_EQ(dialogs.messages[0], std::string("some of the original carshapes can't be found,\rthey will be "
                                                       "replaced by ") + c.substitute + " carshape.");
        } else {
            EXPECT_EQ(ed.tables.CarshapeNames[10], "kept");
            EXPECT_TRUE(dialogs.messages.empty());
        }
        EXPECT_EQ(ed.status(), "Default Carshapes");
    }
}

TEST_F(DefaultsTest, DefaultAllResetsEverythingButTheImages) {
    std::vector<std::string> calls;
    // A recording command captures fields at the moment it runs: LMDEdit25 already at the camera
    // default 26 and LMDSW1 still "1" place the tyres after the cameras and before the cockpit.
    ed.addCommand("DefaultTPClick", [&](const std::string&) {
        // after the cameras, before the cockpit
        calls.push_back("tyres " + ed.store.text("LMDEdit25") + " " + ed.store.text("LMDSW1"));
    });
    // PanelAC0 already at the Ferrari arm colour and PanelRC0 still at kFaceColour place the
    // brands after the arms and before the rims.
    ed.addCommand("DefaultBrands", [&](const std::string&) {
        // after the arms, before the rims
        calls.push_back("brands " + std::to_string(ed.store.colour("PanelAC0")) + " " +
                        std::to_string(ed.store.colour("PanelRC0")));
        ed.setStatus("Default Tyre brands");
    });
    // Swapping driver images 0 and 4 changes ImageNames and the swap queue, which Default All must
    // then leave exactly as they are.
    ed.store.setIndex("SwapD1", 0);
    ed.store.setIndex("SwapD2", 4);
    ed.call("LMDButton12Click");
    auto images = ed.state.ImageNames;
    auto queue = ed.state.ImageSwapQueue;
    // A user edit, which Default All must bring back to 576.
    ed.store.setText("LMDQV2", "3");

    ASSERT_TRUE(ed.runCommand("DefaultAll1Click"));
    const std::uint32_t ferrariArm = 238u + 256u * 41 + 65536u * 36;
    EXPECT_EQ(calls, (std::vector<std::string>{"tyres 26 1", "brands " + std::to_string(ferrariArm) + " " +
                                                                  std::to_string(kFaceColour)}));
    EXPECT_EQ(ed.status(), "All parameters have been reset to defaults");
    EXPECT_EQ(ed.state.ImageNames, images);
    EXPECT_EQ(ed.state.ImageSwapQueue, queue);
    EXPECT_TRUE(markedKeys().empty());
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(ed.state.SelectedTeam, 0);
    EXPECT_EQ(ed.state.SelectedCamera.number, 105);
    EXPECT_EQ(ed.state.LiveUpdates, 1);
    for (auto [k, v] : {std::pair{"LMDEdit25", "26"}, {"LMDEdit101", "-768"}, {"LMDSW1", "45"}, {"LMDTC3", "-75"},
                        {"LMDEW21", "-4.4"}, {"LMDHP10", "-33"}, {"LMDDN15", "kimi raikkonen"}, {"LMDTN4", "bar"},
                        {"LMDPR9", "790"}, {"LMDNB21", "23"}, {"LMDQV2", "576"}})
        EXPECT_EQ(ed.store.text(k), v) << k;
    // From the low byte up, PanelRC10 gets 233, 233 and 225.
    EXPECT_EQ(ed.store.colour("PanelRC10"), 233u + 256u * 233 + 65536u * 225);
    EXPECT_EQ(ed.store.index("lmdSlot6"), 6);
    EXPECT_EQ(ed.tables.Abilities[2], (PairU16{15872, 15872}));
    EXPECT_EQ(ed.store.index("LMDF1Year"), 0);
    // The performance list must hold 22 rows after the reset.
    EXPECT_EQ(ed.store.items("LMDPerflist").size(), 22u);
}

// Default All shows team 0 with its new values once, at its end; a Default
// All that stops on an error still shows the team it selected as it now is.
TEST_F(DefaultsTest, DefaultAllRefreshesThePreviewOnceForTeamZero) {
    // The second pass replaces DefaultBrands with a command that throws, so runCommand returns
    // false partway through Default All.
    for (bool failing : {false, true}) {
        SCOPED_TRACE(failing ? "stopped by an error" : "whole");
        ed.state.SelectedTeam = 5;
        ed.preview.helmetY = 9.0f;
        ed.preview.armColour = {};
        int shown = 0;
        // Counts preview refreshes, and exactly one is expected in both passes.
        ed.showTeamImages = [&] { ++shown; };
        if (failing) ed.addCommand("DefaultBrands", [](const std::string&) { throw Error("the brands are locked"); });
        EXPECT_EQ(ed.runCommand("DefaultAll1Click"), !failing);
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(ed.state.SelectedTeam, 0);
        EXPECT_FLOAT_EQ(ed.preview.helmetY, -0.15f);
        EXPECT_FLOAT_EQ(ed.preview.armColour[0], 238.0f / 256.0f); // the arms come before the error
        // Panel46 and Panel51 are at 46 + team: team 0 must be highlighted, and team 5, selected
        // before, must not be.
        EXPECT_TRUE(ed.store.highlighted("Panel46"));
        EXPECT_FALSE(ed.store.highlighted("Panel51"));
    }
}

} // namespace
} // namespace vt::test
