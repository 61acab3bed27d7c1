#pragma once
// Team and camera selection shared by the preview, the labels and the rules.
#include "veltrano/core/ParameterStore.h"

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
// Holds the preview's car refreshes while a command changes many fields that
// each refresh it (Default All): carRefresh then only selects the team, and
// the end of the hold (finish, or the destructor when the command stopped
// on an error) refreshes the preview once for the team selected last.
class CarRefreshHold {
public:
    explicit CarRefreshHold(Editor& ed);
    ~CarRefreshHold();
    CarRefreshHold(const CarRefreshHold&) = delete;
    CarRefreshHold& operator=(const CarRefreshHold&) = delete;
    void finish();

private:
    Editor& ed_;
    bool open_ = true;
};
// The fourteen camera row labels in highlight order.
extern const char* const kCameraRowLabels[14];

} // namespace vt
