#pragma once
// How the numeric fields of the main window are edited and how each edit
// reaches the preview: the key filter, camera and team selection from fields
// and labels, value dragging with the mouse, the live conversion of cockpit,
// wheel and team position fields, the tyre-brand and gear up-downs and the
// chase side switch. All of it works on the store and the editor state, so
// the window only forwards its events here.
//
// Commands (sender = the key of the control that fired):
//   Change, change2, ChangeSW, ChangeTP, LMDChangeHelmet  (text change / click)
//   Panel25Click (camera row labels), Panel115Click (team labels), SwitchClick
//   Clicdown, Move, Clicup            (mouse on camera and Details fields)
//   ClicdownTP, MoveTP, ClicupTP      (mouse on wheel, T-cam, helmet, external-wheel fields)
//   ClicdownSW, MoveSW, ClicupSW      (mouse on cockpit fields)
//   ChangeType, UpDown12Click         (up-down clicks, after the window set the new position)
// The mouse handlers read the pointer in screen pixels from
// UserDialogs::pointerPosition(). A field whose text is not a number makes
// its handler raise ConversionError, which the command boundary reports.
#include "veltrano/core/Platform.h"

#include <string>

namespace vt {

class Editor;

// State of a mouse drag on a field, kept between the mouse events.
struct FieldDragState {
    bool fieldDragActive = false;
    Point dragOrigin;
    std::string dragField;        // position field being dragged
    long double dragStartValue = 0;
    int camStart[2] = {0, 0};     // camera field and, for a "Dir." field, its row's "Pitch"
};

// The key filter of the number fields (which fields: NumberFields.h): true
// when the typed character may enter the field (backspace or one of
// "-1234567890."); otherwise beeps and returns false.
bool fieldKey(Editor& ed, char c);
// The same filter over pasted or dropped text: the characters that may
// enter the field, in order; beeps when any was left out.
std::string fieldText(Editor& ed, const std::string& text);

// True for the camera fields of the Cameras page (every LMDEdit field shown
// there except LMDEdit103) by their number.
bool isCameraPageField(int n);
// True for the per-camera detail fields of the hidden Details page.
bool isCameraDetailField(int n);
// The quick-camera button of a camera row ("C" for the cockpit, "R"/"F" for
// the chase camera by side, ...).
int quickCamButtonOfRow(int row, bool chaseFront);
// The team a team label belongs to (Panel46.., Panel150.., Panel115..,
// Panel88.., Panel72..); -1 for any other key.
int teamOfLabel(const std::string& key);

// Binds the change rules and commands above.
void registerFieldEditing(Editor& ed);

} // namespace vt
