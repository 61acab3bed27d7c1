#pragma once
// What the preview's frame reads besides the store.
#include <array>
#include <cstdint>
#include <string>

namespace vt {

struct PreviewState {
    unsigned listBase = 0;
    bool chaseFront = false;
    bool cockpitView = false, lastCockpitView = false;
    bool wheelsDirty = true, dashDirty = true, bodyDirty = true;
    std::string carshapeName;
    std::string loadedCarshapeItem; // the lmdSlot item the body was last loaded for
    bool loadedCarshapeItemValid = false;
    std::int16_t tcamY = 0, tcamZ = 0;
    float helmetY = 0, helmetZ = 0;
    float wheelBoardY = 0, wheelBoardZ = 0;
    std::array<float, 4> rimColour{0, 0, 0, 1}, armColour{0, 0, 0, 1};
    bool operator==(const PreviewState&) const = default;
};

} // namespace vt
