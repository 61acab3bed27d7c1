#pragma once
// Team and camera selection shared by the preview, the labels and the rules.
namespace vt {

class Editor;

// CarRefresh(t): makes team t the selected team of the preview and loads its
// values into PreviewState; shows its images; highlights its labels.
void carRefresh(Editor& ed, int team);
// HighSelCam: reduces the selected camera to its row and highlights its
// label (only while LiveUpdates is on).
void highSelCam(Editor& ed);
// HighSelteam: highlights the selected team's labels.
void highSelTeam(Editor& ed);
// The fourteen camera row labels in highlight order.
extern const char* const kCameraRowLabels[14];

} // namespace vt
