#pragma once
// Compiles a decoded carshape into one display list of the scene with the
// material rules of its slot (dashboard, wheel or plain). GL context current.
#include <array>
#include <vector>

namespace vt {

struct CarshapeMesh;
struct TextureSet;
class TextureLoader;

struct ShapeLook {
    bool cockpitView = false;           // body and dashboard sit at the cockpit place
    std::array<float, 4> rimColour{0, 0, 0, 1};
    std::array<float, 4> armColour{0, 0, 0, 1};
    int brandPosition = 0;              // the selected team's tyre brand
};

// Replaces list `list` (= listBase + slot) with the mesh. Loads the shape's
// textures first and returns their names so that the caller can release
// them when the slot is compiled again.
std::vector<unsigned> compileShape(const CarshapeMesh& mesh, unsigned list, unsigned slot, const ShapeLook& look,
                                   const TextureSet& fixed, TextureLoader& loader);

} // namespace vt
