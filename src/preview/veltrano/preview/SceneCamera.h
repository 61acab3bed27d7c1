#pragma once
// Where the preview looks from: the perspective and the camera transform of a
// frame, as plain values so that they are tested without GL. The frame
// applies the steps in order with glRotatef / glTranslatef.
#include <vector>

namespace vt {

class ParameterStore;
struct PreviewState;

struct Perspective {
    double fovY = 35, aspect = 4.0 / 3.0, zNear = 30, zFar = 40000;
    bool operator==(const Perspective&) const = default;
};

// The perspective for the selected camera number n, before the row rule:
// cockpit numbers 58 degrees from 80, T-cam numbers 64 degrees from 80,
// every other number 35 degrees from 30; always 4:3 out to 40000.
Perspective framePerspective(int n);

// The row whose keys the frame reads for the selected number n: the camera
// row rule, except that the detail-level keys of camera 9 above 60 (70, 80,
// 90, 100), which the rule leaves without a row, belong to camera 9's row.
int frameCameraRow(int n);

struct TransformStep {
    enum Kind { Rotate, Translate } kind = Rotate;
    float angle = 0; // degrees, for Rotate
    float x = 0, y = 0, z = 0; // the axis or the offset
    bool operator==(const TransformStep&) const = default;
};

// The chase camera's tilt in degrees from the chase keys D (LMDEdit101) and
// E (LMDEdit102): the angle whose tangent is (a - ((a + b) / 7 - 70)) / b
// with a = |2E|, b = |2D|; 90 degrees when D is 0.
double chaseAngle(int D, int E);

// The camera transform for camera row c (already reduced). Reads the row's
// keys through CamValue, so a key whose text is not an integer raises
// ConversionError.
std::vector<TransformStep> cameraTransform(const ParameterStore& store, const PreviewState& preview, int c);

} // namespace vt
