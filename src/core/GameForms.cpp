#include "veltrano/core/GameForms.h"

#include "veltrano/core/CameraKeys.h"

namespace vt {

namespace {
std::int16_t low16(long long v) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<unsigned long long>(v) & 0xFFFFu)); }
} // namespace

std::uint32_t ColourToRaw(std::uint32_t colour, bool armColour) {
    std::uint32_t r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
    std::uint32_t raw = r * 65536 + g * 256 + b;
    if (armColour) raw -= 16777216u; // modulo 2^32: alpha 255
    return raw;
}

std::uint32_t RawToColour(std::uint32_t raw) {
    std::uint32_t v = raw;
    if (v >= 4278190080u) v -= 4278190080u;
    return (v % 256) * 65536 + ((v / 256) % 256) * 256 + v / 65536;
}

int cameraDisplay(int column, std::int16_t raw) {
    if (column <= 2) return raw / 2;
    if (column <= 5) return raw / 182;
    return raw;
}

std::int16_t cameraRaw(int column, long long value) {
    if (column <= 2) return low16(2 * value);
    if (column <= 5) return low16(182 * value);
    return low16(value);
}

CameraWords cameraRecordFromStore(const ParameterStore& store, int record) {
    CameraWords w{};
    const int base = cameraRecordBase(record);
    for (int i = 0; i < 10; ++i) {
        const int k = kCameraColumnOfWord[i];
        w[i] = cameraRaw(k, camValue(store, base + 10 * k));
    }
    return w;
}

void showCameraRecord(ParameterStore& store, int record, const CameraWords& words) {
    const int base = cameraRecordBase(record);
    for (int i = 0; i < 10; ++i) {
        const int k = kCameraColumnOfWord[i];
        setCamValue(store, base + 10 * k, cameraDisplay(k, words[i]));
    }
}

} // namespace vt
