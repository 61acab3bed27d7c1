#pragma once
// Choosing the camera the preview looks through and moving it in the view:
// the quick-camera bar and the left, right and middle drags on the viewport.
// A drag writes the selected camera row's own keys (through SetCamValue), so
// the store's rules repaint the preview and Apply All writes what was seen.
// Values are always computed from the drag's start values and the total
// pointer travel. A camera key that is not an integer stops the step with
// ConversionError.
#include <string>

namespace vt {

class Editor;

// The drag state kept between mouse events (in ed.ext<ViewDrag>()).
struct ViewDrag {
    enum Button { Left, Right, Middle };
    bool dragging = false;
    int startX = 0, startY = 0; // pointer, screen coordinates
    double angleFactor = 1;     // degrees per pixel: 400 / viewport width
    Button button = Left;
    int row = 105;
    int camX = 0, camY = 0, camZ = 0, camDirection = 0, camPitch = 0;
};

// The captions of the quick-camera buttons 0..14.
inline constexpr const char* kQuickCameraCaptions[15] = {"C", "T", "1", "2", "3", "4", "5", "6",
                                                          "7", "8", "9", "10", "R", "F", "V"};
// The button of a caption ("c" for "C" too); -1 for others.
int quickCameraButtonOfCaption(const std::string& caption);

// The camera number and chase side of quick button 0..14 ("C", "T", "1" ..
// "10", "R", "F", "V"); false for other indices.
bool quickCameraOfButton(int index, int& camera, int& chaseFront /* -1 unchanged, 0 rear, 1 front */);

// LMDButtonPanel1ButtonClick: selects the button's camera, highlights the
// button and the camera's row, repaints.
void lmdButtonPanel1ButtonClick(Editor& ed, int index);
// downgl / Movegl / upgl: mouse-down, move and up on the viewport. The
// pointer position comes from the platform (screen coordinates); the angle
// factor from the viewport width in WindowState.
void downgl(Editor& ed, ViewDrag::Button button);
void movegl(Editor& ed);
void upgl(Editor& ed);

// Binds the commands "LMDButtonPanel1ButtonClick" (sender: the button index),
// "downgl" (sender "Left", "Right" or "Middle"), "Movegl" and "upgl".
void registerViewNavigation(Editor& ed);

} // namespace vt
