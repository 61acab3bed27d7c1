#include "veltrano/editorfiles/StoreRecords.h"

#include "veltrano/core/CameraKeys.h"
#include "veltrano/core/GameForms.h"
#include "veltrano/core/NumberText.h"
#include "veltrano/core/ParameterStore.h"

namespace vt::records {

std::int16_t wrap16(long long v) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(v & 0xFFFF)); }

CameraRecord cameraRecordFromStore(const ParameterStore& store, int record, CameraForm form) {
    if (form == CameraForm::Game) return vt::cameraRecordFromStore(store, record);
    CameraRecord w{};
    int base = cameraRecordBase(record);
    for (int i = 0; i < 10; ++i) {
        int k = kCameraColumnOfWord[i];
        long long v = camValue(store, base + 10 * k);
        if (i < 3) {
            if (record == 0 && i == 2) v -= 5;
        } else if (i < 6) {
            v *= 182;
        }
        w[i] = wrap16(v);
    }
    return w;
}

void showCameraRecord(ParameterStore& store, int record, const CameraRecord& w, CameraForm form) {
    if (form == CameraForm::Game) return vt::showCameraRecord(store, record, w);
    int base = cameraRecordBase(record);
    for (int i = 0; i < 10; ++i) {
        int k = kCameraColumnOfWord[i];
        long long v = w[i];
        if (i < 3) {
            if (record == 0 && i == 2) v += 5;
        } else if (i < 6) {
            v /= 182;
        }
        setCamValue(store, base + 10 * k, v);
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

float scaledDown(const ParameterStore& store, const std::string& key, long double divisor) {
    return static_cast<float>(store.floatValue(key) / divisor);
}

std::string roundedInt(long double v) { return formatInt(roundToInt(v)); }
std::string roundedOneDecimal(long double v) { return formatFloat(roundHalfEven(v, 1)); }

} // namespace vt::records
