#include "veltrano/wad/TyreTable.h"

#include "veltrano/core/Defaults2001.h"
#include "veltrano/core/NumberText.h"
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
        int n = 3 * i + 1;
        store.setText(key("LMDTP", n), formatInt(roundToInt(static_cast<long double>(p.x) * 100)));
        store.setText(key("LMDTP", n + 1), formatInt(roundToInt(static_cast<long double>(p.z) * 100)));
        store.setText(key("LMDTP", n + 2), formatInt(roundToInt(static_cast<long double>(p.y) * 100)));
    }
}

TyreTable tyreTableFromKeys(const ParameterStore& store) {
    TyreTable t;
    for (int i = 0; i < 4; ++i) {
        WheelPoint& p = t.points[static_cast<std::size_t>(i)];
        int n = 3 * i + 1;
        p.x = static_cast<float>(store.floatValue(key("LMDTP", n)) / 100);
        p.z = static_cast<float>(store.floatValue(key("LMDTP", n + 1)) / 100);
        p.y = static_cast<float>(store.floatValue(key("LMDTP", n + 2)) / 100);
    }
    return t;
}

} // namespace vt
