#include "veltrano/core/GameForms.h"

#include "veltrano/core/FieldCodec.h"
#include "veltrano/core/ParameterStore.h"
#include "veltrano/core/StoreKeys.h"

namespace vt {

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

namespace {
// The key a word of a record reads: record 11 takes its Y and Z from the
// first team's T-cam.
std::string recordKey(int base, int column) {
    int n = base + 10 * column;
    if (n == 116) return "LMDTC0";
    if (n == 126) return "LMDTC20";
    return key("LMDEdit", n);
}
} // namespace

CameraWords cameraRecordFromStore(const ParameterStore& store, int record) {
    CameraWords w{};
    const int base = cameraRecordBase(record);
    for (int i = 0; i < 10; ++i) {
        const int k = kCameraColumnOfWord[i];
        // By column (the T-cam values go into the record as camera positions).
        const FieldCodec& codec = codecOf(key("LMDEdit", 1 + 10 * k));
        w[i] = static_cast<std::int16_t>(fileIntAs(codec, store, recordKey(base, k)));
    }
    return w;
}

void showCameraRecord(ParameterStore& store, int record, const CameraWords& words) {
    const int base = cameraRecordBase(record);
    for (int i = 0; i < 10; ++i) {
        const int n = base + 10 * kCameraColumnOfWord[i];
        if (n != 116 && n != 126) showFileInt(store, key("LMDEdit", n), words[i]);
    }
}

} // namespace vt
