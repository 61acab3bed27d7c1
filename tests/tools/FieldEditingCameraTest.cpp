// Key filter, camera selection from fields, labels and the chase switch, and
// the mouse drag on camera fields.
#include "FieldEditingTestSupport.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

// The editor here has the field-editing and colour rules bound, live updates on, every position
// field holding "0", and a view that counts redraws.
struct CameraEditing : ::testing::Test, test::EditingFixture {};

TEST_F(CameraEditing, KeyFilterPassesDigitsSignPointAndBackspaceOnly) {
    // The thirteen accepted characters cause no beep, and each of the seven rejected ones beeps
    // once, giving seven in all.
    for (char c : std::string("-1234567890.\b")) EXPECT_TRUE(fieldKey(ed, c)) << int(c);
    EXPECT_EQ(dialogs.beeps, 0);
    for (char c : std::string("aZ ,+e/")) EXPECT_FALSE(fieldKey(ed, c)) << c;
    EXPECT_EQ(dialogs.beeps, 7);
}

TEST_F(CameraEditing, FieldNumbersOfTheCamerasAndDetailsPages) {
    // A number can belong to the camera page, to the details page, or to neither (103, 107, 116,
    // 126 and 164). No case belongs to both.
    struct { int n; bool camera, detail; } cases[] = {
        {1, true, false},    {60, true, false},   {61, false, true},   {100, false, true}, {101, true, false},
        {102, true, false},  {103, false, false}, {104, true, false},  {154, true, false}, {164, false, false},
        {107, false, false}, {155, true, false},  {165, false, true},  {195, false, true}, {116, false, false},
        {126, false, false}, {136, true, false},  {166, false, true},  {196, false, true}};
    for (auto& c : cases) {
        EXPECT_EQ(isCameraPageField(c.n), c.camera) << c.n;
        EXPECT_EQ(isCameraDetailField(c.n), c.detail) << c.n;
    }
}

TEST_F(CameraEditing, DragOnCameraFieldFollowsThePointerFromItsStartValue) {
    ed.store.setText("LMDEdit2", "40"); // X of "Camera 1"
    // The drag tracks the offset from the press point, not from the previous move: +30 px gives
    // 70, going back to x = 500 gives 40 again, and the 20 px upward movement does not change this
    // field.
    pointer(500, 300);
    ASSERT_TRUE(ed.runCommand("Clicdown", "LMDEdit2"));
    EXPECT_EQ(ed.state.SelectedCamera.key, "LMDEdit2");
    pointer(530, 280);
    ed.runCommand("Move", "LMDEdit2");
    EXPECT_EQ(ed.store.text("LMDEdit2"), "70");
    EXPECT_EQ(ed.state.SelectedCamera.number, 2); // the change rule selected the row
    EXPECT_GT(view.redraws, 0);
    EXPECT_EQ(ed.store.text("LMDEdit12"), "0"); // only a "Dir." field moves its pitch
    pointer(500, 300);
    ed.runCommand("Move", "LMDEdit2");
    EXPECT_EQ(ed.store.text("LMDEdit2"), "40");
    ed.runCommand("Clicup", "LMDEdit2");
    pointer(600, 300);
    ed.runCommand("Move", "LMDEdit2");
    EXPECT_EQ(ed.store.text("LMDEdit2"), "40"); // released: moves change nothing
}

TEST_F(CameraEditing, DirectionDragAlsoTurnsThePitchOfRowsThatHaveOne) {
    // In the cases that have a pitch field, it is numbered ten above the direction field.
    struct { const char* dir; const char* pitch; bool pitchMoves; } cases[] = {
        {"LMDEdit135", "LMDEdit145", true},  // cockpit
        {"LMDEdit136", "LMDEdit146", true},  // T-cam
        {"LMDEdit31", "LMDEdit41", true},    // Camera 10
        {"LMDEdit134", "LMDEdit144", false}, // virtual camera
    };
    for (auto& c : cases) {
        ed.store.setText(c.dir, "20");
        ed.store.setText(c.pitch, "-7");
        pointer(100, 100);
        ASSERT_TRUE(ed.runCommand("Clicdown", c.dir));
        // Ten pixels right adds 10 to the direction (20 to 30). Five pixels up adds 5 to the pitch
        // (-7 to -2), but only in rows that have a pitch.
        pointer(110, 95); // 10 right, 5 up
        ed.runCommand("Move", c.dir);
        ed.runCommand("Clicup", c.dir);
        EXPECT_EQ(ed.store.text(c.dir), "30") << c.dir;
        EXPECT_EQ(ed.store.text(c.pitch), c.pitchMoves ? "-2" : "-7") << c.dir;
    }
}

TEST_F(CameraEditing, PressOnFieldThatIsNotANumberReportsAndStartsNoDrag) {
    // "1.5" is not an integer, which an integer camera field needs. The press therefore fails with
    // one message that quotes the text, and the later move changes nothing.
    ed.store.setText("LMDEdit5", "1.5");
    pointer(0, 0);
    EXPECT_FALSE(ed.runCommand("Clicdown", "LMDEdit5"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].find("1.5"), std::string::npos);
    pointer(40, 0);
    ed.runCommand("Move", "LMDEdit5");
    EXPECT_EQ(ed.store.text("LMDEdit5"), "1.5");
}

