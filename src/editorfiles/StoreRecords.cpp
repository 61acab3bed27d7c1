#include "veltrano/editorfiles/StoreRecords.h"

#include "veltrano/core/CameraKeys.h"
#include "veltrano/core/NumberText.h"
#include "veltrano/core/ParameterStore.h"

namespace vt::records {

namespace {
// Store column of each record word: X, Z, Y, then direction .. wheel detail.
constexpr int kColumnOfWord[10] = {0, 2, 1, 3, 4, 5, 6, 7, 8, 9};
} // namespace

int recordRowBase(int record) {
    if (record == 0) return 105;
    if (record == 11) return 106;
    return record;
}

std::int16_t wrap16(long long v) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(v & 0xFFFF)); }

CameraRecord cameraRecordFromStore(const ParameterStore& store, int record, CameraForm form) {
    CameraRecord w{};
    int base = recordRowBase(record);
    for (int i = 0; i < 10; ++i) {
        int k = kColumnOfWord[i];
        long long v = camValue(store, base + 10 * k);
        if (i < 3) {
            if (form == CameraForm::Game) v *= 2;
            else if (record == 0 && i == 2) v -= 5;
        } else if (i < 6) {
            v *= 182;
        }
        w[i] = wrap16(v);
    }
    return w;
}

void showCameraRecord(ParameterStore& store, int record, const CameraRecord& w, CameraForm form) {
    int base = recordRowBase(record);
    for (int i = 0; i < 10; ++i) {
        int k = kColumnOfWord[i];
        long long v = w[i];
        if (i < 3) {
            if (form == CameraForm::Game) v /= 2;
            else if (record == 0 && i == 2) v += 5;
        } else if (i < 6) {
            v /= 182;
        }
        setCamValue(store, base + 10 * k, static_cast<long double>(v));
    }
}

CameraRecord toGameForm(int record, const CameraRecord& shown) {
    CameraRecord g = shown;
    for (int i = 0; i < 3; ++i) {
        long long v = shown[i];
        if (record == 0 && i == 2) v += 5;
        g[i] = wrap16(2 * v);
    }
    return g;
}

std::uint32_t colourToRaw(std::uint32_t colour, bool arm) {
    std::uint32_t r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
    std::uint32_t raw = r * 65536 + g * 256 + b;
    if (arm) raw -= 16777216u; // wraps: sets the alpha byte to 255
    return raw;
}

std::uint32_t rawToColour(std::uint32_t raw) {
    std::uint32_t v = raw;
    if (v >= 4278190080u) v -= 4278190080u;
    return (v % 256) * 65536 + ((v / 256) % 256) * 256 + v / 65536;
}

float scaledDown(const ParameterStore& store, const std::string& key, long double divisor) {
    return static_cast<float>(store.floatValue(key) / divisor);
}

std::string roundedInt(long double v) { return formatInt(roundToInt(v)); }
std::string roundedOneDecimal(long double v) { return formatFloat(roundHalfEven(v, 1)); }

} // namespace vt::records
