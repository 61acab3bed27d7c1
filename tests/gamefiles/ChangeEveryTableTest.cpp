// One value of every table changed, applied, and found back by the next
// import; every byte outside the changed fields stays as it was.
#include "GameFixture.h"

#include "veltrano/core/StoreKeys.h"
#include "veltrano/gamefiles/ExeLayout.h"
#include "veltrano/gamefiles/SavedState.h"

#include <set>

namespace vt::test {
namespace {

// A half-open span of file bytes, from offset at up to but not including at + n, that the test
// lets differ between the snapshots taken before and after apply.
struct Range {
    std::uint64_t at, n;
};

// Offsets where a and b differ, outside the allowed ranges.
std::vector<std::uint64_t> strayChanges(const Bytes& a, const Bytes& b, const std::vector<Range>& allowed) {
    // A size mismatch fails the test through EXPECT_EQ but does not stop the scan, which covers
    // only the common prefix, so bytes past the shorter file are never reported.
    std::vector<std::uint64_t> out;
    EXPECT_EQ(a.size(), b.size());
    for (std::uint64_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (a[i] == b[i]) continue;
        bool ok = false;
        // A byte is allowed if any range holds it: with {10, 2}, offsets 10 and 11 pass and a
        // difference at 12 is returned.
        for (auto r : allowed) ok |= i >= r.at && i < r.at + r.n;
        if (!ok) out.push_back(i);
    }
    return out;
}

// The parameter is the layout letter, 'A' or 'B', which picks both the demo files and the
// ExeLayout offsets.
class ChangeEveryTable : public ::testing::TestWithParam<char> {};

TEST_P(ChangeEveryTable, ValuesComeBackAndNoOtherByteChanges) {
    DemoGame g(GetParam());
    const ExeLayout& l = GetParam() == 'A' ? kLayoutA : kLayoutB;
    auto& s = g.store();
    // The snapshots are taken before any edit, so every difference found later comes from the
    // apply step alone.
    Bytes exe0 = readFile(g.exe()), sav0 = readFile(g.sav());

    const std::pair<const char*, const char*> texts[] = {
        {"LMDEdit105", "5"},   {"LMDEdit31", "90"},  {"LMDEdit101", "-700"}, {"LMDHP2", "-20"},
        {"LMDEW5", "7.5"},     {"LMDTC7", "-71"},    {"LMDTC27", "65"},      {"LMDTN3", "renault f1"},
        {"LMDEN3", "playlife"}, {"LMDPQ4", "900"},    {"LMDPR4", "880"},      {"LMDFA5", "1234"},
        {"LMDNB4", "44"},     {"LMDDN5", "new driver"}, {"LMDQA6", "15000"}, {"LMDRA6", "15100"},
        {"LMDQV7", "700"},     {"LMDRV7", "710"},
    };
    // Each pair is read back by key after the import, so every value must survive writing and
    // reading unchanged.
    for (auto [k, v] : texts) s.setText(k, v);
    s.setCaption("PanelCG6", "7");
    s.setColour("PanelRC0", 0x112233);
    s.setColour("PanelRC4", 0x445566);
    s.setColour("PanelAC3", 0x778899);
    s.setChecked("SWlod", true);
    s.setItems("lmdSlot0", {"Arrows"});
    s.setIndex("lmdSlot0", 0);
    s.setPosition("UpDown5", 1); // team 4: Michelin
    s.setPosition("UpDown2", 1); // team 1: the executable's text
    // The cockpit rule keeps the cockpit floats current; here directly.
    g.ed.tables.CockpitFloats[1] = 0.01f;
    // The apply writes both the executable and the saved state; the tables above must be set
    // before it runs.
    g.applyOk();

    const std::uint32_t K = l.cameraBase, P = l.performanceTable;
    // Each range is checked twice: no byte outside all ranges may change, and each range must hold
    // at least one changed byte.
    std::vector<Range> exeFields = {
        {K + 32, 2},                       // cockpit camera X
        {K + 32 + 20 + 6, 2},              // "Camera 10" direction
        {K, 2},                            // chase Y
        {l.cockpitBase + 56, 4},           // steering wheel Y
        {l.rimTeam4, 4}, {l.rimTeam4Companion, 4}, {l.rimOthers, 4},
        {l.armColours + 12, 4}, {l.helmets + 16 + 4, 4}, {l.extWheels + 40 + 4, 4}, {l.tcams + 28, 4},
        {l.carshapeNames, 32}, {l.carshapeSwitch, 2},
        {P + 8, 2}, {P + 22 + 8, 2}, {P + 44 + 24, 4}, {P + 132 + 28, 4}, {P + 220 + 10, 2}, {P + 242 + 6, 1},
        {l.secondTeamTyreText, 16},
    };
    using namespace savedstate;
    // The last four bytes are the checksum, which changes whenever any other byte of the saved
    // state does.
    std::vector<Range> savFields = {
        {kDriverNumbers + 4, 1}, {kDriverNames + 5 * 24, 24}, {kTeamNames + 3 * 13, 13}, {kEngineNames + 3 * 13, 13},
        {kTyreCodes + 4, 4}, {kTyreCodes + 16, 4}, {sav0.size() - 4, 4},
    };
    Bytes exe1 = readFile(g.exe()), sav1 = readFile(g.sav());
    EXPECT_TRUE(strayChanges(exe0, exe1, exeFields).empty());
    EXPECT_TRUE(strayChanges(sav0, sav1, savFields).empty());
    // Every listed field did change.
    for (auto r : exeFields) EXPECT_FALSE(std::equal(exe0.begin() + r.at, exe0.begin() + r.at + r.n, exe1.begin() + r.at)) << r.at;
    for (auto r : savFields) EXPECT_FALSE(std::equal(sav0.begin() + r.at, sav0.begin() + r.at + r.n, sav1.begin() + r.at)) << r.at;
    // The tyre code slot must hold exactly these four bytes, not merely differ from before.
    EXPECT_EQ(Bytes(sav1.begin() + kTyreCodes + 16, sav1.begin() + kTyreCodes + 20), (Bytes{0x34, 0x03, 0x34, 0x03}));
    // The 16-byte text slot holds the lowercase name padded with zero bytes.
    EXPECT_EQ(std::string(exe1.begin() + l.secondTeamTyreText, exe1.begin() + l.secondTeamTyreText + 16),
              std::string("michelin") + std::string(8, '\0'));
    // The checksum covers the whole file.
    EXPECT_TRUE(std::equal(sav1.end() - 4, sav1.end(), savedStateChecksumOf(sav1).begin()));

    // The import reads the files just written back into the store, overwriting what the edits set.
    g.importOk();
    for (auto [k, v] : texts) EXPECT_EQ(s.text(k), v) << k;
    EXPECT_EQ(s.caption("PanelCG6"), "7");
    EXPECT_EQ(s.colour("PanelRC0"), 0x112233u);
    EXPECT_EQ(s.colour("PanelRC4"), 0x445566u);
    EXPECT_EQ(s.colour("PanelAC3"), 0x778899u);
    EXPECT_TRUE(s.checked("SWlod"));
    EXPECT_EQ(g.ed.tables.CarshapeNames[0], "Arrows");
    EXPECT_EQ(s.caption("PanelTT25"), "Michelin");
    EXPECT_EQ(s.caption("PanelTT22"), "Michelin");
    // The wheel Y float 0.01 shows as 91, since cockpitRaw(1, 91) gives 0.01f.
    EXPECT_EQ(s.text("LMDSW1"), "91");
    // 16380 is the raw value cameraRaw(3, 90) gives for a direction of 90, not 16384.
    EXPECT_EQ(g.ed.tables.CameraRecords[1][3], 16380);
}

// Every check runs once for each layout.
INSTANTIATE_TEST_SUITE_P(Layouts, ChangeEveryTable, ::testing::Values('A', 'B'));

} // namespace
} // namespace vt::test
