/*
 * Helpers for writing store fields while the change rules are held back. A scoped guard clears
 * LiveUpdates and sets it back to 1. The fallbacks run a field's command or rule and, if neither
 * exists, refresh the car of the team the key belongs to.
 */
#include "veltrano/tools/StoreWrites.h"

#include "veltrano/core/Editor.h"
#include "veltrano/core/Paths.h"
#include "veltrano/core/Selection.h"

namespace vt {

void setTextIfChanged(ParameterStore& store, const std::string& key, const std::string& text) {
    if (store.text(key) != text) store.setText(key, text);
}

LiveUpdatesOff::LiveUpdatesOff(Editor& ed) : ed_(ed) { ed_.state.LiveUpdates = 0; }

LiveUpdatesOff::~LiveUpdatesOff() { release(); }

void LiveUpdatesOff::release() {
    if (released_) return;
    released_ = true;
    // Writes 1 rather than any earlier value, and only once however often release is called.
    ed_.state.LiveUpdates = 1;
}

void runTeamPositionRule(Editor& ed, const std::string& key) {
    if (ed.hasCommand("LMDChangeHelmet")) {
        ed.call("LMDChangeHelmet", key);
        return;
    }
    if (ed.store.hasRule(key, Field::Text)) {
        ed.store.runRule(key, Field::Text);
        return;
    }
    // Without the field-editing rules the essentials still hold: the
    // field's team is selected, and a T-cam field selects the T-cam.
    auto [family, n] = ParameterStore::splitKey(key);
    if (iequals(family, "LMDTC")) ed.state.SelectedCamera = CameraSelection{"LMDEdit106", 106};
    // Z keys sit 20 above the Y keys, so "LMDHP23" refreshes team 3.
    carRefresh(ed, n > 10 ? n - 20 : n);
}

void runSwatchRule(Editor& ed, const std::string& key) {
    if (ed.hasCommand("LMDColor0Change")) {
        ed.call("LMDColor0Change", key);
        return;
    }
    auto [family, n] = ParameterStore::splitKey(key);
    carRefresh(ed, n >= 20 ? n - 20 : n);
}

} // namespace vt
