// Import -> Apply -> Import on the demo installation, whole files compared.
#include "GameFixture.h"

#include "veltrano/core/StoreKeys.h"
#include "veltrano/gamefiles/ExeLayout.h"
#include "veltrano/gamefiles/SavedState.h"

namespace vt::test {
namespace {

// The test parameter is the demo layout letter, 'A' or 'B'.
class RoundTrip : public ::testing::TestWithParam<char> {};

// Applying right after Import must give every file its old bytes back. Because nothing differs,
// nothing is written at all, which the absence of ".original" backups proves.
TEST_P(RoundTrip, ApplyAfterImportChangesNoByte) {
    DemoGame g(GetParam());
    Bytes exe = readFile(g.exe()), sav = readFile(g.sav());
    EXPECT_TRUE(g.dialogs.messages.empty()) << g.lastMessage();
    g.applyOk();
    EXPECT_EQ(g.ed.status(), "All game data have been updated.");
    EXPECT_TRUE(readFile(g.exe()) == exe);
    EXPECT_TRUE(readFile(g.sav()) == sav);
    // Nothing was written at all: no file was replaced, no copy was needed.
    EXPECT_FALSE(fileExists(g.exe() + ".original"));
    EXPECT_FALSE(fileExists(g.sav() + ".original"));
    // A real change writes, and keeps the untouched copies first.
    g.store().setText("LMDDN0", "Changed");
    g.store().setText("LMDQA0", "77");
    g.applyOk();
    EXPECT_TRUE(readFile(g.exe() + ".original") == exe);
    EXPECT_TRUE(readFile(g.sav() + ".original") == sav);
}

TEST_P(RoundTrip, ImportFillsTheDefaultsOfTheDemo) {
    DemoGame g(GetParam());
    auto& s = g.store();
    // Pairs of store key and the text Import should put there for the demo data; the loop reports
    // the failing key.
    const std::pair<const char*, const char*> expected[] = {
        {"LMDEdit105", "0"},    {"LMDEdit115", "-48"}, {"LMDEdit125", "14"},   {"LMDEdit31", "-180"},
        {"LMDEdit101", "-768"}, {"LMDEdit102", "192"}, {"LMDEdit146", "-10"},  {"LMDSW0", "-0.6"},
        {"LMDSW1", "45"},       {"LMDDB1", "62.5"},    {"LMDDB2", "13"},       {"LMDTC3", "-75"},
        {"LMDTC23", "62"},      {"LMDHP10", "-33"},    {"LMDEW21", "-4.4"},    {"LMDTN1", "mclaren"},
        {"LMDEN6", "asiatech"}, {"LMDPQ0", "855"},     {"LMDFA9", "6746"},     {"LMDNB12", "14"},
        {"LMDDN0", "michael schumacher"}, {"LMDQA0", "16256"}, {"LMDRV21", "1152"},
    };
    for (auto [k, v] : expected) EXPECT_EQ(s.text(k), v) << k;
    // The only value here that differs between the two layouts.
    EXPECT_EQ(s.text("LMDEdit25"), GetParam() == 'A' ? "-20" : "26"); // "Camera 4" Z
    EXPECT_EQ(s.caption("PanelCG0"), "7");
    EXPECT_EQ(s.position("UpDown12"), 7);
    EXPECT_EQ(s.caption("PanelTT22"), "McLaren");
    EXPECT_EQ(s.caption("PanelTT23"), "Michelin");
    // The colour is packed with its low byte first: 238 + 41·256 + 36·65536.
    EXPECT_EQ(s.colour("PanelAC0"), 238u + 256u * 41 + 65536u * 36);
    EXPECT_EQ(g.ed.tables.CarshapeNames[1], "Mclaren");
    // A known executable enables every quality switch, and the demo has them all unchecked.
    for (const char* k : {"SWFtyre", "SWRtyre", "SWHelmet", "SWlod"}) {
        EXPECT_TRUE(s.enabled(k));
        EXPECT_FALSE(s.checked(k));
    }
    ASSERT_TRUE(s.picture("ImageD1"));
    EXPECT_EQ(s.picture("ImageD1")->width, 256);
    EXPECT_EQ(s.picture("ImageC")->height, 49);
    EXPECT_EQ(s.text("Memo1"), "1st Driver :\nMichael Schumacher");
}

// Runs each round-trip test once per layout.
INSTANTIATE_TEST_SUITE_P(Layouts, RoundTrip, ::testing::Values('A', 'B'));

} // namespace
} // namespace vt::test
