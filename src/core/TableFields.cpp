/*
 * Copies values read from the game tables into the store's fields for display. showTeamFromTables
 * writes team t's y coordinates to keys numbered t and its z coordinates to keys numbered t+20,
 * matching the pairs registerStoreKeys creates. It converts arm and rim colours through
 * RawToColour and fills wheel positions only when wheels is true. cockpitField maps 0..5 to the
 * three LMDSW keys and then the three LMDDB keys.
 */
#include "veltrano/core/TableFields.h"

#include "veltrano/core/FieldCodec.h"
#include "veltrano/core/GameForms.h"
#include "veltrano/core/GameTables.h"
#include "veltrano/core/ParameterStore.h"
#include "veltrano/core/StoreKeys.h"

namespace vt {

const char* cockpitField(int i) {
    static const char* const kFields[6] = {"LMDSW0", "LMDSW1", "LMDSW2", "LMDDB0", "LMDDB1", "LMDDB2"};
    // i must be in 0..5.
    return kFields[i];
}

void showTeamFromTables(ParameterStore& s, const GameTables& tb, int t, bool wheels) {
    showFileInt(s, key("LMDTC", t), tb.TCamPositions[t].y);
    showFileInt(s, key("LMDTC", t + 20), tb.TCamPositions[t].z);
    showFileFloat(s, key("LMDHP", t), tb.HelmetPositions[t].y);
    showFileFloat(s, key("LMDHP", t + 20), tb.HelmetPositions[t].z);
    s.setColour(key("PanelAC", t), RawToColour(tb.ArmColours[t]));
    s.setColour(key("PanelRC", t), RawToColour(tb.RimColours[t]));
    if (wheels) {
        showFileFloat(s, key("LMDEW", t), tb.WheelPositions[t].y);
        showFileFloat(s, key("LMDEW", t + 20), tb.WheelPositions[t].z);
    }
}

void showCockpitFromTables(ParameterStore& s, const GameTables& tb) {
    for (int i = 0; i < 6; ++i) showFileFloat(s, cockpitField(i), tb.CockpitFloats[static_cast<std::size_t>(i)]);
}

} // namespace vt
