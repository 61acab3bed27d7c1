/*
 * Decides how compileShape treats each slot and each wheel material, and picks the wheel group
 * textures from the fixed texture set.
 */
#include "veltrano/preview/ShapeMaterials.h"

#include "veltrano/preview/TextureSet.h"

namespace vt {

ShapeKind shapeKindOfSlot(unsigned slot) {
    if (slot == 8) return ShapeKind::Dashboard;
    if (slot == 14 || slot == 15) return ShapeKind::Wheel;
    return ShapeKind::Plain;
}

bool isRimMaterial(const std::string& m) { return m.ends_with("Rim") || m.ends_with("kes"); }

// Sidewalls are materials with "Tyre" at characters 10 to 13.
bool isSidewallMaterial(const std::string& m) { return m.size() >= 14 && m.compare(10, 4, "Tyre") == 0; }

unsigned wheelGroupTexture(const TextureSet& set, const std::string& textureName, const std::string& materialName,
                           int brandPosition) {
    unsigned texture = set.brandTextures[0];
    if (textureName.find("michelin_tread_0_right_0") != std::string::npos) texture = set.treadTexture;
    // A sidewall overrides the tread match above; a brand position outside 0 to 2 falls back to 0.
    if (isSidewallMaterial(materialName)) texture = set.brandTextures[brandPosition >= 0 && brandPosition <= 2 ? brandPosition : 0];
    return texture;
}

} // namespace vt
