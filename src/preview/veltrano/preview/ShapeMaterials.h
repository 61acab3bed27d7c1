#pragma once
// The rules that decide how a carshape's groups are drawn in the preview:
// which slots are dashboards, wheels or plain shapes, which wheel groups take
// the rim colour, the tread or the team's tyre-brand sidewall. Pure.
#include <string>

namespace vt {

struct TextureSet;

enum class ShapeKind { Plain, Dashboard, Wheel };

// Slot 8 is the dashboard, 14 and 15 the wheels, every other slot plain.
ShapeKind shapeKindOfSlot(unsigned slot);

// A wheel material that takes the rim colour: its name ends in "Rim" or in
// "kes" (the brakes).
bool isRimMaterial(const std::string& materialName);
// A wheel material of the tyre sidewall: "Tyre" at characters 11 to 14.
bool isSidewallMaterial(const std::string& materialName);
// The texture of a wheel group: the Bridgestone sidewall by default, the
// tread for the tread texture, the selected team's brand for sidewall
// materials (brand positions outside 0..2 fall back to 0).
unsigned wheelGroupTexture(const TextureSet& set, const std::string& textureName, const std::string& materialName,
                           int brandPosition);

} // namespace vt