TEST_F(CameraEditing, TypingSelectsTheRowLastPressedButIgnoresEmptyAndMinus) {
    ed.runCommand("Clicdown", "LMDEdit7");
    ed.runCommand("Clicup", "LMDEdit7");
    // The selection is set to 105 by hand, so the test can tell whether the typing rule replaced
    // it.
    ed.state.SelectedCamera.number = 105;
    int before = view.redraws;
    // A lone "-" and an empty text are partial input: they leave the selection alone and request
    // no redraw.
    ed.store.setText("LMDEdit23", "-");
    ed.store.setText("LMDEdit23", "");
    EXPECT_EQ(ed.state.SelectedCamera.number, 105);
    EXPECT_EQ(view.redraws, before);
    ed.setStatus("Import Done");
    // A valid number selects the row of the field last pressed (7), not the typed one (23). It
    // also clears the status and requests exactly one redraw.
    ed.store.setText("LMDEdit23", "-5");
    EXPECT_EQ(ed.state.SelectedCamera.number, 7); // the pressed field, not the typed one
    EXPECT_EQ(ed.status(), "");
    EXPECT_EQ(view.redraws, before + 1);
}

TEST_F(CameraEditing, ClickOnFieldMovesTheQuickCameraHighlightAndRowLabel) {
    // Field 24 is 4 + 2·10, so the press selects row 4 and quick button 4. The highlight moves to
    // Panel17 and leaves Panel25 unlit.
    ed.runCommand("Clicdown", "LMDEdit24"); // Z of Camera 3
    ed.runCommand("change2", "LMDEdit24");
    EXPECT_EQ(ed.state.SelectedCamera.number, 4);
    EXPECT_EQ(ed.state.quickCamButton, 4);
    EXPECT_TRUE(ed.store.highlighted("Panel17"));
    EXPECT_FALSE(ed.store.highlighted("Panel25"));
}

TEST_F(CameraEditing, RowLabelsSelectTheirCameraAndQuickButton) {
    // Each selected camera's key is "LMDEdit" plus its number. Panel32 picks button 12 or 13
    // according to chaseFront, and clicking a label never changes chaseFront itself.
    struct { const char* label; bool front; int button, camera; const char* lit; } cases[] = {
        {"Panel25", false, 0, 105, "Panel25"}, {"Panel14", false, 1, 106, "Panel14"},
        {"Panel15", false, 2, 2, "Panel15"},   {"Panel23", false, 10, 10, "Panel23"},
        {"Panel24", false, 11, 1, "Panel24"},  {"Panel32", false, 12, 101, "Panel32"},
        {"Panel32", true, 13, 101, "Panel32"}, {"Panel67", false, 14, 104, "Panel67"},
    };
    for (auto& c : cases) {
        ed.preview.chaseFront = c.front;
        ed.runCommand("Panel25Click", c.label);
        EXPECT_EQ(ed.state.quickCamButton, c.button) << c.label;
        EXPECT_EQ(ed.state.SelectedCamera.number, c.camera) << c.label;
        EXPECT_EQ(ed.state.SelectedCamera.key, "LMDEdit" + std::to_string(c.camera)) << c.label;
        EXPECT_TRUE(ed.store.highlighted(c.lit)) << c.label;
        EXPECT_EQ(ed.preview.chaseFront, c.front) << c.label;
    }
}

TEST_F(CameraEditing, ChaseSwitchTogglesSideCaptionAndButton) {
    // Each click flips the chase side and swaps the caption between "Front Cam" and "Rear Cam".
    // Turning it on also selects camera 101 under button 13; turning it off moves the button back
    // to 12.
    ed.runCommand("SwitchClick");
    EXPECT_TRUE(ed.preview.chaseFront);
    EXPECT_EQ(ed.store.caption("Switch"), "Front Cam");
    EXPECT_EQ(ed.state.quickCamButton, 13);
    EXPECT_EQ(ed.state.SelectedCamera, (CameraSelection{"LMDEdit101", 101}));
    EXPECT_TRUE(ed.store.highlighted("Panel32"));
    ed.runCommand("SwitchClick");
    EXPECT_FALSE(ed.preview.chaseFront);
    EXPECT_EQ(ed.store.caption("Switch"), "Rear Cam");
    EXPECT_EQ(ed.state.quickCamButton, 12);
}

TEST_F(CameraEditing, TeamLabelsOfEveryPageSelectTheirTeam) {
    struct { const char* label; int team; } cases[] = {
        {"Panel46", 0}, {"Panel56", 10}, {"Panel154", 4}, {"Panel122", 7}, {"Panel90", 2}, {"Panel82", 10},
    };
    for (auto& c : cases) {
        // A label on any page highlights Panel(46 + team) of its team.
        ed.runCommand("Panel115Click", c.label);
        EXPECT_EQ(ed.state.SelectedTeam, c.team) << c.label;
        EXPECT_TRUE(ed.store.highlighted("Panel" + std::to_string(46 + c.team))) << c.label;
    }
    // A camera label leaves SelectedTeam at the last team chosen, 10. Panel57, one past Panel56
    // (team 10), maps to no team and gives -1.
    ed.runCommand("Panel115Click", "Panel25"); // a camera label is no team label
    EXPECT_EQ(ed.state.SelectedTeam, 10);
    EXPECT_EQ(teamOfLabel("Panel57"), -1);
}

} // namespace
} // namespace vt
