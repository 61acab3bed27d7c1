/*
 * Implements MeshBuilder. Every solid is broken into quads, and each quad becomes four vertices
 * sharing one flat normal, plus two triangles in the current part. group closes the previous group
 * and opens one that starts at the part's current face count. Material and texture names are
 * deduplicated into the object's shared lists, so groups in different parts can share an index.
 * finish pushes the open group, appends the part to the object and resets the part. group must be
 * called before solids are added.
 */
#include "DemoMeshBuilder.h"

#include <cmath>

namespace vt::demo {

namespace {
Vec3 sub(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec3 add(const Vec3& a, const Vec3& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
Vec3 scale(const Vec3& a, float s) { return {a[0] * s, a[1] * s, a[2] * s}; }
Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
float dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec3 normalise(const Vec3& a) {
    float l = std::sqrt(dot(a, a));
    // A zero-length vector, as from a degenerate quad, gets the up direction instead of a division
    // by zero.
    return l > 0 ? scale(a, 1 / l) : Vec3{0, 1, 0};
}
Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return add(a, scale(sub(b, a), t)); }
constexpr float kPi = 3.14159265358979f;
} // namespace

MeshBuilder::MeshBuilder(CarshapeMesh& object, std::int32_t vertexFormat) : object_(object) {
    part_.vertexFormat = vertexFormat;
}

// Exact, case-sensitive linear search. It returns the existing index or appends the name and
// returns the new last index.
std::int32_t MeshBuilder::indexOf(std::vector<std::string>& names, const std::string& name) {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<std::int32_t>(i);
    names.push_back(name);
    return static_cast<std::int32_t>(names.size() - 1);
}

void MeshBuilder::group(const std::string& material, const std::string& texture) {
    // On the first call open_ is false, so no empty group is pushed.
    if (open_) part_.groups.push_back(current_);
    // The new group starts at the current face count, with zero faces and the material and texture
    // indices.
    current_ = CarshapeGroup{static_cast<std::int32_t>(part_.faces.size()), 0, indexOf(object_.materialNames, material),
                             indexOf(object_.textureNames, texture)};
    open_ = true;
}

void MeshBuilder::quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, Vec3 outward) {
    // The normal is the cross product of edges ab and ad; a = (0,0,0), b = (1,0,0), d = (0,1,0)
    // gives (0,0,1). It is flipped when it points against outward, so corner order never decides
    // the normal's sign.
    Vec3 n = normalise(cross(sub(b, a), sub(d, a)));
    if (dot(n, outward) < 0) n = scale(n, -1);
    // Planar texture coordinates from the two coordinates the normal is not
    // dominated by.
    auto uv = [&](const Vec3& p) -> std::array<float, 2> {
        float ax = std::fabs(n[0]), ay = std::fabs(n[1]);
        // Faces whose normal is mostly x map (z, y), mostly y map (x, z), otherwise (x, y). The
        // scale of 0.5 and offset of 0.5 take coordinates in -1..1 to 0..1; x = 0.3 gives u =
        // 0.65.
        if (ax >= ay && ax >= std::fabs(n[2])) return {p[2] * 0.5f + 0.5f, 0.5f - p[1]};
        if (ay >= std::fabs(n[2])) return {p[0] * 0.5f + 0.5f, p[2] * 0.5f + 0.5f};
        return {p[0] * 0.5f + 0.5f, 0.5f - p[1]};
    };
    auto base = static_cast<std::int32_t>(part_.vertices.size());
    for (const Vec3* p : {&a, &b, &c, &d}) part_.vertices.push_back(CarshapeVertex{*p, n, uv(*p)});
    // The two triangles (a,b,c) and (a,c,d) share the four vertices.
    part_.faces.push_back({base, base + 1, base + 2});
    part_.faces.push_back({base, base + 2, base + 3});
    // A group's faceCount counts the triangles added since the group opened, two per quad.
    current_.faceCount += 2;
}

void MeshBuilder::box(const std::array<Vec3, 8>& c, int n) {
    Vec3 centre{0, 0, 0};
    // The centre is the average of the eight corners. Each face's outward direction runs from it
    // to the face's middle and only sets the normal's sign.
    for (const Vec3& p : c) centre = add(centre, scale(p, 0.125f));
    // The six faces as corner quads (each in a consistent order round the face).
    static const int faces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    for (const auto& f : faces) {
        const Vec3 &p0 = c[f[0]], &p1 = c[f[1]], &p2 = c[f[2]], &p3 = c[f[3]];
        Vec3 mid = scale(add(add(p0, p1), add(p2, p3)), 0.25f);
        Vec3 outward = sub(mid, centre);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                // s runs along p0→p1 and p3→p2, and t runs between those edges. With n = 2 each
                // face gives 4 quads, so a box gives 24 quads and 48 triangles.
                auto at = [&](int a, int b) {
                    float s = static_cast<float>(a) / n, t = static_cast<float>(b) / n;
                    return lerp(lerp(p0, p1, s), lerp(p3, p2, s), t);
                };
                quad(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1), outward);
            }
    }
}

