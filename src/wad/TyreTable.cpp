/*
 * Carries the four wheel points between three forms: a TyreTable, the collision-mesh bytes (three
 * floats x, y, z at each of kTyrePointOffsets) and twelve LMDTP keys in the parameter store. The
 * mesh form is read with readTyreTable and written either whole with writeTyreTable or one point
 * at a time through tyrePointBytes. The key form goes through tyreTableToKeys and
 * tyreTableFromKeys, whose key mappings are exact inverses of each other.
 */
#include "veltrano/wad/TyreTable.h"

#include "veltrano/core/Defaults2001.h"
#include "veltrano/core/FieldCodec.h"
#include "veltrano/core/ParameterStore.h"
#include "veltrano/core/StoreKeys.h"

namespace vt {

TyreTable defaultTyreTable() {
    TyreTable t;
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& p = defaults2001::kTyrePoints[i];
        t.points[i] = WheelPoint{p.x, p.y, p.z};
    }
    return t;
}

TyreTable readTyreTable(std::span<const std::uint8_t> mesh, const std::string& source) {
    ByteReader r(mesh, source);
    TyreTable t;
    for (std::size_t i = 0; i < 4; ++i) {
        r.seek(kTyrePointOffsets[i]);
        t.points[i].x = r.f32();
        t.points[i].y = r.f32();
        t.points[i].z = r.f32();
    }
    return t;
}

Bytes tyrePointBytes(const WheelPoint& p) {
    ByteWriter w;
    w.f32(p.x);
    w.f32(p.y);
    w.f32(p.z);
    return std::move(w.data());
}

void writeTyreTable(const TyreTable& table, Bytes& mesh) {
    for (std::size_t i = 0; i < 4; ++i) {
        putF32(mesh, kTyrePointOffsets[i], table.points[i].x);
        putF32(mesh, kTyrePointOffsets[i] + 4, table.points[i].y);
        putF32(mesh, kTyrePointOffsets[i] + 8, table.points[i].z);
    }
}

void tyreTableToKeys(const TyreTable& table, ParameterStore& store) {
    for (int i = 0; i < 4; ++i) {
        const WheelPoint& p = table.points[static_cast<std::size_t>(i)];
        // Point i owns keys 3i+1 to 3i+3 in x, z, y order, unlike the mesh's x, y, z: point 2
        // gives LMDTP7 = x, LMDTP8 = z, LMDTP9 = y.
        int n = 3 * i + 1;
        showFileFloat(store, key("LMDTP", n), p.x);
        showFileFloat(store, key("LMDTP", n + 1), p.z);
        showFileFloat(store, key("LMDTP", n + 2), p.y);
    }
}

TyreTable tyreTableFromKeys(const ParameterStore& store) {
    TyreTable t;
    for (int i = 0; i < 4; ++i) {
        WheelPoint& p = t.points[static_cast<std::size_t>(i)];
        int n = 3 * i + 1;
        p.x = fileFloat(store, key("LMDTP", n));
        p.z = fileFloat(store, key("LMDTP", n + 1));
        p.y = fileFloat(store, key("LMDTP", n + 2));
    }
    return t;
}

} // namespace vt
