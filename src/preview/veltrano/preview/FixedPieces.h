#pragma once
// The scene pieces the editor defines itself: the stretch of track with its
// start gantry, the two steering-wheel boards and the shadow (compiled into
// display lists once per set-up), and the wheels, arms and gloves (drawn in
// every frame because they follow edited values). GL context current.
#include "veltrano/preview/TextureSet.h"

#include <array>

namespace vt {

// The four wheel points in game units (P0, P1 front, P2, P3 rear).
struct TyrePoint { float x = 0, y = 0, z = 0; };
using TyrePoints = std::array<TyrePoint, 4>;

// Display-list slots (offsets from PreviewState.listBase).
namespace slot {
constexpr unsigned Landscape = 3, WheelBoard = 4, Helmet = 5, CockpitWheelBoard = 7, Dashboard = 8, Body = 10,
                   Shadow = 12, RearWheel = 14, FrontWheel = 15;
constexpr unsigned Reserved = 20;
} // namespace slot

void buildLandscape(unsigned listBase);
void buildWheelBoard(unsigned listBase, const TextureSet& textures);
void buildCockpitWheelBoard(unsigned listBase, const TextureSet& textures);
void buildShadow(unsigned listBase, const TextureSet& textures);

// The four wheels at the tyre points (scene position (-200x, 200y, 200z)),
// the left-hand ones turned round and tilted.
void drawWheels(unsigned listBase, const TyrePoints& points);
// Arms from the cockpit to the external steering wheel at scene height
// 200 * wheelBoardY and depth 200 * wheelBoardZ, and the gloves on it.
void drawArms(const TextureSet& textures, float wheelBoardY, float wheelBoardZ, const std::array<float, 4>& armColour);

} // namespace vt
