// The per-group rules of carshape display lists: slot kinds, rim materials,
// tread and sidewall textures by the team's brand.
#include "veltrano/preview/ShapeMaterials.h"

#include "veltrano/preview/TextureLoader.h"
#include "veltrano/preview/TextureSet.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

TEST(ShapeMaterials, SlotKinds) {
    EXPECT_EQ(shapeKindOfSlot(8), ShapeKind::Dashboard);
    EXPECT_EQ(shapeKindOfSlot(14), ShapeKind::Wheel);
    EXPECT_EQ(shapeKindOfSlot(15), ShapeKind::Wheel);
    EXPECT_EQ(shapeKindOfSlot(5), ShapeKind::Plain);
    EXPECT_EQ(shapeKindOfSlot(10), ShapeKind::Plain);
}

TEST(ShapeMaterials, RimColourGoesToRimsAndBrakes) {
    struct { const char* name; bool rim; } cases[] = {
        {"wheel_front_Rim", true}, {"wheel_rear_brakes", true}, {"Rim", true},
        {"wheel_front_rim", false}, {"wheel_frntTyre_wall", false}, {"wheel_frnt_tread", false}, {"", false},
    };
    for (auto& c : cases) EXPECT_EQ(isRimMaterial(c.name), c.rim) << c.name;
}

TEST(ShapeMaterials, WheelTexturesByTreadNameAndSidewallBrand) {
    TextureSet set;
    set.brandTextures[0] = 10; // Bridgestone
    set.brandTextures[1] = 11; // Michelin
    set.brandTextures[2] = 12; // McLaren
    set.treadTexture = 20;
    struct { const char* texture; const char* material; int brand; unsigned expected; } cases[] = {
        {"wheel_rim.tga", "wheel_front_Rim", 1, 10},                   // everything else: Bridgestone
        {"michelin_tread_0_right_0.tga", "wheel_frnt_tread", 1, 20},   // the tread
        {"MICHELIN_TREAD_0_RIGHT_0.tga", "wheel_frnt_tread", 1, 10},   // exact letter case only
        {"tyre_sidewall.tga", "wheel_frntTyre_wall", 1, 11},           // sidewall: the team's brand
        {"tyre_sidewall.tga", "wheel_frntTyre_wall", 0, 10},
        {"tyre_sidewall.tga", "wheel_frntTyre_wall", 2, 12},
        {"tyre_sidewall.tga", "wheel_frntTyre_wall", 7, 10},           // no such brand: the first
        {"michelin_tread_0_right_0.tga", "wheel_rearTyre", 1, 11},     // the sidewall rule comes last
        {"x.tga", "Tyre", 1, 10},                                      // "Tyre" elsewhere in the name
    };
    for (auto& c : cases) EXPECT_EQ(wheelGroupTexture(set, c.texture, c.material, c.brand), c.expected) << c.texture << " " << c.material;
}

TEST(ShapeMaterials, TextureFileNames) {
    EXPECT_EQ(tgaFileName("ferrari_body.tex"), "ferrari_body.tga");
    EXPECT_EQ(tgaFileName("ferrari_body.tga"), "ferrari_body.tga");
    EXPECT_EQ(tgaFileName("abc.bmp"), "abc.tga");
}

} // namespace
} // namespace vt
