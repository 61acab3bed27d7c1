#pragma once
// The demo archive's generated objects and entry contents.
#include "veltrano/core/Bytes.h"
#include "veltrano/wad/CarshapeMesh.h"

#include <string>

namespace vt::demo {

// A team's racing car: monocoque and nose, front and rear wings, sidepods,
// cockpit opening, engine cover, floor; detail 1 (coarse) to 4 (fine).
CarshapeMesh carBody(const std::string& team, int version, int detail);
// The car seen from the driver's seat, the dashboard, the helmet.
CarshapeMesh cockpitBody(int version);
CarshapeMesh dashboard(int version);
CarshapeMesh helmet(int version);
// A wheel with tread, sidewalls ("Tyre" material), rim ("...Rim") and
// brakes ("...brakes").
CarshapeMesh wheel(bool front, int version);
// The collision mesh holding the given wheel points.
Bytes collisionMesh();
// Texture entry contents: deterministic bytes of the given size.
Bytes textureBytes(const std::string& name, std::size_t size);

} // namespace vt::demo
