// The saved-state file: checksum, name slots, wrapping, a missing or short
// file.
#include "GameFixture.h"

#include "veltrano/core/StoreKeys.h"
#include "veltrano/gamefiles/ExeLayout.h"
#include "veltrano/gamefiles/SavedState.h"

namespace vt::test {
namespace {

using namespace savedstate;

// The last four bytes of the file are replaced by the checksum while "abc" stays. A two-byte file
// has no room for one, so it throws FormatError and is left as it was.
TEST(SavedState, ChecksumOfTheExample) {
    TempDir dir;
    std::string f = dir.file("small.sav");
    dir.write("small.sav", std::string("abc") + std::string(4, '\x77'));
    SavedStateChecksum(f);
    EXPECT_EQ(readFile(f), (Bytes{'a', 'b', 'c', 0x8B, 0x81, 0x18, 0xA0}));
    // A file too short to hold a checksum is refused, unchanged.
    dir.write("tiny.sav", "ab");
    EXPECT_THROW(SavedStateChecksum(dir.file("tiny.sav")), FormatError);
    EXPECT_EQ(readFile(dir.file("tiny.sav")), (Bytes{'a', 'b'}));
}

TEST(SavedState, NameSlotsAndRangeEdges) {
    DemoGame g('A', false);
    // The 24 'z' bytes fill the first driver's slot with no terminating zero. Import still reads
    // the full 24 characters and nothing beyond them.
    poke(g.sav(), kDriverNames, Bytes(24, 'z')); // 24 letters, no zero byte
    // Zero bytes inside a team-name slot are skipped, so "a\0b\0c" reads as "abc".
    poke(g.sav(), kTeamNames + 13, {'a', 0, 'b', 0, 'c'});
    SavedStateChecksum(g.sav());
    g.importOk();
    auto& s = g.store();
    EXPECT_EQ(s.text("LMDDN0"), std::string(24, 'z'));
    EXPECT_EQ(s.text("LMDTN1").substr(0, 3), "abc");

    s.setText("LMDDN1", "ten chars!");
    // 30 characters are cut to the 24-byte slot, and driver 3's slot, which follows, keeps its
    // name.
    s.setText("LMDDN2", std::string(30, 'y')); // cut at the slot, driver 3 intact
    // The ends of each number's range.
    s.setText("LMDNB0", "255");
    s.setText("LMDFA0", "65535");
    s.setText("LMDQA0", "0");
    s.setCaption("PanelCG0", "255");
    s.setText("LMDPQ0", "32718");
    s.setText("LMDPR0", "-32817");
    g.applyOk();
    Bytes b = readFile(g.sav());
    Bytes name1(b.begin() + kDriverNames + 24, b.begin() + kDriverNames + 48);
    std::string ten = "ten chars!";
    Bytes want(24, 0);
    std::copy(ten.begin(), ten.end(), want.begin());
    // The ten characters are followed by zero bytes up to the end of the 24-byte slot.
    EXPECT_EQ(name1, want);
    // A driver number fits in one byte, so 255 is stored as it is.
    EXPECT_EQ(b[kDriverNumbers], 255);
    g.importOk();
    EXPECT_EQ(s.text("LMDNB0"), "255");
    EXPECT_EQ(s.text("LMDDN2"), std::string(24, 'y'));
    EXPECT_EQ(s.text("LMDDN3"), "david coulthard");
    EXPECT_EQ(s.text("LMDFA0"), "65535");
    EXPECT_EQ(s.text("LMDQA0"), "0");
    EXPECT_EQ(s.caption("PanelCG0"), "255");
    EXPECT_EQ(s.text("LMDPQ0"), "32718"); // stored 65535
    EXPECT_EQ(s.text("LMDPR0"), "-32817"); // stored 0
}

TEST(SavedState, GearCountOutsideTheUpDownRange) {
    DemoGame g('A', false);
    // A gear count of 9 is placed in the performance table, outside the range of the up-down
    // control.
    poke(g.exe(), kLayoutA.performanceTable + 242 + 2, {9});
    g.importOk();
    EXPECT_EQ(g.store().caption("PanelCG2"), "9");
    // The caption shows 9 while the control stays at 7. Applying writes 9 back, so the caption,
    // not the control position, is what gets stored.
    EXPECT_EQ(g.store().position("UpDown14"), 7);
    g.applyOk();
    EXPECT_EQ(readFile(g.exe())[kLayoutA.performanceTable + 242 + 2], 9);
}

TEST(SavedState, MissingFile) {
    DemoGame g('A', false);
    std::filesystem::remove(g.sav());
    g.importOk();
    // Import reports the missing file twice, once for the tyre brands and once for performances
    // and images, and goes on with defaults.
    const std::vector<std::string> expected = {
        "Sorry but f1gstate.sav file can't be found.\r\nYou have to run GP4 once to built it.\r\nDefault Tyre Brands will be used.",
        "Sorry but F1Gstate.sav file can't be found.\nTeam Performances and Images won't be loaded",
    };
    EXPECT_EQ(g.dialogs.messages, expected);
    EXPECT_EQ(g.store().text("LMDPQ0"), "-32817");
    EXPECT_EQ(g.store().text("LMDDN0"), "");
    EXPECT_EQ(g.store().caption("PanelTT22"), "McLaren"); // default brands
    EXPECT_FALSE(g.store().picture("ImageD1"));

    // Apply All: the tyre message, then the saved-state writer fails and
    // the performance table is left as it was.
    Bytes exe = readFile(g.exe());
    g.dialogs.messages.clear();
    EXPECT_FALSE(g.ed.runCommand("ExportClick"));
    // Apply All first explains that no tyre brands are exported. It then fails in the saved-state
    // writer with a message naming the file.
    ASSERT_EQ(g.dialogs.messages.size(), 2u);
    EXPECT_EQ(g.dialogs.messages[0], "Sorry but as f1gstate.sav file hadn't been found, tyre brands havn't been exported.");
    EXPECT_NE(g.dialogs.messages[1].find("f1gstate.sav"), std::string::npos);
    Bytes after = readFile(g.exe());
    const auto P = kLayoutA.performanceTable;
    // The 253 bytes of the performance table in the executable are compared and must be unchanged.
    EXPECT_TRUE(std::equal(exe.begin() + P, exe.begin() + P + 253, after.begin() + P));
}

TEST(SavedState, TooShortFileIsRefusedUnchanged) {
    DemoGame g('A');
    Bytes whole = readFile(g.sav());
    // The file is one byte under the minimum size the saved-state code accepts.
    Bytes cut(whole.begin(), whole.begin() + kMinimumSize - 1);
    writeFileAtomic(g.sav(), cut);
    // An edit that needs the saved-state file, so Apply All has to open it.
    g.store().setPosition("UpDown1", 1);
    EXPECT_FALSE(g.ed.runCommand("ExportClick"));
    EXPECT_NE(g.lastMessage().find(g.sav()), std::string::npos) << g.lastMessage();
    EXPECT_TRUE(readFile(g.sav()) == cut);
}

} // namespace
} // namespace vt::test
