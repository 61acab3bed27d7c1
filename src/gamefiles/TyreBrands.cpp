/*
 * Maps tyre brands between the index the window uses (0 bridgestone, 1 michelin, 2 mclaren), the
 * per-team four-byte codes of the saved-state file, and the 16-byte text slot of the executable.
 * Codes and text are read into the tables and turned back into patches, and a tyre-set file
 * supplies one 16-bit brand index per team.
 */
#include "veltrano/gamefiles/TyreBrands.h"

#include "veltrano/core/FileIO.h"
#include "veltrano/gamefiles/ExeLayout.h"
#include "veltrano/gamefiles/SavedState.h"

namespace vt {

const std::array<const char*, 3> kBrandTexts = {"bridgestone", "michelin", "mclaren"};

// Any code other than the Bridgestone code reads as index 1.
int brandIndexFromCode(std::uint32_t code) { return code == kBridgestoneCode ? 0 : 1; }

std::uint32_t brandCodeFor(int index, std::uint32_t previousCode) {
    if (index == 0) return kBridgestoneCode;
    if (index == 1) return kMichelinCode;
    // Index 2 has no code of its own, so the previous code is kept.
    return previousCode;
}

int brandIndexFromText(const std::string& text) {
    // Bytes up to and including space count as blank, so control bytes and zero padding are
    // trimmed; " michelin\0" gives 1.
    auto blank = [](unsigned char c) { return c <= ' '; };
    std::size_t a = 0, b = text.size();
    while (a < b && blank(static_cast<unsigned char>(text[a]))) ++a;
    while (b > a && blank(static_cast<unsigned char>(text[b - 1]))) --b;
    std::string s = text.substr(a, b - a);
    if (s == "mclaren") return 2;
    if (s == "michelin") return 1;
    // Any other text, "bridgestone" included, gives 0.
    return 0;
}

void readTyreCodes(const std::string& path, GameTables& t) {
    requireSavedStateSize(path);
    Bytes b = readAt(path, savedstate::kTyreCodes, 4 * kTeams);
    ByteReader r(b, path);
    for (auto& c : t.TyreCodes) c = r.u32();
}

void readSecondTeamTyreText(const std::string& path, std::uint8_t version, GameTables& t) {
    const ExeLayout& l = exeLayoutFor(version);
    Bytes b = readAt(path, l.secondTeamTyreText, kTyreTextSlot);
    // Trailing zero bytes of the slot are removed.
    t.SecondTeamTyreName.assign(b.begin(), b.end());
    while (!t.SecondTeamTyreName.empty() && t.SecondTeamTyreName.back() == 0) t.SecondTeamTyreName.pop_back();
}

PatchList tyreCodePatches(const GameTables& t) {
    PatchList p;
    for (int i = 0; i < kTeams; ++i) p.u32(savedstate::kTyreCodes + 4 * i, t.TyreCodes[i]);
    return p;
}

PatchList tyreTextPatches(const std::string& text, std::uint8_t version) {
    PatchList p;
    // Without a write offset for this build, the list stays empty.
    if (auto at = tyreTextWriteOffset(version)) p.slot(*at, text, kTyreTextSlot);
    return p;
}

std::array<int, kTeams> readTyreSet(const std::string& path) {
    Bytes b = readFile(path);
    ByteReader r(b, path);
    std::array<int, kTeams> out{};
    for (int t = 0; t < kTeams; ++t) {
        std::size_t at = r.pos();
        out[t] = r.u16();
        // A value above 2 is reported at that entry's own offset; u16 cannot be negative.
        if (out[t] > 2) r.fail(at, "tyre brand " + std::to_string(out[t]) + " is not one of 0, 1, 2");
    }
    return out;
}

} // namespace vt
