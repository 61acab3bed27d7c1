#include "veltrano/core/PendingChanges.h"

#include "veltrano/core/Editor.h"
#include "veltrano/core/FieldNames.h"
#include "veltrano/core/Paths.h"

#include <cstdio>

namespace vt {

std::string pageOfKey(const std::string& key) {
    auto [family, n] = ParameterStore::splitKey(key);
    std::string f = toLower(family);
    if (f == "lmdedit") {
        if (n == 107) return "Drivers";
        if (n == 103) return "";
        // Detail columns 6..9 of every camera row live on the Details page.
        if ((n >= 61 && n <= 100) || n >= 165) return "Details";
        return "Cameras";
    }
    if (f == "lmdsw" || f == "lmddb" || f == "lmdtc" || f == "lmdhp" || f == "lmdew" || f == "lmdtp") return "Positions";
    if (f == "panelac" || f == "panelrc" || f == "paneltt" || f == "lmdtn" || f == "lmden" || f == "lmdpq" ||
        f == "lmdpr" || f == "lmdfa" || f == "panelcg")
        return "Teams";
    // The arrows beside the tyre brand and gear captions change the value
    // the caption shows, which lists the change once.
    if (f == "updown") return "";
    if (f == "lmdnb" || f == "lmddn" || f == "lmdqa" || f == "lmdqv" || f == "lmdra" || f == "lmdrv") return "Drivers";
    if (f == "lmdslot" || f == "swlod" || f == "swftyre" || f == "swrtyre" || f == "swhelmet") return "Carshapes";
    return "";
}

std::string valueText(const Entry& e) {
    switch (e.kind) {
    case Kind::Text:
    case Kind::Caption: return e.text;
    case Kind::Colour: {
        char buf[16];
        std::snprintf(buf, sizeof buf, "#%02X%02X%02X", e.colour & 0xFF, (e.colour >> 8) & 0xFF, (e.colour >> 16) & 0xFF);
        return buf;
    }
    case Kind::Position: return std::to_string(e.position);
    case Kind::Index: return e.index >= 0 && e.index < static_cast<int>(e.items.size()) ? e.items[e.index] : std::string();
    case Kind::Checked: return e.checked ? "checked" : "unchecked";
    case Kind::Picture: return {};
    }
    return {};
}

std::vector<PendingChange> pendingChanges(const Editor& ed) {
    std::vector<PendingChange> rows;
    const auto& now = ed.store.entries();
    const auto& base = ed.importBaseline;
    for (std::size_t i = 0; i < now.size() && i < base.size(); ++i) {
        const Entry& e = now[i];
        std::string page = pageOfKey(e.name);
        if (page.empty()) continue; // labels, status, selectors of operations: Apply All writes none of them
        std::string a = valueText(base[i]), b = valueText(e);
        if (a != b) rows.push_back({page, fieldName(e.name), e.name, a, b});
    }
    return rows;
}

std::size_t pendingCount(const Editor& ed) { return pendingChanges(ed).size(); }

} // namespace vt
