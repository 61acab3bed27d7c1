#pragma once
// The "Default" buttons and "Default All (but images)": every group back to
// the built-in 2001-season values (Defaults2001.h), with the preview, the
// derived tables, the selectors and the red marks following. Each function is
// one button; errors of the change rules they trigger propagate.
namespace vt {

class Editor;

void defaultCams(Editor& ed);    // cameras and chase camera; status line, redraw
void defaultTcam(Editor& ed);    // T-cam Y/Z of every team; T-cam and team 0 selected
void defaultHelmet(Editor& ed);  // helmet Y/Z of every team; team 0 selected
void defaultExtSW(Editor& ed);   // external steering wheel Y/Z; team 0 selected
void defaultCockpit(Editor& ed); // steering wheel and dashboard, texts and floats
void defaultRims(Editor& ed);    // car-1 rim colours; team 0 selected
void defaultArms(Editor& ed);    // car-1 arm colours; team 0 selected
void defaultTeamNames(Editor& ed);
void defaultTeamData(Editor& ed);   // powers, failure, gears
void defaultDriverNames(Editor& ed);
void defaultDriverData(Editor& ed); // numbers, abilities, variations
// DefaultTeam: each slot's default carshape from the slot's list (a missing
// one replaced by item 10, reported once), the cockpit camera, team 0 and the
// "2001 Order" season.
void defaultCarshapes(Editor& ed);
// Default All: every group above in its order, the tyre positions and the
// tyre brands through their owners' commands; the images and their pending
// swaps are left as they are.
void defaultAll(Editor& ed);

// Binds the commands DefaultCams, DefaultTcam, DefaultHelmet, DefaultExtSW,
// DefaultCockpit, DefaultRimButton, DefaultArmButton, DefaultTName,
// DefaultTData, DefaultDName, DefaultDData, DefaultTeam, DefaultAll and
// DefaultAll1Click.
void registerDefaults(Editor& ed);

// Internal step of defaultAll and defaultTcam: writes the T-cam defaults only.
void resetTcamPositions(Editor& ed);

} // namespace vt