void MeshBuilder::block(Vec3 lo, Vec3 hi, int n, float topScale, float frontScale, float frontDrop) {
    std::array<Vec3, 8> c;
    float cx = (lo[0] + hi[0]) / 2, hx = (hi[0] - lo[0]) / 2;
    float cy = (lo[1] + hi[1]) / 2, hy = (hi[1] - lo[1]) / 2;
    for (int k = 0; k < 8; ++k) {
        bool px = k & 1, py = k & 2, pz = k & 4;
        // Top corners scale the x half-extent by topScale, and corners at max z scale x and y by
        // frontScale. For the nose (hx 0.12, topScale 0.8, frontScale 0.45), the top front
        // corner's x is 0.12 × 0.36 = 0.0432.
        float sx = (py ? topScale : 1) * (pz ? frontScale : 1);
        float sy = pz ? frontScale : 1;
        float x = cx + (px ? hx : -hx) * sx;
        // frontDrop lowers only the corners at max z.
        float y = cy + (py ? hy : -hy) * sy - (pz ? frontDrop : 0);
        c[static_cast<std::size_t>(k)] = {x, y, pz ? hi[2] : lo[2]};
    }
    box(c, n);
}

void MeshBuilder::tread(float x0, float x1, float r, int segments) {
    for (int s = 0; s < segments; ++s) {
        // Segment s spans angles 2π·s/segments to 2π·(s+1)/segments. Points lie at y = r cos a and
        // z = r sin a, and the outward hint uses the middle angle.
        float a0 = 2 * kPi * s / segments, a1 = 2 * kPi * (s + 1) / segments;
        Vec3 p0{x0, r * std::cos(a0), r * std::sin(a0)}, p1{x1, r * std::cos(a0), r * std::sin(a0)};
        Vec3 p2{x1, r * std::cos(a1), r * std::sin(a1)}, p3{x0, r * std::cos(a1), r * std::sin(a1)};
        float am = (a0 + a1) / 2;
        quad(p0, p1, p2, p3, {0, std::cos(am), std::sin(am)});
    }
}

void MeshBuilder::ring(float x, float inner, float outer, int segments, bool facingPlusX) {
    for (int s = 0; s < segments; ++s) {
        float a0 = 2 * kPi * s / segments, a1 = 2 * kPi * (s + 1) / segments;
        Vec3 p0{x, inner * std::cos(a0), inner * std::sin(a0)}, p1{x, outer * std::cos(a0), outer * std::sin(a0)};
        Vec3 p2{x, outer * std::cos(a1), outer * std::sin(a1)}, p3{x, inner * std::cos(a1), inner * std::sin(a1)};
        quad(p0, p1, p2, p3, {facingPlusX ? 1.0f : -1.0f, 0, 0});
    }
}

void MeshBuilder::sphere(Vec3 c, float r, int slices, int stacks, float keep) {
    // Stacks start at the top (t = 0, y = c + r). The loop keeps round(stacks × keep) of them, at
    // least one. For 10 stacks with keep 0.7 it stops at t = 0.7π, about 0.59 r below the centre.
    int last = std::max(1, static_cast<int>(std::lround(stacks * keep)));
    for (int i = 0; i < last; ++i) {
        float t0 = kPi * i / stacks, t1 = kPi * (i + 1) / stacks;
        for (int j = 0; j < slices; ++j) {
            float p0 = 2 * kPi * j / slices, p1 = 2 * kPi * (j + 1) / slices;
            auto at = [&](float t, float p) {
                return Vec3{c[0] + r * std::sin(t) * std::cos(p), c[1] + r * std::cos(t), c[2] + r * std::sin(t) * std::sin(p)};
            };
            Vec3 out = sub(at((t0 + t1) / 2, (p0 + p1) / 2), c);
            quad(at(t0, p0), at(t1, p0), at(t1, p1), at(t0, p1), out);
        }
    }
}

void MeshBuilder::finish() {
    if (open_) part_.groups.push_back(current_);
    open_ = false;
    // The part is moved into the object and replaced by an empty one. open_ is false, so a second
    // finish without group adds no group.
    object_.meshes.push_back(std::move(part_));
    part_ = CarshapeMeshPart{};
}

} // namespace vt::demo
