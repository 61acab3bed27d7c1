/*
 * Keeps a list of 33 image file names: entries 0 to 21 are drivers (two per team) and 22 to 32 are
 * teams, with defaults from the default numbers. imageSwapsNeeded finds the file exchanges that
 * produce a wanted list by replaying them on a copy. rebaseImageNames points a list at where its
 * pictures sit now.
 */
#include "veltrano/core/ImageArrangement.h"

#include "veltrano/core/Defaults2001.h"

#include <algorithm>

namespace vt {

namespace {
constexpr int kEntries = 33;
constexpr int kDriverEntries = 22;
constexpr int kTeams = 11;

int entryOfFile(const std::string& name) {
    const auto& n = defaults2001::kImageNumbers;
    for (int e = 0; e < kEntries; ++e)
        if (std::to_string(n[static_cast<std::size_t>(e)]) == name) return e;
    return -1;
}

bool wellFormed(const std::vector<std::string>& v) { return static_cast<int>(v.size()) == kEntries; }
} // namespace

std::vector<std::string> defaultImageNames() {
    std::vector<std::string> v;
    for (int n : defaults2001::kImageNumbers) v.push_back(std::to_string(n));
    return v;
}

void exchangeImageEntries(std::vector<std::string>& names, ImageSwap e) {
    auto [i, j] = e;
    auto swap = [&](int a, int b) { std::swap(names.at(a), names.at(b)); };
    // A first value of 20 or more swaps two single driver entries. Equal values swap a team's two
    // drivers. Otherwise whole teams trade: {3,5} swaps 6 with 10, 7 with 11 and 25 with 27.
    if (i >= 20) swap(i - 20, j - 20);
    else if (i == j) swap(2 * i, 2 * i + 1);
    else {
        swap(2 * i, 2 * j);
        swap(2 * i + 1, 2 * j + 1);
        swap(22 + i, 22 + j);
    }
}

std::vector<ImageSwap> imageSwapsNeeded(const std::vector<std::string>& names) {
    std::vector<ImageSwap> swaps;
    if (!wellFormed(names)) return swaps;
    // held[e]: the file whose present picture the file of entry e holds
    // after the swaps chosen so far.
    std::vector<std::string> held = defaultImageNames();
    // Searches only entries after e, so those already placed stay put. A name found in no later
    // entry is left unplaced.
    auto place = [&](int e, int last, auto swapOf) {
        if (held[e] == names[e]) return;
        for (int f = e + 1; f <= last; ++f)
            if (held[f] == names[e]) {
                ImageSwap s = swapOf(f);
                exchangeImageEntries(held, s);
                swaps.push_back(s);
                return;
            }
    };
    // Team swaps run first, since they also move both drivers. The driver pass then corrects
    // single entries.
    for (int t = 0; t < kTeams; ++t) place(22 + t, kEntries - 1, [t](int f) { return ImageSwap{t, f - 22}; });
    for (int d = 0; d < kDriverEntries; ++d)
        place(d, kDriverEntries - 1, [d](int f) { return ImageSwap{20 + d, 20 + f}; });
    return swaps;
}

std::vector<std::string> rebaseImageNames(const std::vector<std::string>& names,
                                          const std::vector<std::string>& filesThen,
                                          const std::vector<std::string>& filesNow) {
    if (!wellFormed(names) || !wellFormed(filesThen) || !wellFormed(filesNow)) return names;
    const std::vector<std::string> defaults = defaultImageNames();
    std::vector<std::string> out = names;
    for (int e = 0; e < kEntries; ++e) {
        // Finds which default file the name meant and the picture that file held then. The entry
        // is renamed to the default file holding that picture now. Unknown names stay as they
        // were.
        int then = entryOfFile(names[e]);
        if (then < 0) continue;
        const std::string& picture = filesThen[then];
        auto now = std::find(filesNow.begin(), filesNow.end(), picture);
        if (now != filesNow.end()) out[e] = defaults[static_cast<std::size_t>(now - filesNow.begin())];
    }
    return out;
}

} // namespace vt
