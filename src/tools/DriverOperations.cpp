/*
 * Keeps the driver part of the editor in step with the tables: the rules of the name and
 * race-number fields, the four swap selectors that list the driver names, and the two swap
 * commands. A full swap exchanges the table entries, then writes every driver field back through
 * setTextIfChanged so that the rules of the changed fields run. Both swaps queue an image exchange
 * and refresh the selected team's car. buildDriverList fills the selectors and picks drivers 0 and
 * 1; it also runs as an import step.
 */
#include "veltrano/tools/DriverOperations.h"

#include "veltrano/core/CameraKeys.h"
#include "veltrano/core/Editor.h"
#include "veltrano/core/NumberText.h"
#include "veltrano/core/Selection.h"
#include "veltrano/core/StoreKeys.h"
#include "veltrano/tools/PerformanceCalculator.h"
#include "veltrano/tools/StoreWrites.h"

#include <algorithm>
#include <array>
#include <utility>

namespace vt {

namespace {

// Order matters: rebuildDriverSelectorsKeepingChoice saves and restores by position in this array,
// so chosen[k] always belongs to kSelectors[k].
constexpr std::array<const char*, 4> kSelectors = {"SwapDrivers1", "SwapDrivers2", "SwapD1", "SwapD2"};

// Removes every zero byte wherever it sits, not only trailing ones; for example "Ab\0\0" becomes
// "Ab".
std::string withoutZeroBytes(std::string s) {
    s.erase(std::remove(s.begin(), s.end(), '\0'), s.end());
    return s;
}

void fillSelectors(Editor& ed) {
    std::vector<std::string> items;
    // One item per DriverNames entry in table order, so an item's index is the driver index that
    // the swap commands read back.
    for (const auto& n : ed.tables.DriverNames) items.push_back(mister(n));
    for (const char* k : kSelectors) ed.store.setItems(k, items);
}

// Exchanges two entries of ImageNames, ignoring entries it does not hold.
void exchangeImages(Editor& ed, int a, int b) {
    auto& names = ed.state.ImageNames;
    // Checks against ImageNames' own size, which is not tied to kDrivers.
    if (a < 0 || b < 0 || a >= static_cast<int>(names.size()) || b >= static_cast<int>(names.size())) return;
    std::swap(names[a], names[b]);
}

// LMDDriverChange: the name into DriverNames and the selectors.
void nameRule(Editor& ed, const std::string& firing, int d) {
    if (!ed.state.live() || d < 0 || d >= kDrivers) return;
    ed.tables.DriverNames[d] = ed.store.text(firing);
    // The selectors list the names, so they are rebuilt at once while each keeps its current pick.
    rebuildDriverSelectorsKeepingChoice(ed);
    perfCalc(ed);
    // The mark comes after perfCalc, so a ratio that fails to convert leaves the field unmarked.
    ed.store.setMarked(firing, true);
}

// LMDNB0Change: a changed race number is marked red.
void numberRule(Editor& ed, const std::string& firing) {
    // Only marks the field; the number does not reach DriverNumbers here.
    if (!ed.state.live()) return;
    ed.store.setMarked(firing, true);
}

// Writes every driver's fields from the tables; the fields' rules run for
// the texts that change.
void driversToFields(Editor& ed) {
    auto& s = ed.store;
    const auto& t = ed.tables;
    for (int d = 0; d < kDrivers; ++d) {
        setTextIfChanged(s, key("LMDNB", d), formatInt(t.DriverNumbers[d]));
        setTextIfChanged(s, key("LMDDN", d), withoutZeroBytes(t.DriverNames[d]));
        setTextIfChanged(s, key("LMDQA", d), formatInt(t.Abilities[d].qualifying));
        setTextIfChanged(s, key("LMDQV", d), formatInt(t.Variations[d].qualifying));
        setTextIfChanged(s, key("LMDRA", d), formatInt(t.Abilities[d].race));
        setTextIfChanged(s, key("LMDRV", d), formatInt(t.Variations[d].race));
    }
}

// SwapDriversButtonClick: drivers i and j exchange all their data and images.
void swapDrivers(Editor& ed) {
    int i = ed.store.index("SwapDrivers1"), j = ed.store.index("SwapDrivers2");
    // Equal i and j pass the check; every swap then leaves the data as it was, but an image pair
    // is still queued.
    if (i < 0 || j < 0 || i >= kDrivers || j >= kDrivers) return;
    auto& t = ed.tables;
    std::swap(t.DriverNumbers[i], t.DriverNumbers[j]);
    std::swap(t.DriverNames[i], t.DriverNames[j]);
    std::swap(t.Abilities[i], t.Abilities[j]);
    std::swap(t.Variations[i], t.Variations[j]);
    // Tables change first, so the rules run by the field writes, such as nameRule copying the text
    // back into DriverNames, see values that already match.
    driversToFields(ed);
    // The queue takes driver index plus 20, while ImageNames takes the plain index: drivers 0 and
    // 3 queue (20, 23) and swap names[0] and names[3].
    ed.state.ImageSwapQueue.emplace_back(i + 20, j + 20);
    exchangeImages(ed, i, j);
    carRefresh(ed, ed.state.SelectedTeam);
}

// LMDButton12Click: only the images of drivers i and j change places.
void swapDriverImages(Editor& ed) {
    // Reads its own selector pair, independent of SwapDrivers1 and SwapDrivers2.
    int i = ed.store.index("SwapD1"), j = ed.store.index("SwapD2");
    if (i < 0 || j < 0 || i >= kDrivers || j >= kDrivers) return;
    // Tables and fields stay as they are; only the image queue and ImageNames change.
    ed.state.ImageSwapQueue.emplace_back(i + 20, j + 20);
    exchangeImages(ed, i, j);
    carRefresh(ed, ed.state.SelectedTeam);
}

} // namespace

void buildDriverList(Editor& ed) {
    fillSelectors(ed);
    ed.store.setIndex("SwapDrivers1", 0, false);
    ed.store.setIndex("SwapD1", 0, false);
    ed.store.setIndex("SwapDrivers2", 1, false);
    ed.store.setIndex("SwapD2", 1, false);
    perfCalc(ed);
}

void rebuildDriverSelectorsKeepingChoice(Editor& ed) {
    // Each selector's index is saved so that it gets the same index back after fillSelectors
    // replaces its items.
    std::array<int, kSelectors.size()> chosen{};
    for (std::size_t k = 0; k < kSelectors.size(); ++k) chosen[k] = ed.store.index(kSelectors[k]);
    fillSelectors(ed);
    for (std::size_t k = 0; k < kSelectors.size(); ++k) ed.store.setIndex(kSelectors[k], chosen[k], false);
}

void registerDriverOperations(Editor& ed) {
    // Bound by family: a write to LMDDN5 runs the rule with d equal to 5.
    ed.store.bindRule("LMDDN", Field::Text, [&ed](const std::string& k, int d) { nameRule(ed, k, d); });
    ed.store.bindRule("LMDNB", Field::Text, [&ed](const std::string& k, int) { numberRule(ed, k); });
    // The sender names a field; the rule runs under the name the store holds for it, and an
    // unknown sender does nothing.
    auto byName = [&ed](const std::string& sender) {
        if (ed.store.has(sender)) ed.store.runRule(ed.store.entry(sender).name, Field::Text);
    };
    ed.addCommand("LMDDriverChange", byName);
    ed.addCommand("LMDNB0Change", byName);
    ed.addCommand("BuildDriverList", [&ed](const std::string&) { buildDriverList(ed); });
    ed.addCommand("SwapDriversButtonClick", [&ed](const std::string&) { swapDrivers(ed); });
    ed.addCommand("LMDButton12Click", [&ed](const std::string&) { swapDriverImages(ed); });
    ed.importSteps[static_cast<int>(ImportStep::BuildDriverSelectors)] = [&ed] { buildDriverList(ed); };
}

} // namespace vt
