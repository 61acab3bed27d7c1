// The quick-camera bar and the drags in the preview that move the selected
// camera, on an editor with the field rules bound and the scripted pointer.
#include "veltrano/core/CameraKeys.h"
#include "ScriptedEditor.h"

#include "veltrano/tools/FieldEditing.h"
#include "veltrano/tools/ViewNavigation.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

struct ViewNavigation : ::testing::Test, test::ScriptedEditor {

    ViewNavigation() {
        registerFieldEditing(ed);
        registerViewNavigation(ed);
        for (int row : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 101, 102, 104, 105, 106})
            for (int k = 0; k < 6; ++k)
                if (row + 10 * k != 116 && row + 10 * k != 126 && (row < 101 || row > 102 || k == 0))
                    ed.store.setText("LMDEdit" + std::to_string(row + 10 * k), "0", false);
        ed.store.setText("LMDTC0", "-62", false);
        ed.store.setText("LMDTC20", "63", false);
        ed.state.LiveUpdates = 1;
        ed.window.viewportWidth = 400; // one degree per pixel
    }
    void camera(int row, int x, int y, int z, int dir, int pitch) {
        const int v[5] = {x, y, z, dir, pitch};
        for (int k = 0; k < 5; ++k) setCamValue(ed.store, row + 10 * k, v[k]);
        ed.state.SelectedCamera = {"LMDEdit" + std::to_string(row), row};
    }
    int cam(int n) { return camValue(ed.store, n); }
    void drag(const char* button, Point from, Point to) {
        dialogs.pointer = from;
        ASSERT_TRUE(ed.runCommand("downgl", button)) << dialogs.messages.back();
        dialogs.pointer = to;
        ASSERT_TRUE(ed.runCommand("Movegl")) << dialogs.messages.back();
        ed.runCommand("upgl");
    }
};

TEST_F(ViewNavigation, QuickButtonsSelectTheirCameras) {
    struct { int index; int number; bool chaseFront; } cases[] = {
        {0, 105, false}, {1, 106, false}, {2, 2, false}, {10, 10, false}, {11, 1, false},
        {12, 101, false}, {13, 101, true}, {14, 104, true /* unchanged from "F" */},
    };
    for (auto& c : cases) {
        ASSERT_TRUE(ed.runCommand("LMDButtonPanel1ButtonClick", std::to_string(c.index)));
        EXPECT_EQ(ed.state.SelectedCamera.number, c.number) << c.index;
        EXPECT_EQ(ed.state.SelectedCamera.key, "LMDEdit" + std::to_string(c.number)) << c.index;
        EXPECT_EQ(ed.preview.chaseFront, c.chaseFront) << c.index;
        EXPECT_EQ(ed.state.quickCamButton, c.index);
    }
    // "F", then a number, then "R": the chase camera is seen from the rear again.
    ed.runCommand("LMDButtonPanel1ButtonClick", "13");
    ed.runCommand("LMDButtonPanel1ButtonClick", "4");
    EXPECT_TRUE(ed.preview.chaseFront);
    ed.runCommand("LMDButtonPanel1ButtonClick", "12");
    EXPECT_FALSE(ed.preview.chaseFront);
    // The camera rows' labels follow: "Camera 3" is highlighted for button 4.
    ed.runCommand("LMDButtonPanel1ButtonClick", "4");
    EXPECT_TRUE(ed.store.highlighted("Panel17"));
    EXPECT_FALSE(ed.store.highlighted("Panel32"));
    // An index outside the bar changes nothing.
    ed.runCommand("LMDButtonPanel1ButtonClick", "15");
    EXPECT_EQ(ed.state.quickCamButton, 4);
}

TEST_F(ViewNavigation, LeftDragMovesAlongTheCameraDirectionFasterWhenHigh) {
    struct { int dir, z; Point to; int x, y; } cases[] = {
        {0, 0, {110, 95}, 90, 45},       // direction 0: X against dx, Y against dy
        {0, 1200, {110, 95}, 60, 30},    // |1200 / 400| + 1 = 4 units a pixel
        {0, -1200, {110, 95}, 60, 30},   // the height's absolute value counts
        {90, 0, {110, 95}, 95, 60},      // turned by 90 degrees: dx moves Y, dy moves X back
        {45, 0, {101, 100}, 99, 50},     // fractions are truncated toward zero
        {0, 0, {100, 100}, 100, 50},     // no travel: the start values
    };
    for (auto& c : cases) {
        camera(2, 100, 50, c.z, c.dir, 0);
        drag("Left", {100, 100}, c.to);
        EXPECT_EQ(cam(2), c.x) << c.dir << " " << c.z;
        EXPECT_EQ(cam(12), c.y) << c.dir << " " << c.z;
        EXPECT_EQ(cam(22), c.z);
    }
}

