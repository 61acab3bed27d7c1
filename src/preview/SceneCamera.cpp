/*
 * Turns a camera number into a perspective and a parameter row. From that row's values in the
 * store, it builds the ordered rotations and translation that place the camera.
 */
#include "veltrano/preview/SceneCamera.h"

#include "veltrano/core/CameraKeys.h"
#include "veltrano/core/ParameterStore.h"
#include "veltrano/core/PreviewState.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace vt {

// Only the listed numbers change the field of view and near plane; every other number keeps the
// Perspective defaults.
Perspective framePerspective(int n) {
    Perspective p;
    switch (n) {
    case 105: case 115: case 125: case 135: case 145: case 155:
        p.fovY = 58;
        p.zNear = 80;
        break;
    case 106: case 136: case 146: case 156:
        p.fovY = 64;
        p.zNear = 80;
        break;
    default:
        break;
    }
    return p;
}

int frameCameraRow(int n) {
    const int c = cameraRowBase(n);
    // Numbers 61 to 100 whose row base is 0 are drawn with row 10.
    return c == 0 && n > 60 && n <= 100 ? 10 : c;
}

// For D=0 and E=0 it gives atan2(70, 0) = 90 degrees. For D=35 and E=70: a=140, b=70, numerator
// 140-(30-70)=180, so atan2(180, 70) is about 68.7 degrees.
double chaseAngle(int D, int E) {
    const double a = std::abs(2.0 * E), b = std::abs(2.0 * D);
    // The numerator is 6a/7 - b/7 + 70, never 0 when b is 0, so atan2 gives
    // the limit of 90 degrees there instead of dividing by zero.
    const double numerator = a - ((a + b) / 7.0 - 70.0);
    return std::atan2(numerator, b) * 180.0 / std::numbers::pi;
}

std::vector<TransformStep> cameraTransform(const ParameterStore& store, const PreviewState& preview, int c) {
    using S = TransformStep;
    std::vector<S> steps;
    if (c == 101 || c == 102) {
        const int D = camValue(store, 101), E = camValue(store, 102);
        steps.push_back({S::Rotate, static_cast<float>(-chaseAngle(D, E)), -1, 0, 0});
        // Turns the camera 180 degrees when the chase side and the sign of D disagree.
        if ((!preview.chaseFront && D < 0) || (preview.chaseFront && D > 0)) steps.push_back({S::Rotate, 180, 0, -1, 0});
        if (preview.chaseFront)
            steps.push_back({S::Translate, 0, 0, -2.0f * E, 2.0f * D});
        else
            steps.push_back({S::Translate, 0, 0, -2.0f * E, 100.0f - 2.0f * D});
        return steps;
    }
    // Rows c+50, c+40 and c+30 give the angles; c, c+20 and c+10 give the offsets, doubled. For
    // c=110 that reads 160, 150, 140, then 110, 130, 120.
    steps.push_back({S::Rotate, static_cast<float>(camValue(store, c + 50)), 0, 0, 1});
    steps.push_back({S::Rotate, static_cast<float>(camValue(store, c + 40)), -1, 0, 0});
    steps.push_back({S::Rotate, static_cast<float>(180 - camValue(store, c + 30)), 0, -1, 0});
    // Row 106 takes its two offsets from the preview state instead of the store.
    if (c == 106)
        steps.push_back({S::Translate, 0, 2.0f * camValue(store, 106), -2.0f * preview.tcamZ, -2.0f * preview.tcamY});
    else
        steps.push_back({S::Translate, 0, 2.0f * camValue(store, c), -2.0f * camValue(store, c + 20),
                         -2.0f * camValue(store, c + 10)});
    return steps;
}

} // namespace vt
