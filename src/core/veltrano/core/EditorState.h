#pragma once
// Selection, flags and image tables that several parts of the editor consult.
#include <string>
#include <utility>
#include <vector>

namespace vt {

struct CameraSelection {
    std::string key = "LMDEdit105"; // the field that selected it
    int number = 105;
    bool operator==(const CameraSelection&) const = default;
};

struct EditorState {
    int SelectedTeam = 0;
    CameraSelection SelectedCamera;
    int LiveUpdates = 0; // on while above 0
    bool SaveSelectAll = false;
    bool ShowMissingTextures = true;
    std::vector<std::string> TeamLabels;
    std::vector<std::string> ImageNames; // 33 image numbers as text
    std::vector<std::pair<int, int>> ImageSwapQueue;
    bool missingCarshape = false; // a carshape of the executable was not found in the archive
    int quickCamButton = 0;       // highlighted quick-camera button (0 = "C")

    bool live() const { return LiveUpdates > 0; }
    bool operator==(const EditorState&) const = default;
};

} // namespace vt
