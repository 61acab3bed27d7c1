/*
 * Copies or swaps all of one team slot's fields onto another. teamDataOperation reads whole slots
 * from the store with readSlot and writes them back with writeSlot while LiveUpdates is off. It
 * then re-derives the raw tables, driver selectors, performance list and preview that the
 * held-back rules would have updated. Both slots are read before either is written, so a swap
 * never reads half-written data. operationWording only rewords the labels around the two team
 * lists.
 */
#include "veltrano/tools/TeamOperations.h"

#include "veltrano/core/Editor.h"
#include "veltrano/core/FieldCodec.h"
#include "veltrano/core/NumberText.h"
#include "veltrano/core/Selection.h"
#include "veltrano/core/StoreKeys.h"
#include "veltrano/tools/DriverOperations.h"
#include "veltrano/tools/PerformanceCalculator.h"
#include "veltrano/tools/StoreWrites.h"

#include <algorithm>
#include <utility>

namespace vt {

namespace {

constexpr std::array<const char*, 3> kPositionFamilies = {"LMDTC", "LMDHP", "LMDEW"};
constexpr std::array<const char*, 5> kTeamTextFamilies = {"LMDTN", "LMDEN", "LMDPQ", "LMDPR", "LMDFA"};
constexpr std::array<const char*, 6> kDriverFamilies = {"LMDNB", "LMDDN", "LMDQA", "LMDQV", "LMDRA", "LMDRV"};

// Everything that belongs to one team slot.
struct TeamSlot {
    std::string carshapeName;
    int carshapeIndex = -1;
    std::uint32_t arm = 0, rim = 0;
    std::array<std::string, 6> positions; // per family: Y (t), Z (t + 20)
    int brand = 0;
    std::array<std::string, 5> texts;
    std::string gearsCaption;
    int gears = 6;
    // drivers[k] is the slot's k-th driver, read from key 2 * t + k, with one text per
    // kDriverFamilies entry in that order.
    std::array<std::array<std::string, 6>, 2> drivers;
};

TeamSlot readSlot(const Editor& ed, int t) {
    const auto& s = ed.store;
    TeamSlot slot;
    slot.carshapeName = ed.tables.CarshapeNames[t];
    slot.carshapeIndex = s.index(key("lmdSlot", t));
    slot.arm = s.colour(key("PanelAC", t));
    slot.rim = s.colour(key("PanelRC", t));
    for (std::size_t f = 0; f < kPositionFamilies.size(); ++f) {
        slot.positions[2 * f] = s.text(key(kPositionFamilies[f], t));
        slot.positions[2 * f + 1] = s.text(key(kPositionFamilies[f], t + 20));
    }
    // Tyre brand and gear count are up-down positions, at UpDown 1 + t and UpDown 12 + t
    // respectively.
    slot.brand = s.position(key("UpDown", 1 + t));
    for (std::size_t f = 0; f < kTeamTextFamilies.size(); ++f) slot.texts[f] = s.text(key(kTeamTextFamilies[f], t));
    slot.gearsCaption = s.caption(key("PanelCG", t));
    slot.gears = s.position(key("UpDown", 12 + t));
    for (int k = 0; k < 2; ++k)
        for (std::size_t f = 0; f < kDriverFamilies.size(); ++f)
            slot.drivers[k][f] = s.text(key(kDriverFamilies[f], 2 * t + k));
    return slot;
}

// Puts a slot's data onto team t. Runs with LiveUpdates off, so only the
// ungated team-name rule follows the texts.
void writeSlot(Editor& ed, int t, const TeamSlot& slot) {
    auto& s = ed.store;
    ed.tables.CarshapeNames[t] = slot.carshapeName;
    s.setIndex(key("lmdSlot", t), slot.carshapeIndex, false);
    s.setColour(key("PanelAC", t), slot.arm, false);
    s.setColour(key("PanelRC", t), slot.rim, false);
    for (std::size_t f = 0; f < kPositionFamilies.size(); ++f) {
        // An unchanged text is not rewritten, so copying a value a field already holds leaves that
        // field alone.
        setTextIfChanged(s, key(kPositionFamilies[f], t), slot.positions[2 * f]);
        setTextIfChanged(s, key(kPositionFamilies[f], t + 20), slot.positions[2 * f + 1]);
    }
    // Only the second team runs on the "McLaren" brand.
    int brand = std::clamp(slot.brand, 0, t == 1 ? 2 : 1);
    // Example: brand 2 copied onto team 4 is clamped to 1, and the PanelTT caption shows that
    // clamped brand, not the source's.
    s.setPosition(key("UpDown", 1 + t), brand, false);
    s.setCaption(key("PanelTT", 21 + t), kTyreBrandNames[brand], false);
    for (std::size_t f = 0; f < kTeamTextFamilies.size(); ++f) setTextIfChanged(s, key(kTeamTextFamilies[f], t), slot.texts[f]);
    s.setCaption(key("PanelCG", t), slot.gearsCaption, false);
    s.setPosition(key("UpDown", 12 + t), slot.gears, false);
    for (int k = 0; k < 2; ++k)
        for (std::size_t f = 0; f < kDriverFamilies.size(); ++f)
            setTextIfChanged(s, key(kDriverFamilies[f], 2 * t + k), slot.drivers[k][f]);
}

// The raw tables the field rules keep in step, for team t and its drivers;
// an empty field keeps its table value.
void teamFieldsToTables(Editor& ed, int t) {
    auto& s = ed.store;
    auto& tb = ed.tables;
    // Powers are shown as BHP and held as BHP + 32817 in 16 bits.
    auto power = [&s](const std::string& k, std::uint16_t& target) {
        // An empty text skips the conversion, so the table keeps its value; a non-empty one goes
        // through fileInt, whose errors are not caught here.
        if (!s.text(k).empty()) target = static_cast<std::uint16_t>(fileInt(s, k));
    };
    power(key("LMDPQ", t), tb.QualifyingPower[t]);
    power(key("LMDPR", t), tb.RacePower[t]);
    // Team t owns drivers 2t and 2t + 1; team 4 owns drivers 8 and 9.
    for (int d = 2 * t; d <= 2 * t + 1; ++d) {
        auto u16 = [&s](const std::string& k, std::uint16_t& target) {
            if (!s.text(k).empty()) target = static_cast<std::uint16_t>(fileInt(s, k));
        };
        u16(key("LMDQA", d), tb.Abilities[d].qualifying);
        u16(key("LMDRA", d), tb.Abilities[d].race);
        u16(key("LMDQV", d), tb.Variations[d].qualifying);
        u16(key("LMDRV", d), tb.Variations[d].race);
        tb.DriverNames[d] = s.text(key("LMDDN", d));
    }
}

// LMDApplyClick: "Copy" from team s to team d, or "Swap" between them.
void teamDataOperation(Editor& ed) {
    int src = ed.store.index("LMDTeam1"), dst = ed.store.index("LMDTeam2");
    // An out-of-range or unselected team ends the operation before anything is written.
    if (src < 0 || dst < 0 || src >= kTeams || dst >= kTeams) return;
    bool swap = ed.store.index("LMDTeamOp") == 1;
    {
        LiveUpdatesOff off(ed);
        TeamSlot from = readSlot(ed, src);
        TeamSlot remembered;
        // A swap keeps the destination's old slot to write back onto the source; in copy mode
        // remembered stays default and is never written.
        if (swap) {
            remembered = readSlot(ed, dst);
            if (src != dst) {
                // Images move only between distinct teams: the swap is queued, and each team's
                // three image names (2t, 2t + 1 and 22 + t) change places when both indices fit in
                // ImageNames.
                ed.state.ImageSwapQueue.emplace_back(src, dst);
                auto& names = ed.state.ImageNames;
                for (auto [a, b] : {std::pair{2 * src, 2 * dst}, std::pair{2 * src + 1, 2 * dst + 1},
                                    std::pair{22 + src, 22 + dst}})
                    if (std::max(a, b) < static_cast<int>(names.size())) std::swap(names[a], names[b]);
            }
        }
        // With src equal to dst, a swap writes the same slot twice and leaves it as it was.
        writeSlot(ed, dst, from);
        if (swap) writeSlot(ed, src, remembered);
    }
    ed.preview.bodyDirty = true;
    // Runs after the guard is released; since the rules were held back during the writes, the raw
    // tables are filled from the new fields here.
    teamFieldsToTables(ed, dst);
    if (swap && src != dst) teamFieldsToTables(ed, src);
    rebuildDriverSelectorsKeepingChoice(ed);
    // perfCalc can throw ConversionError for a bad ratio text, and then the car refresh does not
    // run.
    perfCalc(ed);
    carRefresh(ed, ed.state.SelectedTeam);
}

// LMDTeamOpChange: the sentence around the two team lists.
void operationWording(Editor& ed) {
    int op = ed.store.index("LMDTeamOp");
    if (op == 0) {
        ed.store.setCaption("Label1", "from", false);
        ed.store.setCaption("Label2", "to", false);
    } else if (op == 1) {
        ed.store.setCaption("Label1", "between", false);
        ed.store.setCaption("Label2", "and", false);
    }
}

} // namespace

void registerTeamOperations(Editor& ed) {
    ed.store.bindRule("LMDTeamOp", Field::Index, [&ed](const std::string&, int) { operationWording(ed); });
    ed.addCommand("LMDTeamOpChange", [&ed](const std::string&) { operationWording(ed); });
    ed.addCommand("LMDApplyClick", [&ed](const std::string&) { teamDataOperation(ed); });
}

} // namespace vt
