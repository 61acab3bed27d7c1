// Carshape names in the game's Western code page on disk (the executable's
// slots, the archive's entry names, team files) and in Unicode in the window.
#include "DemoEditor.h"

#include "veltrano/core/FieldNames.h"
#include "veltrano/core/FileIO.h"
#include "veltrano/gamefiles/ExeLayout.h"
#include "veltrano/wad/WadArchive.h"
#include "veltrano/wad/WadState.h"

#include <gtest/gtest.h>

namespace vt::test {
namespace {

// Renames an entry of the archive in place (its 128-byte name field).
void renameEntry(const std::string& wad, const std::string& from, const std::string& to) {
    WadArchive a = readWadDirectory(wad);
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The stored name must match from exactly, byte for byte.
        if (wadStoredName(a.rawNames[i]) != from) continue;
        std::string raw = wadRawName(to);
        // The new raw name overwrites the entry's name field in place, at the header size plus i
        // directory records.
        writeAt(wad, kWadHeaderSize + i * kWadRecordSize, Bytes(raw.begin(), raw.end()));
        return;
    }
    // Reached only when no entry carries the name from.
    FAIL() << "no entry " << from;
}

Bytes slot32(const std::string& bytes) {
    // The name is followed by zero bytes that fill the 32-byte slot.
    Bytes b(32, 0);
    std::copy(bytes.begin(), bytes.end(), b.begin());
    return b;
}

// Ferrari's carshape renamed "F\xE9rrari" in the archive and the executable's slot.
struct AccentedCarshape : DemoEditor {
    // Without withCpTexture, the cp texture keeps its old name, so the carshape has none under its
    // new name and a test can watch it being added.
    explicit AccentedCarshape(bool withCpTexture = true) {
        renameEntry(wad(), "cars\\car_ferrari_car1_lod_0.gp4", "cars\\car_f\xE9rrari_car1_lod_0.gp4");
        if (withCpTexture) renameEntry(wad(), "cars\\cp_ferrari.tex", "cars\\cp_f\xE9rrari.tex");
        // \xE9 is a single code-page byte in the executable's first carshape slot, which Import
        // shows as U+00E9.
        writeAt(exe(), kLayoutA.carshapeNames, slot32("F\xE9rrari"));
    }
    std::string wad() const { return dir.file("cars.wad"); }
    std::string exe() const { return dir.file("GP4.exe"); }
    std::string sav() const { return dir.file("f1gstate.sav"); }
    // Gives an empty string when no message has been shown.
    std::string lastMessage() const { return dialogs.messages.empty() ? "" : dialogs.messages.back(); }
};

TEST(CarshapeCodePage, AnAccentedCarshapeIsShownInItsLettersAndSurvivesImportAndApply) {
    AccentedCarshape g;
    const Bytes exe = readFile(g.exe()), wad = readFile(g.wad());
    ASSERT_TRUE(g.ed.runCommand("Import")) << g.lastMessage();
    EXPECT_EQ(g.ed.tables.CarshapeNames[0], "F\u00E9rrari");
    EXPECT_EQ(g.ed.store.selectedItem("lmdSlot0"), "F\u00E9rrari");
    EXPECT_FALSE(g.ed.state.missingCarshape) << g.lastMessage();
    // Its body and cp texture are found under the code-page name.
    for (const std::string& m : wadState(g.ed).missingTextures) EXPECT_EQ(m.find("rrari"), std::string::npos) << m;

    ASSERT_TRUE(g.ed.runCommand("ExportClick")) << g.lastMessage();
    // Apply with nothing changed has to leave the executable and the archive byte for byte as they
    // were.
    EXPECT_TRUE(readFile(g.exe()) == exe);
    EXPECT_TRUE(readFile(g.wad()) == wad);
    ASSERT_TRUE(g.ed.runCommand("Import")) << g.lastMessage();
    EXPECT_EQ(g.ed.store.selectedItem("lmdSlot0"), "F\u00E9rrari");
}

TEST(CarshapeCodePage, AMissingCpTextureIsAddedUnderTheCodePageName) {
    AccentedCarshape g(false);
    ASSERT_TRUE(g.ed.runCommand("Import")) << g.lastMessage();
    ASSERT_TRUE(g.ed.runCommand("ExportClick")) << g.lastMessage();
    WadArchive a = readWadDirectory(g.wad());
    // findEntry is given the Unicode name but finds the entry stored in the code page.
    EXPECT_TRUE(a.findEntry("cp_f\u00E9rrari.tex").has_value());
    // The texture is appended last, named with the slot's spelling (capital F) in code-page bytes.
    EXPECT_EQ(wadStoredName(a.rawNames.back()), "cars\\cp_F\xE9rrari.tex");
}

TEST(CarshapeCodePage, DeletingAnAccentedCarshapeRemovesItsCodePageEntries) {
    AccentedCarshape g;
    ASSERT_TRUE(g.ed.runCommand("Import")) << g.lastMessage();
    const std::size_t before = readWadDirectory(g.wad()).size();
    // Selects the accented carshape in the delete list, and answerYes confirms the dialog the
    // command opens.
    g.ed.store.setIndex("LMDDelTeam", 0, false);
    ASSERT_EQ(g.ed.store.selectedItem("LMDDelTeam"), "F\u00E9rrari");
    g.dialogs.answerYes();
    ASSERT_TRUE(g.ed.runCommand("LMDButton15Click")) << g.lastMessage();
    WadArchive a = readWadDirectory(g.wad());
    // Its body goes (the demo's only file named "..._f\xE9rrari_...").
    EXPECT_EQ(a.size(), before - 1);
    EXPECT_FALSE(a.findEntry("car_f\u00E9rrari_car1_lod_0.gp4"));
    // Entries of other carshapes are kept.
    EXPECT_TRUE(a.findEntry("car_mclaren_car1_lod_0.gp4"));
}

TEST(CarshapeCodePage, ALetterOutsideTheCodePageIsRefusedNamingTheFieldWithFilesUnchanged) {
    AccentedCarshape g;
    ASSERT_TRUE(g.ed.runCommand("Import")) << g.lastMessage();
    const Bytes exe = readFile(g.exe()), wad = readFile(g.wad()), sav = readFile(g.sav());
    // U+0141 has no byte in the game's code page, so Apply has to refuse before writing any file.
    g.ed.store.setItems("lmdSlot3", {"\u0141ada"});
    g.ed.store.setIndex("lmdSlot3", 0, false);
    EXPECT_FALSE(g.ed.runCommand("ExportClick"));
    // The message names the field through fieldName, then the letter that cannot be written.
    EXPECT_NE(g.lastMessage().find(fieldName("lmdSlot3") + ": the letter '\u0141' has no place in the game's code page"),
              std::string::npos)
        << g.lastMessage();
    EXPECT_TRUE(readFile(g.exe()) == exe);
    EXPECT_TRUE(readFile(g.wad()) == wad);
    EXPECT_TRUE(readFile(g.sav()) == sav);
}

} // namespace
} // namespace vt::test
