#include "veltrano/editorfiles/StoreRecords.h"

#include "veltrano/core/FieldCodec.h"

namespace vt::records {

namespace {
// The shown value of word i (X, Z, Y) and the amount the file keeps it lower.
long long shownLowering(int record, int i) { return record == 0 && i == 2 ? 5 : 0; }
} // namespace

CameraRecord toShownForm(int record, const CameraRecord& game) {
    CameraRecord w = game;
    // The game's words of in-range positions are even: halving is exact.
    for (int i = 0; i < 3; ++i) w[i] = static_cast<std::int16_t>(game[i] / 2 - shownLowering(record, i));
    return w;
}

bool toGameForm(int record, const CameraRecord& shown, CameraRecord& game) {
    const FieldCodec& position = codecOf("LMDEdit1");
    game = shown;
    for (int i = 0; i < 3; ++i) {
        long long v = shown[i] + shownLowering(record, i);
        if (v < position.minimum() || v > position.maximum()) return false;
        game[i] = static_cast<std::int16_t>(position.fileInt(static_cast<long double>(v), "LMDEdit1"));
    }
    return true;
}

} // namespace vt::records