TEST_F(ViewNavigation, RightAndMiddleDragsChangeHeightAndAngles) {
    camera(4, 0, 0, 100, 350, -10);
    drag("Right", {0, 0}, {3, -20}); // up 20 pixels at speed 1.25
    EXPECT_EQ(cam(24), 125);
    EXPECT_EQ(cam(4), 0);

    drag("Middle", {0, 0}, {30, 20}); // 400-pixel view: a degree a pixel, no wrap past 360
    EXPECT_EQ(cam(34), 380);
    EXPECT_EQ(cam(44), -30);

    ed.window.viewportWidth = 200; // two degrees a pixel
    camera(4, 0, 0, 0, 0, 0);
    drag("Middle", {0, 0}, {-5, 0});
    EXPECT_EQ(cam(34), -10);
}

TEST_F(ViewNavigation, ADragFromStartValuesReturningHomeRestoresThem) {
    camera(7, 33, -44, 500, 17, 5);
    dialogs.pointer = {10, 10};
    ASSERT_TRUE(ed.runCommand("downgl", "Left"));
    for (Point p : {Point{50, 90}, Point{-70, 3}, Point{10, 10}}) {
        dialogs.pointer = p;
        ASSERT_TRUE(ed.runCommand("Movegl"));
    }
    EXPECT_EQ(cam(7), 33);
    EXPECT_EQ(cam(17), -44);
    // After mouse-up, moves change nothing.
    ed.runCommand("upgl");
    dialogs.pointer = {300, 300};
    ed.runCommand("Movegl");
    EXPECT_EQ(cam(7), 33);
}

TEST_F(ViewNavigation, TheRowComesFromTheSelectedKey) {
    // Any key of a row drags that row; the selection is reduced to it.
    camera(106, 5, 0, 0, 0, 0);
    ed.state.SelectedCamera = {"LMDEdit136", 136};
    dialogs.pointer = {0, 0};
    ASSERT_TRUE(ed.runCommand("downgl", "Left"));
    EXPECT_EQ(ed.state.SelectedCamera.number, 106);
    dialogs.pointer = {10, 10};
    ASSERT_TRUE(ed.runCommand("Movegl"));
    ed.runCommand("upgl");
    // The T-cam's height is the team's LMDTC20 (63): speed 1.1575.
    EXPECT_EQ(cam(106), -6);
    // The T-cam's Y and Z are the team's own fields: never written by a drag.
    EXPECT_EQ(ed.store.text("LMDTC0"), "-62");
    EXPECT_EQ(ed.store.text("LMDTC20"), "63");

    // An empty key, or one that does not start with "L", means the cockpit camera.
    for (const char* key : {"", "PanelX"}) {
        camera(105, 0, 0, 0, 0, 0);
        ed.state.SelectedCamera = {key, 3};
        dialogs.pointer = {0, 0};
        ASSERT_TRUE(ed.runCommand("downgl", "Right"));
        EXPECT_EQ(ed.state.SelectedCamera.number, 105) << key;
        dialogs.pointer = {0, -8};
        ASSERT_TRUE(ed.runCommand("Movegl"));
        ed.runCommand("upgl");
        EXPECT_EQ(cam(125), 8) << key;
    }

    // Camera 9's detail-level keys above 60 stay in camera 9's row.
    camera(10, 0, 0, 0, 0, 0);
    ed.state.SelectedCamera = {"LMDEdit80", 80};
    drag("Right", {0, 0}, {0, -4});
    EXPECT_EQ(cam(30), 4);
}

TEST_F(ViewNavigation, TheChaseCameraIsNotDragged) {
    setCamValue(ed.store, 101, 10);
    setCamValue(ed.store, 102, 40);
    for (const char* key : {"LMDEdit101", "LMDEdit102"}) {
        ed.state.SelectedCamera = {key, 0};
        dialogs.pointer = {0, 0};
        ASSERT_TRUE(ed.runCommand("downgl", "Left"));
        dialogs.pointer = {50, 50};
        ASSERT_TRUE(ed.runCommand("Movegl"));
        EXPECT_FALSE(ed.ext<ViewDrag>().dragging);
        EXPECT_EQ(cam(101), 10);
        EXPECT_EQ(cam(102), 40);
    }
}

TEST_F(ViewNavigation, AKeyThatIsNotANumberStopsTheDragWithTheConversionMessage) {
    camera(3, 0, 0, 0, 0, 0);
    ed.store.setText("LMDEdit23", "1-2", false);
    dialogs.pointer = {0, 0};
    EXPECT_FALSE(ed.runCommand("downgl", "Left"));
    EXPECT_NE(dialogs.messages.back().find("1-2"), std::string::npos);
    EXPECT_FALSE(ed.ext<ViewDrag>().dragging);
    dialogs.pointer = {40, 40};
    ed.runCommand("Movegl");
    EXPECT_EQ(cam(3), 0);
}

} // namespace
} // namespace vt
