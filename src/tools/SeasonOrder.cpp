/*
 * Maps a season row and a carshape slot to a team name through a fixed table, and writes those
 * names as the captions from Panel72 onward. The LMDF1Year rule, the LMDF1YearChange command and
 * the SeasonOrder import step all go through seasonLabels.
 */
#include "veltrano/tools/SeasonOrder.h"

#include "veltrano/core/Editor.h"
#include "veltrano/core/StoreKeys.h"

#include <array>

namespace vt {

namespace {

constexpr std::array<const char*, 13> kSeasonTeams = {"Ferrari", "McLaren", "Williams", "Benetton", "Bar",
                                                       "Jordan",  "Arrows",  "Sauber",   "Jaguar",   "Minardi",
                                                       "Prost",   "Renault", "Toyota"};
// 1-based indices into kSeasonTeams per slot; 0 leaves the slot empty.
constexpr int kSeasonRows[4][11] = {
    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},  // 2001
    {1, 2, 3, 8, 6, 12, 5, 9, 7, 10, 13}, // 2002
    {1, 3, 2, 12, 8, 6, 9, 5, 10, 13, 0}, // 2003
    {1, 3, 2, 12, 5, 8, 9, 13, 6, 10, 0}, // 2004
};

} // namespace

namespace {
const char* seasonTeamName(int season, int slot) {
    if (season < 0 || season > 3 || slot < 0 || slot >= kTeams) return "";
    // Rows hold 1-based indices, so season 1, slot 3 reads 8 and returns kSeasonTeams[7],
    // "Sauber".
    int i = kSeasonRows[season][slot];
    return i == 0 ? "" : kSeasonTeams[i - 1];
}
} // namespace

std::string seasonTeam(int season, int slot) { return seasonTeamName(season, slot); }

void seasonLabels(Editor& ed) {
    int season = ed.store.index("LMDF1Year");
    // A negative index, as with no season chosen, or one past the four rows leaves every caption
    // as it was.
    if (season < 0 || season > 3) return;
    for (int t = 0; t < kTeams; ++t) ed.store.setCaption(key("Panel", 72 + t), seasonTeamName(season, t), false);
}

void registerSeasonOrder(Editor& ed) {
    ed.store.bindRule("LMDF1Year", Field::Index, [&ed](const std::string&, int) { seasonLabels(ed); });
    ed.addCommand("LMDF1YearChange", [&ed](const std::string&) { seasonLabels(ed); });
    ed.importSteps[static_cast<int>(ImportStep::SeasonOrder)] = [&ed] { seasonLabels(ed); };
}

} // namespace vt
