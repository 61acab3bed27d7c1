#pragma once
// The fixed preview textures loaded from the CamTextures folder at each
// set-up of the viewport; every field is a GL texture name, 0 when not loaded.

namespace vt {

struct TextureSet {
    unsigned shadowTexture = 0;
    unsigned armTexture = 0;
    unsigned gloveTexture = 0;
    unsigned steeringWheelTexture = 0;
    unsigned cockpitDamageTexture = 0;
    unsigned brandTextures[3] = {0, 0, 0}; // 0 Bridgestone, 1 Michelin, 2 McLaren
    unsigned treadTexture = 0;
    unsigned dashTexture = 0;
};

} // namespace vt
