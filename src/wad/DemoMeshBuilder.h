#pragma once
// Builds the demo archive's objects from simple solids: boxes with freely
// placed corners (tapered noses, wings, pods), cylinders, rings and spheres,
// each with flat normals and planar texture coordinates, grouped by material.
#include "veltrano/wad/CarshapeMesh.h"

#include <array>
#include <string>

namespace vt::demo {

using Vec3 = std::array<float, 3>;

class MeshBuilder {
public:
    MeshBuilder(CarshapeMesh& object, std::int32_t vertexFormat);
    // Starts a new group drawn with the named material and texture (added to
    // the object's lists when new).
    void group(const std::string& material, const std::string& texture);
    // A solid given by its eight corners (bit 0: +x, bit 1: +y, bit 2: +z),
    // each face split into n x n quads.
    void box(const std::array<Vec3, 8>& corners, int n);
    // An axis-aligned box, optionally narrowed at the top (topScale of the
    // x extent) and at its front end (frontScale of x and y extents).
    void block(Vec3 min, Vec3 max, int n, float topScale = 1, float frontScale = 1, float frontDrop = 0);
    // A cylinder along x from x0 to x1 (tread only).
    void tread(float x0, float x1, float radius, int segments);
    // A flat ring facing along x at x (inner radius 0 gives a disc).
    void ring(float x, float inner, float outer, int segments, bool facingPlusX);
    // A sphere (cut below ratio of its height: 1 = whole sphere).
    void sphere(Vec3 centre, float radius, int slices, int stacks, float keep = 1);
    void finish(); // closes the open group and adds the mesh to the object

private:
    void quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, Vec3 outward);
    std::int32_t indexOf(std::vector<std::string>& names, const std::string& name);
    CarshapeMesh& object_;
    CarshapeMeshPart part_;
    CarshapeGroup current_;
    bool open_ = false;
};

} // namespace vt::demo
