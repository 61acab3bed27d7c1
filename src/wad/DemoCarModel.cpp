/*
 * Generates the demo archive's objects as meshes built through MeshBuilder: a team car body, a
 * cockpit, a dashboard, a helmet and wheels. It also produces the collision-mesh bytes and filler
 * texture bytes. Each mesh function creates a CarshapeMesh and opens a MeshBuilder per mesh part
 * with a vertex format. It switches group for each material, then calls finish so the part is
 * appended to the mesh. The texture names the builder collects are what the archive writer uses to
 * decide which texture entries to add. All shapes and bytes are repeatable, seeded from the team
 * or entry name.
 */
#include "DemoCarModel.h"

#include "DemoMeshBuilder.h"
#include "veltrano/core/Defaults2001.h"
#include "veltrano/wad/TyreTable.h"

namespace vt::demo {

namespace {
// Ground at y = -0.55 (the preview's track), wheel centres at y = -0.23.
constexpr float kFloor = -0.50f;
} // namespace

CarshapeMesh carBody(const std::string& team, int version, int detail) {
    CarshapeMesh m;
    m.version = version;
    // The name's lod number is 4 - detail, so detail 3 names lod_0 and detail 1 names lod_3.
    m.objectName = "car_" + team + "_car1_lod_" + std::to_string(4 - detail);
    // n is the subdivision count. Large surfaces use n + 1 so they stay finer than small parts.
    const int n = detail;
    // Each team's car differs a little: nose, sidepods, airbox, rear wing.
    std::uint32_t h = 2166136261u;
    // Hashes the team name byte by byte (xor, then multiply), so each team gets its own seed and
    // the same team always gets the same one.
    for (char c : team) h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
    // Each call advances h by a linear congruential step and maps bits 8..23 into [lo, hi]. For
    // example, 0x8000 gives almost exactly the midpoint. Each draw depends on all earlier draws.
    auto vary = [&h](float lo, float hi) {
        h = h * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>((h >> 8) & 0xFFFF) / 65535.0f;
    };
    // The five draws must stay in this order; reordering them would change every team's shape.
    const float noseDrop = vary(0.02f, 0.10f), podFront = vary(0.40f, 0.65f), airbox = vary(0.36f, 0.46f);
    const float wingTop = vary(0.38f, 0.48f), podWidth = vary(0.62f, 0.70f);
    const std::string body = team + "_body.tga", side = team + "_sidepod.tga", wing = team + "_wings.tga";
    {
        // Chassis: nose, monocoque, engine cover, sidepods.
        MeshBuilder b(m, 23);
        b.group(team + "_body_mat", body);
        // topScale 0.8 narrows the nose's top, and frontScale 0.45 shrinks its +z end. noseDrop
        // then lowers that end by 0.02 to 0.10.
        b.block({-0.12f, -0.36f, 1.00f}, {0.12f, -0.14f, 2.30f}, n + 1, 0.8f, 0.45f, noseDrop); // nose
        b.block({-0.30f, kFloor + 0.06f, -0.30f}, {0.30f, 0.05f, 1.00f}, n + 1, 0.75f, 0.55f, -0.02f); // monocoque
        b.group(team + "_cover_mat", body);
        b.block({-0.26f, kFloor + 0.06f, -1.70f}, {0.26f, 0.20f, -0.30f}, n + 1, 0.45f, 1.0f); // engine cover
        b.block({-0.11f, 0.20f, -0.85f}, {0.11f, airbox, -0.35f}, n, 0.7f, 1.1f, 0.0f);          // airbox
        b.group(team + "_sidepod_mat", side);
        for (float s : {-1.0f, 1.0f}) {
            // For s = -1 the pod spans -podWidth..-0.30; for s = 1 it spans 0.30..podWidth. The
            // pods mirror each other against the monocoque's ±0.30 sides.
            float x0 = s < 0 ? -podWidth : 0.30f, x1 = s < 0 ? -0.30f : podWidth;
            b.block({x0, kFloor + 0.04f, -1.05f}, {x1, -0.06f, podFront}, n, 0.85f, 0.85f, 0.05f);
        }
        b.finish();
    }
    {
        // Wings and floor.
        MeshBuilder b(m, 39);
        b.group(team + "_wing_mat", wing);
        b.block({-0.85f, -0.46f, 2.00f}, {0.85f, -0.42f, 2.32f}, n + 1);       // front wing
        b.block({-0.80f, -0.40f, 2.02f}, {0.80f, -0.37f, 2.18f}, n);           // front flap
        b.block({-0.50f, wingTop - 0.06f, -2.28f}, {0.50f, wingTop, -1.98f}, n + 1); // rear wing, upper
        b.block({-0.50f, 0.24f, -2.22f}, {0.50f, 0.28f, -2.02f}, n);           // rear wing, lower
        b.group("carbon_mat", "carbon_fibre.tga");
        for (float s : {-1.0f, 1.0f}) {
            // The endplates are centred at x = ±0.87 and ±0.51 and are 0.03 wide. They sit just
            // past the wings' ±0.85 and ±0.50 ends.
            b.block({s * 0.87f - 0.015f, -0.50f, 1.98f}, {s * 0.87f + 0.015f, -0.30f, 2.34f}, n); // front endplates
            b.block({s * 0.51f - 0.015f, -0.10f, -2.30f}, {s * 0.51f + 0.015f, wingTop + 0.04f, -1.95f}, n); // rear endplates
        }
        b.block({-0.70f, kFloor, -1.80f}, {0.70f, kFloor + 0.04f, 1.00f}, n + 1); // floor
        b.block({-0.05f, -0.10f, -2.10f}, {0.05f, 0.26f, -1.70f}, n);              // wing pillar
        b.finish();
    }
    {
        // Cockpit opening (a rim round an open seat), roll hoop and mirrors.
        MeshBuilder b(m, 55);
        b.group(team + "_cockpit_mat", "cockpit_rim.tga");
        b.block({-0.26f, 0.05f, 0.70f}, {0.26f, 0.13f, 0.80f}, n);   // front of the opening
        b.block({-0.26f, 0.05f, -0.35f}, {0.26f, 0.22f, -0.25f}, n); // behind the driver
        for (float s : {-1.0f, 1.0f}) b.block({s * 0.24f - 0.03f, 0.05f, -0.25f}, {s * 0.24f + 0.03f, 0.14f, 0.70f}, n);
        b.group("driver_seat_mat", "seat.tga");
        b.block({-0.20f, -0.20f, -0.25f}, {0.20f, -0.16f, 0.70f}, n); // seat floor, seen through the opening
        b.group(team + "_mirror_mat", body);
        // The mirrors use one subdivision whatever the detail.
        for (float s : {-1.0f, 1.0f}) b.block({s * 0.36f - 0.06f, 0.16f, 0.80f}, {s * 0.36f + 0.06f, 0.21f, 0.86f}, 1);
        b.finish();
    }
    return m;
}

// A fixed-detail subset of the car's front: nose, short monocoque, cockpit rim and front wing. Its
// material names carry no team prefix.
CarshapeMesh cockpitBody(int version) {
    CarshapeMesh m;
    m.version = version;
    m.objectName = "car_cockpit_00";
    MeshBuilder b(m, 23);
    b.group("cockpit_body_mat", "cockpit_body.tga");
    b.block({-0.12f, -0.36f, 1.00f}, {0.12f, -0.14f, 2.30f}, 3, 0.8f, 0.45f, 0.06f);
    b.block({-0.30f, kFloor + 0.06f, 0.80f}, {0.30f, 0.05f, 1.00f}, 3, 0.75f);
    b.group("cockpit_rim_mat", "cockpit_rim.tga");
    b.block({-0.26f, 0.05f, 0.70f}, {0.26f, 0.13f, 0.80f}, 3);
    for (float s : {-1.0f, 1.0f}) b.block({s * 0.24f - 0.03f, 0.05f, -0.25f}, {s * 0.24f + 0.03f, 0.14f, 0.70f}, 3);
    b.group("carbon_mat", "carbon_fibre.tga");
    b.block({-0.85f, -0.46f, 2.00f}, {0.85f, -0.42f, 2.32f}, 2);
    b.finish();
    return m;
}

CarshapeMesh dashboard(int version) {
    CarshapeMesh m;
    m.version = version;
    m.objectName = "cockpit_dash";
    MeshBuilder b(m, 39);
    b.group("dash_panel_mat", "dash_panel.tga");
    b.block({-0.22f, -0.02f, 0.62f}, {0.22f, 0.10f, 0.70f}, 3, 0.8f);
    b.group("dash_display_mat", "dash_display.tga");
    b.block({-0.08f, 0.06f, 0.60f}, {0.08f, 0.09f, 0.62f}, 2);
    b.finish();
    return m;
}

CarshapeMesh helmet(int version) {
    CarshapeMesh m;
    m.version = version;
    m.objectName = "car_helmet_00";
    MeshBuilder b(m, 23);
    b.group("helmet_shell_mat", "helmet_shell.tga");
    // keep 0.7 keeps round(10 × 0.7) = 7 of the 10 stacks, leaving the helmet open underneath.
    b.sphere({0, 0, 0}, 0.14f, 16, 10, 0.7f);
    b.group("helmet_visor_mat", "helmet_visor.tga");
    b.block({-0.10f, -0.02f, 0.11f}, {0.10f, 0.05f, 0.14f}, 2);
    b.finish();
    return m;
}

CarshapeMesh wheel(bool front, int version) {
    CarshapeMesh m;
    m.version = version;
    m.objectName = front ? "car_wheel_front_lod_0" : "car_wheel_rear_lod_0";
    const float r = front ? 0.32f : 0.33f, w = front ? 0.15f : 0.19f;
    const std::string tag = front ? "wheel_frnt" : "wheel_rear"; // ten characters, then the part
    const std::string side = front ? "front" : "rear";
    MeshBuilder b(m, 39);
    b.group(tag + "_tread", "michelin_tread_0_right_0.tga");
    b.tread(-w, w, r, 24);
    b.group(tag + "Tyre_wall", "tyre_sidewall.tga");
    // Sidewalls span from 0.68 r to r on both faces. For the front wheel (r = 0.32) that is 0.2176
    // to 0.32.
    b.ring(w, r * 0.68f, r, 24, true);
    b.ring(-w, r * 0.68f, r, 24, false);
    b.group("wheel_" + side + "_Rim", "wheel_rim.tga");
    // The rim's faces sit 0.02 inside the sidewalls and reach out to where the sidewall begins.
    b.ring(w - 0.02f, 0.04f, r * 0.68f, 24, true);
    b.ring(-w + 0.02f, 0.04f, r * 0.68f, 24, false);
    b.tread(-w + 0.02f, w - 0.02f, r * 0.68f, 24);
    b.group("wheel_" + side + "_brakes", "brake_disc.tga");
    b.ring(0.0f, 0.05f, r * 0.55f, 20, true);
    b.ring(-0.01f, 0.05f, r * 0.55f, 20, false);
    b.finish();
    return m;
}

// Fills 256 bytes with floats where word k holds (k mod 7) × 0.25 - 0.75, cycling -0.75, -0.5,
// ..., 0.75. The first word is then overwritten with the tag. writeTyreTable writes the default
// tyre table into the buffer last.
Bytes collisionMesh() {
    // A small block of points and planes; the wheel points sit at their fixed
    // offsets and the rest describes the car's outline.
    Bytes b(256, 0);
    for (std::size_t at = 0; at + 4 <= b.size(); at += 4) {
        float v = static_cast<float>((at / 4) % 7) * 0.25f - 0.75f;
        putF32(b, at, v);
    }
    putU32(b, 0, 0x54435643); // "CVCT"
    writeTyreTable(defaultTyreTable(), b);
    return b;
}

// Seeds a state from the name's hash, then applies shift-xor steps (13, 17, 5), copying each state
// into the next 4-byte word in machine byte order. The same name and size always give the same
// bytes.
Bytes textureBytes(const std::string& name, std::size_t size) {
    Bytes b(size);
    std::uint32_t x = 2166136261u;
    for (char c : name) x = (x ^ static_cast<std::uint8_t>(c)) * 16777619u;
    std::size_t i = 0;
    for (; i + 4 <= size; i += 4) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        std::memcpy(b.data() + i, &x, 4);
    }
    // Tail bytes take successive bytes of the last state. For size 10, bytes 0..7 come from two
    // words, and bytes 8 and 9 take the low two bytes of x.
    for (; i < size; ++i) b[i] = static_cast<std::uint8_t>(x >> (8 * (i % 4)));
    return b;
}

} // namespace vt::demo
