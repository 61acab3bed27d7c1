// Where a frame looks from: perspective per selected number, the row the
// frame reads, and the camera transforms including the chase camera's tilt.
#include "veltrano/preview/SceneCamera.h"

#include "veltrano/core/CameraKeys.h"
#include "veltrano/core/Error.h"
#include "veltrano/core/ParameterStore.h"
#include "veltrano/core/PreviewState.h"
#include "veltrano/core/StoreKeys.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

using S = TransformStep;

TEST(SceneCamera, PerspectiveFollowsTheNumberBeforeTheRowRule) {
    struct { int n; double fov, zNear; } cases[] = {
        {105, 58, 80}, {155, 58, 80}, {106, 64, 80}, {136, 64, 80}, {116, 35, 30}, {126, 35, 30},
        {60, 35, 30},  {2, 35, 30},   {101, 35, 30}, {104, 35, 30},
    };
    for (auto& c : cases) {
        Perspective p = framePerspective(c.n);
        EXPECT_EQ(p.fovY, c.fov) << c.n;
        EXPECT_EQ(p.zNear, c.zNear) << c.n;
        EXPECT_DOUBLE_EQ(p.aspect, 4.0 / 3.0);
        EXPECT_EQ(p.zFar, 40000);
    }
}

TEST(SceneCamera, RowOfTheSelectedNumber) {
    struct { int n, row; } cases[] = {{136, 106}, {60, 10}, {70, 10}, {100, 10}, {23, 3}, {101, 101}, {154, 104}};
    for (auto& c : cases) EXPECT_EQ(frameCameraRow(c.n), c.row) << c.n;
}

TEST(SceneCamera, ChaseAngleOfTheWorkedExample) {
    EXPECT_NEAR(chaseAngle(10, 40), 81.62, 0.01);
    EXPECT_NEAR(chaseAngle(-10, -40), 81.62, 0.01); // absolute values
    EXPECT_DOUBLE_EQ(chaseAngle(0, 40), 90);        // D = 0: the limit, not a division by zero
    EXPECT_DOUBLE_EQ(chaseAngle(0, 0), 90);
}

struct CameraStore : ::testing::Test {
    ParameterStore store;
    PreviewState preview;
    CameraStore() { registerStoreKeys(store); }
    void set(int n, int v) { setCamValue(store, n, v); }
};

TEST_F(CameraStore, ChaseCameraTiltsTurnsAndStandsBackByItsSide) {
    set(101, 10);
    set(102, 40);
    auto rear = cameraTransform(store, preview, 101);
    ASSERT_EQ(rear.size(), 2u); // no half turn: D > 0 seen from the rear
    EXPECT_EQ(rear[0].kind, S::Rotate);
    EXPECT_NEAR(rear[0].angle, -81.62, 0.01);
    EXPECT_EQ(rear[1], (S{S::Translate, 0, 0, -80, 80}));

    preview.chaseFront = true;
    auto front = cameraTransform(store, preview, 102);
    ASSERT_EQ(front.size(), 3u);
    EXPECT_EQ(front[1], (S{S::Rotate, 180, 0, -1, 0}));
    EXPECT_EQ(front[2], (S{S::Translate, 0, 0, -80, 20}));

    set(101, -10); // behind the car seen from the rear: turned round
    preview.chaseFront = false;
    auto behind = cameraTransform(store, preview, 101);
    ASSERT_EQ(behind.size(), 3u);
    EXPECT_EQ(behind[2], (S{S::Translate, 0, 0, -80, 120}));
}

TEST_F(CameraStore, RowCamerasRotateThenTranslateByTheirKeys) {
    const int values[6] = {40, -92, 32, 10, -5, 3}; // camera 1: X, Y, Z, direction, pitch, roll
    for (int k = 0; k < 6; ++k) set(2 + 10 * k, values[k]);
    auto steps = cameraTransform(store, preview, 2);
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[0], (S{S::Rotate, 3, 0, 0, 1}));
    EXPECT_EQ(steps[1], (S{S::Rotate, -5, -1, 0, 0}));
    EXPECT_EQ(steps[2], (S{S::Rotate, 170, 0, -1, 0}));
    EXPECT_EQ(steps[3], (S{S::Translate, 0, 80, -64, 184}));

    // The T-cam stands at the selected team's own Y and Z.
    for (int k : {0, 3, 4, 5}) set(106 + 10 * k, 0);
    set(106, 7);
    preview.tcamY = -62;
    preview.tcamZ = 63;
    auto tcam = cameraTransform(store, preview, 106);
    EXPECT_EQ(tcam.back(), (S{S::Translate, 0, 14, -126, 124}));
}

TEST_F(CameraStore, AKeyThatIsNotANumberRaisesTheConversionError) {
    for (int k = 0; k < 6; ++k) set(3 + 10 * k, 0);
    store.setText("LMDEdit13", "-", false);
    EXPECT_THROW(cameraTransform(store, preview, 3), ConversionError);
}

} // namespace
} // namespace vt
