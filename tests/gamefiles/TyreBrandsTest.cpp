// Tyre brands: codes, the second team's text, defaults and tyre-set files.
#include "GameFixture.h"

#include "veltrano/core/StoreKeys.h"
#include "veltrano/gamefiles/ExeLayout.h"
#include "veltrano/gamefiles/SavedState.h"
#include "veltrano/gamefiles/TyreBrands.h"

namespace vt::test {
namespace {

TEST(TyreBrands, CodesAndTexts) {
    // The first code maps to brand 0 and the second to brand 1. A zero code is also taken as brand
    // 1.
    EXPECT_EQ(brandIndexFromCode(0x03350335), 0);
    EXPECT_EQ(brandIndexFromCode(0x03340334), 1);
    EXPECT_EQ(brandIndexFromCode(0), 1);
    struct Case {
        std::string text;
        int index;
    };
    // Only the lower-case "mclaren" gives 2, and trailing zero bytes do not stop the match. "
    // michelin\t" gives 1 despite its spaces and tab. Other text, including "McLaren" and the
    // empty string, gives 0.
    const Case cases[] = {
        {std::string("mclaren") + std::string(9, '\0'), 2},
        {"McLaren", 0},
        {std::string(" michelin\t") + std::string(6, '\0'), 1},
        {"bridgestone", 0},
        {"", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(brandIndexFromText(c.text), c.index) << c.text;
}

TEST(TyreBrands, TeamOneComesFromTheExecutableText) {
    DemoGame g('A', false);
    // Team 1's code says Michelin; its text says McLaren.
    poke(g.sav(), savedstate::kTyreCodes + 4, {0x34, 0x03, 0x34, 0x03});
    poke(g.sav(), savedstate::kTyreCodes + 8, {0, 0, 0, 0});
    g.importOk();
    // Captions PanelTT21 onwards belong to teams 0 to 10, so PanelTT22 is team 1. Its brand comes
    // from the executable's text, index 2.
    EXPECT_EQ(g.store().caption("PanelTT22"), "McLaren");
    EXPECT_EQ(g.store().position("UpDown2"), 2);
    EXPECT_EQ(g.store().caption("PanelTT23"), "Michelin"); // code 0
    // Index 2 keeps the code the file held for team 1.
    g.applyOk();
    Bytes b = readFile(g.sav());
    // Team 1 keeps the code the file held, and team 2, shown as Michelin, gets the Michelin code
    // written.
    EXPECT_EQ(Bytes(b.begin() + savedstate::kTyreCodes + 4, b.begin() + savedstate::kTyreCodes + 8), (Bytes{0x34, 0x03, 0x34, 0x03}));
    EXPECT_EQ(Bytes(b.begin() + savedstate::kTyreCodes + 8, b.begin() + savedstate::kTyreCodes + 12), (Bytes{0x34, 0x03, 0x34, 0x03}));
}

TEST(TyreBrands, DefaultsAndTyreSetFiles) {
    DemoGame g('A');
    auto& s = g.store();
    TempDir files;
    Bytes ones;
    // A tyre-set file holds one 16-bit little-endian index per team, 22 bytes for 11 teams. Every
    // entry here is 1, Michelin.
    for (int t = 0; t < 11; ++t) ones.insert(ones.end(), {1, 0});
    writeFileAtomic(files.file("ones.tyr"), ones);
    ASSERT_TRUE(g.ed.runCommand("LoadTyreSet", files.file("ones.tyr")));
    for (int t = 0; t < 11; ++t) EXPECT_EQ(s.caption(key("PanelTT", 21 + t)), "Michelin") << t;
    EXPECT_EQ(g.ed.status(), "Tyre Set loaded");

    ASSERT_TRUE(g.ed.runCommand("DefaultBrands"));
    const char* want[11] = {"Bridgestone", "McLaren", "Michelin", "Michelin", "Bridgestone", "Bridgestone",
                            "Bridgestone", "Bridgestone", "Michelin", "Michelin", "Michelin"};
    for (int t = 0; t < 11; ++t) EXPECT_EQ(s.caption(key("PanelTT", 21 + t)), want[t]) << t;
    EXPECT_EQ(g.ed.status(), "Default Tyre brands");

    // Broken files change nothing and name the file.
    Bytes bad = ones;
    // Byte 6 is the low byte of team 3's entry. Setting it to 3 puts that entry out of range.
    bad[6] = 3;
    writeFileAtomic(files.file("bad.tyr"), bad);
    // 21 bytes is one short of a full set.
    writeFileAtomic(files.file("short.tyr"), Bytes(21, 0));
    for (const char* f : {"bad.tyr", "short.tyr"}) {
        EXPECT_FALSE(g.ed.runCommand("LoadTyreSet", files.file(f)));
        EXPECT_NE(g.lastMessage().find(files.file(f)), std::string::npos) << g.lastMessage();
        // Neither failed load changes the captions; team 1 still shows the default McLaren.
        EXPECT_EQ(s.caption("PanelTT22"), "McLaren");
    }
}

TEST(TyreBrands, UnknownBuildGetsNoTyreText) {
    DemoGame g('B', false);
    // A layout-B build marked 'F' is the unknown version, so its tyre text is neither read nor
    // written.
    poke(g.exe(), kVersionByteOffset, {'F'});
    g.importOk();
    // Changing team 1's brand would alter that text on a known build. Here the executable must
    // stay byte-identical.
    g.store().setPosition("UpDown2", 1);
    Bytes before = readFile(g.exe());
    g.applyOk();
    EXPECT_TRUE(readFile(g.exe()) == before);
}

} // namespace
} // namespace vt::test
