// The executable's tables: layouts, version bytes, switches, names, the
// team-4 rim companion and files too short for their layout.
#include "GameFixture.h"

#include "veltrano/core/StoreKeys.h"
#include "veltrano/gamefiles/ExeLayout.h"
#include "veltrano/gamefiles/ExecutableTables.h"

namespace vt::test {
namespace {

// Reads four bytes as a little-endian 32-bit value; at() throws std::out_of_range past the end.
// The top byte is cast first so the shift by 24 is done in unsigned 32-bit rather than int
// arithmetic.
std::uint32_t u32At(const Bytes& b, std::uint64_t at) {
    return b.at(at) | (b.at(at + 1) << 8) | (b.at(at + 2) << 16) | (static_cast<std::uint32_t>(b.at(at + 3)) << 24);
}

// Each case pokes one byte into the demo executable, imports, and checks the version the editor
// keeps, the layout chosen for it, and whether the team names come from the file or from the
// defaults.
TEST(Executable, VersionByteChoosesLayoutAndWhetherNamesAreRead) {
    struct Case {
        char demoLayout;
        std::uint8_t byte312;
        std::uint8_t version;
        char layout;
        bool namesRead;
    };
    // Rows two and three show that a 'G' in a layout-A demo is still taken as version 'f', and
    // that 0 selects layout B. The last row is a layout-B build marked 'F', which raises the
    // unknown-version warning and falls back to default names.
    const Case cases[] = {
        {'A', 'f', 'f', 'A', true},
        {'A', 'G', 'f', 'A', true},
        {'B', 0, 0, 'B', true},
        {'B', 'F', 'F', 'B', false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("byte 312 = ") + std::to_string(c.byte312));
        DemoGame g(c.demoLayout, false);
        poke(g.exe(), kVersionByteOffset, {c.byte312});
        g.importOk();
        EXPECT_EQ(g.ed.install.VersionByte, c.version);
        // The layout is picked from the stored version byte, not from the demo that was written.
        EXPECT_EQ(exeLayoutFor(g.ed.install.VersionByte).name, c.layout);
        // The tables of the layout were read: Ferrari's T-cam and a camera.
        EXPECT_EQ(g.store().text("LMDTC0"), "-62");
        EXPECT_EQ(g.store().text("LMDEdit115"), "-48");
        bool warned = false;
        for (auto& m : g.dialogs.messages) warned |= m == "Sorry, you use an unknown GP4 version\r\nDefault team names will be used.";
        EXPECT_EQ(warned, !c.namesRead);
        // The file spells "Mclaren"; the default spelling is "McLaren", so the case tells which
        // source was used.
        EXPECT_EQ(g.ed.tables.CarshapeNames[1], c.namesRead ? "Mclaren" : "McLaren");

        // Apply All on an unknown build leaves the name slots alone.
        Bytes before = readFile(g.exe());
        // Changing slot 0 means Apply All has something to write if names are handled at all.
        g.ed.tables.CarshapeNames[0] = "Other";
        g.applyOk();
        Bytes after = readFile(g.exe());
        // The five bytes at the start of the carshape-name slot are checked against the new name.
        // When names are not read, the whole file must stay byte-identical instead.
        const ExeLayout& l = c.layout == 'A' ? kLayoutA : kLayoutB;
        Bytes slot(after.begin() + l.carshapeNames, after.begin() + l.carshapeNames + 5);
        if (c.namesRead) EXPECT_EQ(std::string(slot.begin(), slot.end()), "Other");
        else EXPECT_TRUE(after == before);
    }
}

TEST(Executable, CarshapeNameSlots) {
    struct Case {
        std::string slot;
        const char* name;
    };
    // From these cases: zero bytes inside a 32-byte slot are skipped, and letter case is
    // normalised to "Ferrari"/"Williams". An all-zero slot gives an empty name, and a slot that
    // starts with a zero byte comes back all lower case.
    const Case cases[] = {
        {std::string("FERRARI") + std::string(25, '\0'), "Ferrari"},
        {std::string("Wil\0liAMS", 9) + std::string(23, '\0'), "Williams"},
        {std::string(32, '\0'), ""},
        {std::string("\0BAR", 4) + std::string(28, '\0'), "bar"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(carshapeNameFromSlot(reinterpret_cast<const std::uint8_t*>(c.slot.data()), 32), c.name);

    // A name longer than its slot is cut at 32 bytes; the next slot stays.
    GameTables t;
    for (int i = 0; i < kTeams; ++i) t.CarshapeNames[i] = "Team" + std::to_string(i);
    t.CarshapeNames[0] = std::string(40, 'X');
    // A zero-filled buffer of exactly the size layout A needs, so every patch lands inside it.
    Bytes exe(requiredExecutableSize(kLayoutA), 0);
    executablePatches(t, 'f', std::nullopt).applyTo(exe);
    // The 40-character name fills only its 32 bytes, and slot 1 still begins with "Team1".
    EXPECT_EQ(std::string(exe.begin() + kLayoutA.carshapeNames, exe.begin() + kLayoutA.carshapeNames + 32), std::string(32, 'X'));
    EXPECT_EQ(std::string(exe.begin() + kLayoutA.carshapeNames + 32, exe.begin() + kLayoutA.carshapeNames + 37), "Team1");
}

TEST(Executable, QualitySwitches) {
    const ExeLayout& l = kLayoutA;
    {
        DemoGame g('A', false);
        // A switch field holding '0' followed by zero bytes is read as checked. The front-tyre and
        // helmet switches are set that way, while the rear-tyre and carshape fields keep the
        // demo's unchecked content.
        poke(g.exe(), l.frontTyreSwitch, {0x30, 0x00});
        poke(g.exe(), l.helmetSwitch, {0x30, 0x30, 0x00, 0x00});
        g.importOk();
        EXPECT_TRUE(g.store().checked("SWFtyre"));
        EXPECT_TRUE(g.store().checked("SWHelmet"));
        EXPECT_FALSE(g.store().checked("SWRtyre"));
        EXPECT_FALSE(g.store().checked("SWlod"));
        // Switched the other way round and applied.
        g.store().setChecked("SWFtyre", false);
        g.store().setChecked("SWHelmet", false);
        g.store().setChecked("SWRtyre", true);
        g.store().setChecked("SWlod", true);
        g.applyOk();
        Bytes b = readFile(g.exe());
        auto at = [&](std::uint32_t o, int n) { return Bytes(b.begin() + o, b.begin() + o + n); };
        // Unchecking writes the format text "%d" (helmet "%02d"), and checking writes '0' then
        // zero bytes. SWlod drives the carshape switch.
        EXPECT_EQ(at(l.frontTyreSwitch, 2), (Bytes{0x25, 0x64}));
        EXPECT_EQ(at(l.rearTyreSwitch, 2), (Bytes{0x30, 0x00}));
        EXPECT_EQ(at(l.helmetSwitch, 4), (Bytes{0x25, 0x30, 0x32, 0x64}));
        EXPECT_EQ(at(l.carshapeSwitch, 2), (Bytes{0x30, 0x00}));
    }
    {
        // An unknown executable: switches disabled, their fields untouched.
        DemoGame g('A', false);
        // Bytes that are neither form make the executable unknown.
        poke(g.exe(), l.frontTyreSwitch, {'x', 'y'});
        g.importOk();
        EXPECT_EQ(g.dialogs.messages.at(0), "Sorry but you use an unknown GP4.exe file, high quality settings will be disabled");
        // All four switches are disabled.
        for (const char* k : {"SWFtyre", "SWRtyre", "SWHelmet", "SWlod"}) EXPECT_FALSE(g.store().enabled(k)) << k;
        Bytes before = readFile(g.exe());
        g.store().setChecked("SWlod", true);
        g.applyOk();
        // Even with SWlod checked, Apply All leaves every byte alone.
        EXPECT_TRUE(readFile(g.exe()) == before);
    }
}

TEST(Executable, RimColourOfTeam4AndItsCompanion) {
    for (char layout : {'A', 'B'}) {
        DemoGame g(layout);
        const ExeLayout& l = layout == 'A' ? kLayoutA : kLayoutB;
        // The packed colour holds 238 in its low byte, 41 next and 36 in the third byte.
        std::uint32_t swatch = 238 + 256 * 41 + 65536 * 36;
        g.store().setColour("PanelRC4", swatch);
        g.store().setColour("PanelAC4", swatch);
        g.applyOk();
        Bytes b = readFile(g.exe());
        // The rim entry stores those bytes reversed, 0x24 0x29 0xEE, then 0x00. The arm table's
        // fifth four-byte entry, 16 bytes in and so team 4, ends in 0xFF instead.
        EXPECT_EQ(Bytes(b.begin() + l.rimTeam4, b.begin() + l.rimTeam4 + 4), (Bytes{0x24, 0x29, 0xEE, 0x00}));
        EXPECT_EQ(Bytes(b.begin() + l.armColours + 16, b.begin() + l.armColours + 20), (Bytes{0x24, 0x29, 0xEE, 0xFF}));
        // The companion value is a per-layout constant plus the rim colour read as a little-endian
        // 32-bit value, 0x00EE2924.
        EXPECT_EQ(u32At(b, l.rimTeam4Companion), (layout == 'A' ? 6573951u : 6552071u) + 0x00EE2924u);
        // The companion is never read back: a foreign value there changes nothing.
        poke(g.exe(), l.rimTeam4Companion, {1, 2, 3, 4});
        g.importOk();
        EXPECT_EQ(g.store().colour("PanelRC4"), swatch);
    }
}

TEST(Executable, TooShortIsRefusedBeforeAnythingIsWritten) {
    DemoGame g('A');
    std::uint64_t need = requiredExecutableSize(kLayoutA);
    Bytes whole = readFile(g.exe());
    // The file is one byte shorter than layout A needs.
    Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(need - 1));
    writeFileAtomic(g.exe(), cut);
    // A real edit, so the refusal cannot be explained by there being nothing to write.
    g.store().setText("LMDEdit105", "7");
    EXPECT_FALSE(g.ed.runCommand("ExportClick"));
    EXPECT_NE(g.lastMessage().find(g.exe()), std::string::npos) << g.lastMessage();
    EXPECT_NE(g.lastMessage().find("too short"), std::string::npos) << g.lastMessage();
    EXPECT_TRUE(readFile(g.exe()) == cut);
    // No backup copy is made either, so the size check runs before any file is touched.
    EXPECT_FALSE(fileExists(g.exe() + ".original"));
    // Reading it fails the same way, naming the file.
    EXPECT_FALSE(g.ed.runCommand("Import"));
    EXPECT_NE(g.lastMessage().find(g.exe()), std::string::npos) << g.lastMessage();
}

TEST(Executable, ANumberThatIsNotOneStopsApplyBeforeTheExecutableIsOpened) {
    DemoGame g('A');
    Bytes before = readFile(g.exe());
    // The first field holds a valid value; the second is rejected. Apply All stops on the bad one
    // and names it by panel, team and field.
    g.store().setText("LMDEdit3", "12");
    g.store().setText("LMDHP4", "1-2");
    EXPECT_FALSE(g.ed.runCommand("ExportClick"));
    EXPECT_EQ(g.lastMessage(), "Positions › Bar › Helmet Y: '1-2' is not a valid floating point value "
                               "(allowed: -1000000 to 1000000)\n"
                               "Nothing was changed: every game file keeps its old content.");
    // rfind with position 0 is a prefix test on the status line.
    EXPECT_EQ(g.ed.status().rfind("Apply All failed: Positions › Bar › Helmet Y: '1-2'", 0), 0u) << g.ed.status();
    EXPECT_TRUE(readFile(g.exe()) == before);
}

TEST(Executable, ANumberBeyondTheGamesRangeNamesItsField) {
    DemoGame g('A');
    Bytes before = readFile(g.exe());
    // 1e45 lies beyond the range the game's numbers can hold, and the message gives this field's
    // own limits.
    g.store().setText("LMDEW25", "1e45");
    EXPECT_FALSE(g.ed.runCommand("ExportClick"));
    EXPECT_EQ(g.lastMessage(), "Positions › Jordan › Steering wheel Z: '1e45' is out of the range of the game's numbers "
                               "(allowed: -100000 to 100000)\n"
                               "Nothing was changed: every game file keeps its old content.");
    EXPECT_TRUE(readFile(g.exe()) == before);
}

} // namespace
} // namespace vt::test
