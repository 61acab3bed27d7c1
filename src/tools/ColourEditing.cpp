#include "veltrano/tools/ColourEditing.h"

#include "veltrano/core/Editor.h"
#include "veltrano/core/Selection.h"

#include <cstdio>

namespace vt {

namespace {

// The team of a swatch key: the number after "PanelAC" / "PanelRC".
int swatchNumber(const Editor& ed, const std::string& key) {
    auto [family, n] = ParameterStore::splitKey(key);
    if (n < 0 || family.size() != 7 || !ed.store.has(key)) throw Error("\"" + key + "\" is not a colour swatch");
    return n;
}

void lmdColor0Change(Editor& ed, const std::string& key) {
    int t = swatchNumber(ed, key);
    // The second car's swatches (t + 20) have no team of their own to select.
    if (t <= 10) carRefresh(ed, t);
}

void editColor(Editor& ed, const std::string& key) {
    swatchNumber(ed, key);
    if (!ed.store.enabled(key)) return;
    std::uint32_t start = ed.store.colour(key);
    auto chosen = ed.dialogs.chooseColour(start, {customColourEntry(start)});
    if (chosen) {
        std::uint32_t c = *chosen & 0x00FFFFFF;
        // Black is the game's "no colour": keep the swatch as near black.
        if (c == 0) c = 0x00010101;
        ed.store.setColour(key, c);
    }
    lmdColor0Change(ed, key);
}

} // namespace

std::string customColourEntry(std::uint32_t colour) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%06X", static_cast<unsigned>(colour & 0x00FFFFFF));
    return std::string("colorA=") + buf;
}

void registerColourEditing(Editor& ed) {
    ed.addCommand("LMDColor0Change", [&ed](const std::string& key) { lmdColor0Change(ed, key); });
    ed.addCommand("EditColor", [&ed](const std::string& key) { editColor(ed, key); });
}

} // namespace vt
