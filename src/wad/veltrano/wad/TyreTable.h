#pragma once
// The four wheel points kept in the car's collision mesh (the first archive
// entry whose stored name ends in ".ct"), shown in LMDTP1 .. LMDTP12.
#include "veltrano/core/Bytes.h"

#include <array>
#include <cstdint>
#include <span>

namespace vt {

class ParameterStore;

struct WheelPoint {
    float x = 0, y = 0, z = 0;
    bool operator==(const WheelPoint&) const = default;
};

// P0, P1 front (positive z), P2, P3 rear; P0 and P2 on the positive x side.
struct TyreTable {
    std::array<WheelPoint, 4> points{};
    bool operator==(const TyreTable&) const = default;
};

// Offsets of P0 .. P3 inside the collision mesh's data.
inline constexpr std::array<std::uint32_t, 4> kTyrePointOffsets = {84, 108, 168, 192};
inline constexpr std::size_t kTyrePointSize = 12;
// The collision mesh must be at least this long to hold the four points.
inline constexpr std::size_t kCollisionMeshMinSize = 204;

// The built-in positions.
TyreTable defaultTyreTable();
// Reads the points from collision-mesh bytes (FormatError when too short).
TyreTable readTyreTable(std::span<const std::uint8_t> collisionMesh, const std::string& source);
// Writes the points into collision-mesh bytes in place.
void writeTyreTable(const TyreTable& table, Bytes& collisionMesh);
// The 12 bytes of point i.
Bytes tyrePointBytes(const WheelPoint& p);

// Store keys: LMDTP(3i+1) = 100x, LMDTP(3i+2) = 100z, LMDTP(3i+3) = 100y,
// through the keys' field codec (rounded halves to even). Setting runs the
// keys' rules.
void tyreTableToKeys(const TyreTable& table, ParameterStore& store);
// The table from the twelve keys (divided by 100). A key whose text is not a
// number or beyond the field's range raises ConversionError naming the field.
TyreTable tyreTableFromKeys(const ParameterStore& store);

} // namespace vt
