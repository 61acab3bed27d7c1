/*
 * Tests the team file in both directions: buildTeamFile turns the store into bytes for the masks
 * computeSaveMasks reads from the save dialog's boxes, the save form writes those bytes to disk,
 * and the load menu reads them back into the store and the preview tables. A version-4 file starts
 * with a 20-byte header, a 16-bit version and nine 16-bit section masks, and then holds one entry
 * for each set mask bit. Older files without a header are recognised by their size. Each test
 * starts from an EditorFixture whose fields fillShownValues has set. The fixture's dialogs must
 * have their answers queued before the command that asks runs.
 */
#include "EditorFixture.h"

#include "veltrano/editorfiles/SaveSelection.h"
#include "veltrano/editorfiles/TeamFile.h"

#include "veltrano/core/Bytes.h"
#include "veltrano/core/FieldNames.h"
#include "veltrano/core/GameForms.h"
#include "veltrano/core/Selection.h"

#include <gtest/gtest.h>

#include <map>

using namespace vt;
using vt::test::EditorFixture;
using vt::test::f32At;
using vt::test::i16At;
using vt::test::u32At;

namespace {
// Writes the version and then one word per mask, so nine masks give the 20-byte version-4 header
// that the tests compare against and prepend to hand-made files.
std::vector<std::uint8_t> header(int version, std::initializer_list<std::uint16_t> masks) {
    ByteWriter w;
    w.u16(static_cast<std::uint16_t>(version));
    for (auto m : masks) w.u16(m);
    return std::move(w.data());
}

// Saves through the menu command and the dialog's "Save" button.
void saveThroughDialog(EditorFixture& f, const std::string& path, int filter = 1) {
    f.ed.runCommand("SaveQuillonfile1Click");
    f.dialogs.answerFile(path, filter);
    ASSERT_TRUE(f.ed.runCommand("TFormSave.LMDButton1Click"));
}
// The result of the load is not asserted, so the tests of broken files can still inspect the
// messages and the store afterwards.
void loadThroughMenu(EditorFixture& f, const std::string& path) {
    f.dialogs.answerFile(path);
    f.ed.runCommand("LoadQuillonfile1Click");
}
} // namespace

// Size trace: 20 header bytes, two 20-byte camera records, two 8-byte helmet entries and two
// 32-byte name slots make 140 bytes. The sections start at offsets 20, 60 and 76.
TEST(TeamFile, SectionsGoHighestFirstAndCarshapeNamesAscending) {
    EditorFixture f;
    f.fillShownValues();
    auto& s = f.ed.store;
    s.setText("LMDEdit2", "77", false);   // Camera 1 (record 2) X
    s.setText("LMDEdit105", "55", false); // Cockpit X
    // These boxes give the camera mask 0b101 (records 0 and 2) and the mask 0b100001 (teams 0 and
    // 5) in both the helmet section and the slot section, as the checks on the header words
    // confirm.
    for (const char* box : {"CBCam1", "CBCam3", "CB2", "CB52", "CB7", "CB57"}) s.setChecked(box, true);
    Bytes b = buildTeamFile(f.ed, computeSaveMasks(s));

    ASSERT_EQ(b.size(), 20u + 2 * 20 + 2 * 8 + 2 * 32);
    EXPECT_EQ(i16At(b, 0), 4);
    EXPECT_EQ(i16At(b, 2), 0b101);      // camera mask
    EXPECT_EQ(i16At(b, 6), 0b100001);   // helmet mask
    EXPECT_EQ(i16At(b, 18), 0b100001);  // slot mask
    EXPECT_EQ(i16At(b, 20), 77);        // record 2 first ...
    EXPECT_EQ(i16At(b, 40), 55);        // ... then record 0
    EXPECT_FLOAT_EQ(f32At(b, 64), 1.05f);  // team 5's helmet Y before ...
    EXPECT_FLOAT_EQ(f32At(b, 68), -0.5f);  // ... team 0's helmet Z
    // Each slot is 32 bytes long and is padded with zeros. The prefixes below include the NUL,
    // which proves that each name is terminated inside its slot.
    std::string first(b.begin() + 76, b.begin() + 76 + 32), second(b.begin() + 108, b.end());
    EXPECT_EQ(first.substr(0, 6), std::string("Prost\0", 6)); // team 0 shows item 10
    EXPECT_EQ(second.substr(0, 7), std::string("Jordan\0", 7)); // team 5 shows item 5
}

// The file should hold only the header, with version 4 and nine zero masks. Loading it must still
// leave every field as it was before two fields were given off-format text, and it must run the
// carshape-name apply step once.
TEST(TeamFile, NothingSelectedWritesTwentyBytesAndLoadingOnlyNormalizes) {
    EditorFixture f;
    f.fillShownValues();
    std::string p = f.path("empty.car");
    f.ed.runCommand("TFormSave.LMDButton2Click"); // select everything ...
    f.ed.runCommand("TFormSave.LMDButton2Click"); // ... and nothing
    saveThroughDialog(f, p);
    auto b = EditorFixture::bytesOf(p);
    EXPECT_EQ(b, header(4, {0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(f.ed.status(), "All Team Datas have been saved");
    // A successful save remembers the chosen path in the settings, under the save key.
    EXPECT_EQ(f.settings.values["Veltrano/SaveTeamPath"], p);

    for (int t = 0; t < 11; ++t) f.ed.tables.CarshapeNames[t] = test::kShapes[10 - t];
    // The snapshot is taken before the two edits that follow. Because the comparison at the end is
    // against this snapshot, the load has to bring the edited fields back to their earlier values.
    auto before = test::valuesOf(f.ed.store);
    f.ed.store.setText("LMDHP3", "103.4", false);
    f.ed.store.setText("LMDEW24", "-3.24", false);
    loadThroughMenu(f, p);
    EXPECT_EQ(f.ed.status(), "All Team settings have been loaded");
    std::string diff;
    EXPECT_TRUE(test::sameValues(test::valuesOf(f.ed.store), before, &diff)) << diff;
    EXPECT_EQ(f.applyCarshapeRuns, 1); // the carshape names are applied again
}

// Size trace for a full save: 20 + 12×20 + 4 = 264, plus 11 teams × 64 bytes per team (704), plus
// 48 + 12 + 12 bytes, totals 1040.
TEST(TeamFile, EverythingSavedLoadsBackUnchanged) {
    EditorFixture f;
    f.fillShownValues();
    std::string p = f.path("all.car");
    // Setting SaveSelectAll directly stands in for ticking every box in the dialog.
    f.ed.state.SaveSelectAll = true;
    saveThroughDialog(f, p);
    auto saved = test::valuesOf(f.ed.store);
    auto cockpit = f.ed.tables.CockpitFloats;
    EXPECT_EQ(EditorFixture::bytesOf(p).size(), 20u + 12 * 20 + 4 + 11 * (4 + 8 + 8 + 4 + 4 + 4 + 32) + 48 + 12 + 12);

    // Change everything the file carries, then load it back.
    EditorFixture g;
    g.fillShownValues();
    g.ed.runCommand("TFormSave.LMDButton2Click");
    auto& s = g.ed.store;
    for (int t = 0; t < 11; ++t) {
        s.setText(key("LMDTC", t), "99", false);
        s.setText(key("LMDEW", t + 20), "1", false);
        s.setColour(key("PanelRC", t), 0, false);
        s.setIndex(key("lmdSlot", t), 0, false);
        s.setPosition(key("UpDown", t + 1), 0, false);
        s.setCaption(key("PanelTT", t + 21), "Bridgestone", false);
    }
    s.setText("LMDEdit45", "1", false);
    s.setText("LMDEdit115", "1", false);
    s.setText("LMDEdit101", "1", false);
    s.setText("LMDTP7", "1", false);
    s.setText("LMDDB1", "0", false);
    // The cockpit floats are cleared so that the check further down can only pass if the load
    // writes them again from the file.
    g.ed.tables.CockpitFloats = {};
    loadThroughMenu(g, p);
    std::string diff;
    EXPECT_TRUE(test::sameValues(test::valuesOf(g.ed.store), saved, &diff)) << diff;
    EXPECT_EQ(g.ed.tables.CockpitFloats, cockpit);
    // Team 0's carshape name comes back as well, even though its slot index was set to 0 above.
    EXPECT_EQ(g.ed.tables.CarshapeNames[0], "Prost");
}

// A file with one team's value per section: that value comes from the file,
// the same kind of value of every other team stays as the fields show it,
// and the tables the preview draws from agree with the fields afterwards.
TEST(TeamFile, APartialFileReplacesOnlyTheTeamsItCarries) {
    struct Section {
        const char* box;   // the team's box of the section in the save dialog
        const char* field; // a field of that team ...
        const char* other; // ... and the same field of another team
    } sections[] = {
        {"CB71", "LMDTC7", "LMDTC2"},    // T-cam of team 7
        {"CB22", "LMDHP22", "LMDHP25"},  // helmet of team 2
        {"CB53", "LMDEW25", "LMDEW22"},  // external wheel of team 5
    };
    EditorFixture f;
    f.fillShownValues();
    auto& s = f.ed.store;
    for (const Section& c : sections) s.setChecked(c.box, true);
    s.setChecked("CB84", true); // arm colour of team 8
    s.setChecked("CB15", true); // rim colour of team 1
    std::string p = f.path("some.car");
    saveThroughDialog(f, p);
    std::map<std::string, std::string> savedTexts;
    for (const Section& c : sections) savedTexts[c.field] = s.text(c.field);
    const std::uint32_t savedArm = s.colour("PanelAC8"), savedRim = s.colour("PanelRC1");

    // Each section's saved field and the same field of another team both get new text. After the
    // load, only the team the file carries should get its saved value back.
    for (const Section& c : sections) {
        s.setText(c.field, "3", false);
        s.setText(c.other, "4", false);
    }
    for (const char* swatch : {"PanelAC8", "PanelAC2", "PanelRC1", "PanelRC2"}) s.setColour(swatch, 0x010203u, false);
    loadThroughMenu(f, p);

    for (const Section& c : sections) {
        EXPECT_EQ(s.text(c.field), savedTexts[c.field]) << c.field;
        EXPECT_EQ(s.text(c.other), "4") << c.other;
    }
    EXPECT_EQ(s.colour("PanelAC8"), savedArm);
    EXPECT_EQ(s.colour("PanelRC1"), savedRim);
    EXPECT_EQ(s.colour("PanelAC2"), 0x010203u);
    EXPECT_EQ(s.colour("PanelRC2"), 0x010203u);
    const auto& tb = f.ed.tables;
    // The preview tables have to follow the fields. Team 2's T-cam field was left at "4", so its Y
    // in the table is 2×4 + 160 = 168, which is the same encoding ValueEncodings shows for the
    // file.
    EXPECT_EQ(tb.TCamPositions[2].y, 2 * 4 + 160);
    EXPECT_FLOAT_EQ(tb.HelmetPositions[5].z, 0.04f);
    EXPECT_FLOAT_EQ(tb.WheelPositions[2].z, 0.02f);
    EXPECT_EQ(tb.ArmColours[2], ColourToRaw(0x010203u, true));
}

// Each case uses a fresh fixture. It saves one field through its box, checks the 16-bit word at
// the given offset, sets the field to "0" and loads the file again. Camera direction: 180 is
// stored as 180×182 = 32760, and 181 becomes -179, stored as -179×182 = -32578. T-cam: Y is stored
// as 160 + 2×value (10 gives 180) and Z as -122 + 2×value (10 gives -102).
TEST(TeamFile, ValueEncodings) {
    struct Case {
        const char* box;
        const char* field;
        const char* shown;
        std::size_t offset; // of the word in the file
        int word;
        const char* readBack;
    } cases[] = {
        {"CBCam3", "LMDEdit32", "180", 20 + 6, 32760, "180"},    // Camera 1 direction
        {"CBCam3", "LMDEdit32", "181", 20 + 6, -32578, "-179"},  // the same angle
        {"CBCam1", "LMDEdit115", "15", 20 + 4, 10, "15"},        // cockpit Y kept 5 lower
        {"CBCam1", "LMDEdit115", "-5", 20 + 4, -10, "-5"},
        {"CBCam2", "LMDEdit106", "-9", 20, -9, "-9"},            // T-Cam is record 11
        {"CBCam12", "LMDEdit1", "-9", 20, -9, "-9"},             // Camera 10 is record 1
        {"CBCam13", "LMDEdit101", "33", 20, 33, "33"},           // chase, not doubled
        {"CB1", "LMDTC0", "10", 22, 180, "10"},                  // T-cam Y
        {"CB1", "LMDTC20", "10", 20, -102, "10"},                // T-cam Z
    };
    for (const Case& c : cases) {
        EditorFixture f;
        f.fillShownValues();
        f.ed.store.setText(c.field, c.shown, false);
        f.ed.store.setChecked(c.box, true);
        std::string p = f.path("enc.car");
        saveThroughDialog(f, p);
        auto b = EditorFixture::bytesOf(p);
        EXPECT_EQ(i16At(b, c.offset), c.word) << c.field << "=" << c.shown;
        f.ed.store.setText(c.field, "0", false);
        loadThroughMenu(f, p);
        EXPECT_EQ(f.ed.store.text(c.field), c.readBack) << c.field << "=" << c.shown;
    }
}

// The stored colour 238 + 41×256 + 36×65536 is 0x2429EE. Its three bytes appear reversed as
// 0xEE2924 in both raw forms. The arm word also carries 0xFF in its top byte, while the rim word
// has 0 there. The size is 20 + 4 + 4 + 4 = 32.
TEST(TeamFile, ColoursAndTyreTypesInTheirRawForms) {
    EditorFixture f;
    f.fillShownValues();
    auto& s = f.ed.store;
    s.setColour("PanelAC4", 238 + 41 * 256 + 36 * 65536, false);
    s.setColour("PanelRC4", 238 + 41 * 256 + 36 * 65536, false);
    for (const char* box : {"CB44", "CB45", "CB16"}) s.setChecked(box, true);
    Bytes b = buildTeamFile(f.ed, computeSaveMasks(s));
    ASSERT_EQ(b.size(), 32u);
    EXPECT_EQ(u32At(b, 20), 0xFFEE2924u); // arm: bytes 24 29 EE FF
    EXPECT_EQ(u32At(b, 24), 0x00EE2924u); // rim: bytes 24 29 EE 00
    EXPECT_EQ(u32At(b, 28), 2u);          // McLaren brand of team 1
}

TEST(TeamFile, CarshapeNamesFillTheirSlotAndComeBackLowerCased) {
    EditorFixture f;
    f.fillShownValues();
    // A 31-character name plus its terminating zero exactly fills the 32-byte slot at offset 20.
    std::string longName(31, 'q');
    f.ed.store.setItems("lmdSlot0", {longName});
    f.ed.store.setIndex("lmdSlot0", 0, false);
    f.ed.store.setChecked("CB7", true);
    Bytes b = buildTeamFile(f.ed, computeSaveMasks(f.ed.store));
    ASSERT_EQ(b.size(), 52u);
    EXPECT_EQ(std::string(b.begin() + 20, b.begin() + 51), longName);
    EXPECT_EQ(b[51], 0);

    // A name stored in capitals comes back with only its first letter so.
    f.ed.store.setItems("lmdSlot0", test::kShapes);
    // This file holds only the slot mask with team 0's bit set, followed by an upper-case name
    // padded to the end of its 32-byte slot (52 bytes in all). The load must lower-case the name
    // in the table, the preview and the slot's selection.
    Bytes shouted = header(4, {0, 0, 0, 0, 0, 0, 0, 0, 1});
    for (char c : std::string("MINARDI")) shouted.push_back(static_cast<std::uint8_t>(c));
    shouted.resize(52, 0);
    std::string p = f.path("names.car");
    EditorFixture::writeBytes(p, shouted);
    loadThroughMenu(f, p);
    EXPECT_EQ(f.ed.tables.CarshapeNames[0], "Minardi");
    EXPECT_EQ(f.ed.preview.carshapeName, "Minardi");
    EXPECT_EQ(f.ed.store.selectedItem("lmdSlot0"), "Minardi");

    // Longer than its slot: refused, nothing written.
    f.ed.store.setItems("lmdSlot0", {std::string(33, 'x')});
    f.ed.store.setIndex("lmdSlot0", 0, false);
    EXPECT_THROW(buildTeamFile(f.ed, computeSaveMasks(f.ed.store)), Error);
}

TEST(TeamFile, CarshapeNamesInTheGamesCodePage) {
    EditorFixture f;
    f.fillShownValues();
    std::vector<std::string> shapes = test::kShapes;
    shapes.push_back("F\u00E9rrari");
    f.ed.store.setItems("lmdSlot0", shapes);
    // A file another tool wrote with the name in the code page.
    Bytes other = header(4, {0, 0, 0, 0, 0, 0, 0, 0, 1});
    for (char c : std::string("F\xE9rrari")) other.push_back(static_cast<std::uint8_t>(c));
    other.resize(52, 0);
    std::string p = f.path("accented.car");
    EditorFixture::writeBytes(p, other);
    loadThroughMenu(f, p);
    EXPECT_EQ(f.ed.tables.CarshapeNames[0], "F\u00E9rrari");
    EXPECT_EQ(f.ed.store.selectedItem("lmdSlot0"), "F\u00E9rrari");
    f.ed.store.setChecked("CB7", true);
    Bytes saved = buildTeamFile(f.ed, computeSaveMasks(f.ed.store));
    ASSERT_EQ(saved.size(), 52u);
    EXPECT_TRUE(Bytes(saved.begin() + 20, saved.end()) == Bytes(other.begin() + 20, other.end()));

    // 32 accented letters fill the slot; a letter the code page cannot hold is refused naming the field.
    std::string full;
    for (int i = 0; i < 32; ++i) full += "\u00E9";
    struct Case {
        std::string name;
        bool saved;
    } cases[] = {{full, true}, {full + "\u00E9", false}, {"\u0141ada", false}};
    for (const auto& c : cases) {
        f.ed.store.setItems("lmdSlot0", {c.name});
        f.ed.store.setIndex("lmdSlot0", 0, false);
        if (c.saved) {
            Bytes b = buildTeamFile(f.ed, computeSaveMasks(f.ed.store));
            EXPECT_TRUE(Bytes(b.begin() + 20, b.end()) == Bytes(32, 0xE9));
            continue;
        }
        // Either exception type counts as a refusal. Each handler checks its own message text, and
        // a save that does not throw is reported as a failure.
        try {
            buildTeamFile(f.ed, computeSaveMasks(f.ed.store));
            ADD_FAILURE() << c.name << " was saved";
        } catch (const ConversionError& e) {
            EXPECT_NE(std::string(e.what()).find(fieldName("lmdSlot0")), std::string::npos) << e.what();
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find("longer than 32"), std::string::npos) << e.what();
        }
    }
}

TEST(TeamFile, VersionThreeHasNoWheelsOrNames) {
    EditorFixture f;
    f.fillShownValues();
    std::vector<std::string> wheels;
    for (int t = 0; t < 31; ++t) wheels.push_back(f.ed.store.text(key("LMDEW", t % 11 + (t > 10 ? 20 : 0))));
    // Masks announce wheels and names, which a version-3 file cannot hold;
    // the one T-cam entry of team 2 follows the 16-byte header.
    Bytes b = header(3, {0, 1 << 2, 0, 0, 0, 0, 0, 0x7FF, 0x7FF});
    // Cutting the header to 16 bytes leaves the version and its first seven masks, which is the
    // header size of version 3. The one set bit, 1<<2, selects team 2's T-cam entry.
    b.resize(16);
    ByteWriter w;
    // The Z word is written first and then the Y word. They should read back as LMDTC22 = 5 and
    // LMDTC2 = 8.
    w.i16(-122 + 2 * 5);
    w.i16(160 + 2 * 8);
    b.insert(b.end(), w.data().begin(), w.data().end());
    std::string p = f.path("v3.car");
    EditorFixture::writeBytes(p, b);
    loadThroughMenu(f, p);
    EXPECT_TRUE(f.dialogs.messages.empty()) << f.dialogs.messages.front();
    EXPECT_EQ(f.ed.store.text("LMDTC2"), "8");
    EXPECT_EQ(f.ed.store.text("LMDTC22"), "5");
    EXPECT_EQ(f.applyCarshapeRuns, 0);
    for (int t = 0; t < 31; ++t) EXPECT_EQ(f.ed.store.text(key("LMDEW", t % 11 + (t > 10 ? 20 : 0))), wheels[t]);
    for (int t = 0; t < 11; ++t) EXPECT_EQ(f.ed.store.index(key("lmdSlot", t)), 10 - t);
}

// Old files have no header. The data written here adds up to 580 bytes: 12 ten-word camera
// records, two words, 11 T-cam pairs, 11 helmet float pairs, two sets of 11 colours, 12 floats, 11
// tyre words and 6 floats. Cutting it to 556 bytes drops the last 24 bytes. The 600-byte file is
// padded with zeros and is expected to load like the 556-byte one.
TEST(TeamFile, OldLayoutsOf556And580Bytes) {
    for (std::size_t size : {556u, 580u, 600u}) {
        EditorFixture f;
        f.fillShownValues();
        ByteWriter w;
        for (int r = 0; r < 12; ++r)
            for (int i = 0; i < 10; ++i) w.i16(static_cast<std::int16_t>(i == 2 ? 10 : i < 3 ? r : i < 6 ? 182 * 10 : 1));
        w.i16(21);
        w.i16(-22);
        for (int t = 0; t < 11; ++t) { w.i16(-122); w.i16(160 + 2 * t); }
        for (int t = 0; t < 11; ++t) { w.f32(0.5f); w.f32(0.25f); }
        for (int t = 0; t < 11; ++t) w.u32(0xFF0000FFu);
        for (int t = 0; t < 11; ++t) w.u32(0x00FF0000u);
        for (int i = 0; i < 12; ++i) w.f32(0.5f * static_cast<float>(i));
        for (int t = 0; t < 11; ++t) w.u32(t % 3 ? 0x03340334u : 0x03350335u);
        for (int i = 0; i < 6; ++i) w.f32(0.25f);
        Bytes b = w.data();
        b.resize(size, 0);
        std::string p = f.path("old.car");
        EditorFixture::writeBytes(p, b);
        loadThroughMenu(f, p);
        auto& s = f.ed.store;
        SCOPED_TRACE(size);
        EXPECT_EQ(s.text("LMDEdit115"), "15"); // the cockpit's Y, 5 lower in the file
        EXPECT_EQ(s.text("LMDEdit7"), "7");
        EXPECT_EQ(s.text("LMDEdit37"), "10");
        EXPECT_EQ(s.text("LMDEdit101"), "21");
        EXPECT_EQ(s.text("LMDTC4"), "4");
        EXPECT_EQ(s.text("LMDTC24"), "0");
        EXPECT_EQ(s.text("LMDHP4"), "25");
        EXPECT_EQ(s.colour("PanelAC4"), 0xFF0000u); // blue
        EXPECT_EQ(s.colour("PanelRC4"), 0x0000FFu); // red
        EXPECT_EQ(s.position("UpDown1"), 0);
        EXPECT_EQ(s.caption("PanelTT22"), "Michelin");
        EXPECT_EQ(s.text("LMDTP2"), "100");
        EXPECT_EQ(s.text("LMDTP3"), "50");
        EXPECT_EQ(s.text("LMDEW4"), "14.5");         // untouched
        EXPECT_EQ(s.index("lmdSlot4"), 6);           // untouched
        // Only the 580-byte file carries the cockpit.
        EXPECT_EQ(s.text("LMDSW1"), size == 580 ? "115" : "115");
        EXPECT_EQ(s.text("LMDDB0"), size == 580 ? "50.6" : "100.6");
        EXPECT_EQ(s.text("LMDSW0"), size == 580 ? "25" : "12.5");
    }
}

// Each broken file must produce exactly one message, which names the path and contains the
// expected fragment. The store must stay untouched and live updates must end back at 1.
// "short.car" announces camera record 0, which needs bytes 20 to 39, but the file ends at byte 30.
// The mask cases set bit 12 for camera records and bit 11 for teams.
TEST(TeamFile, BrokenFilesChangeNothing) {
    struct Case {
        const char* name;
        Bytes bytes;
        const char* says;
    } cases[] = {
        {"short.car", [] { Bytes b = header(4, {1, 0, 0, 0, 0, 0, 0, 0, 0}); b.resize(30); return b; }(), "ends before"},
        {"shortheader.car", header(4, {0, 0, 0}), "header"},
        {"mask.car", header(4, {1 << 12, 0, 0, 0, 0, 0, 0, 0, 0}), "do not exist"},
        {"team.car", header(4, {0, 1 << 11, 0, 0, 0, 0, 0, 0, 0}), "do not exist"},
        {"old.car", Bytes(555, 1), "556"},
        {"tiny.car", Bytes(1, 4), "too short"},
    };
    for (auto& c : cases) {
        EditorFixture f;
        f.fillShownValues();
        auto before = test::valuesOf(f.ed.store);
        std::string p = f.path(c.name);
        EditorFixture::writeBytes(p, c.bytes);
        loadThroughMenu(f, p);
        ASSERT_EQ(f.dialogs.messages.size(), 1u) << c.name;
        EXPECT_NE(f.dialogs.messages[0].find(p), std::string::npos) << f.dialogs.messages[0];
        EXPECT_NE(f.dialogs.messages[0].find(c.says), std::string::npos) << f.dialogs.messages[0];
        EXPECT_TRUE(test::sameValues(test::valuesOf(f.ed.store), before)) << c.name;
        EXPECT_EQ(f.ed.state.LiveUpdates, 1) << c.name;
    }
}

TEST(TeamFile, UnknownTyreTypeIsReportedAndLeavesThatBrand) {
    EditorFixture f;
    f.fillShownValues();
    ByteWriter w;
    // The header bytes are copied into the writer one at a time, so the two 32-bit tyre values
    // follow them directly. With mask 0b11, the higher team is written first.
    for (auto v : header(4, {0, 0, 0, 0, 0, 0b11, 0, 0, 0})) w.u8(v);
    w.i32(1);  // team 1: Michelin
    w.i32(5);  // team 0: no such brand
    std::string p = f.path("tyres.car");
    EditorFixture::writeBytes(p, w.data());
    loadThroughMenu(f, p);
    ASSERT_EQ(f.dialogs.messages.size(), 1u);
    EXPECT_NE(f.dialogs.messages[0].find(p), std::string::npos);
    // The message names the path and the brand of the team whose value was unknown. Team 0's brand
    // position stays as it was, team 1 gets Michelin, and the load still reports that it finished.
    EXPECT_NE(f.dialogs.messages[0].find("Ferrari"), std::string::npos);
    EXPECT_EQ(f.ed.store.position("UpDown1"), 0);
    EXPECT_EQ(f.ed.store.position("UpDown2"), 1);
    EXPECT_EQ(f.ed.store.caption("PanelTT22"), "Michelin");
    EXPECT_EQ(f.ed.status(), "All Team settings have been loaded");
}

TEST(TeamFile, LoadPreviewsTheFirstTeamAndRunsThePreviewRules) {
    EditorFixture f;
    f.fillShownValues();
    std::vector<std::string> ran;
    for (const char* k : {"LMDDB0", "LMDTP1", "LMDHP0"})
        f.ed.store.bindRule(k, Field::Text, [&, k](const std::string&, int) {
            if (f.ed.state.live()) ran.push_back(k);
        });
    f.ed.store.bindRule("PanelAC", Field::Colour, [&](const std::string& k, int) {
        if (f.ed.state.live()) ran.push_back(k);
    });
    f.ed.store.bindRule("PanelRC", Field::Colour, [&](const std::string& k, int) {
        if (f.ed.state.live()) ran.push_back(k);
    });
    // Team 3 is previewed before the round trip, so the SelectedTeam of 0 checked below must come
    // from the load.
    carRefresh(f.ed, 3);
    std::string p = f.path("x.car");
    f.ed.store.setChecked("CBA31", true);
    saveThroughDialog(f, p);
    loadThroughMenu(f, p);
    EXPECT_EQ(ran, (std::vector<std::string>{"LMDDB0", "LMDTP1", "PanelRC0", "PanelAC0", "LMDHP0"}));
    EXPECT_EQ(f.ed.state.SelectedTeam, 0);
    EXPECT_EQ(f.ed.state.LiveUpdates, 1);
}

// Both dialogs are cancelled. The save request is still built from the last loaded path: it takes
// its file name from that path, uses filter 2 because a .cam file was loaded, and uses the default
// extension "car". No settings key is written and no message is shown.
TEST(TeamFile, CancelledDialogsChangeNothing) {
    EditorFixture f;
    f.fillShownValues();
    f.settings.values["Veltrano/LoadTeamPath"] = "/somewhere/cams.cam";
    f.ed.runCommand("SaveQuillonfile1Click");
    f.dialogs.answerCancel();
    f.ed.runCommand("TFormSave.LMDButton1Click");
    ASSERT_EQ(f.dialogs.fileRequests.size(), 1u);
    const auto& r = f.dialogs.fileRequests[0];
    EXPECT_EQ(r.title, "Save CamSet");
    EXPECT_EQ(r.fileName, "cams.cam");
    EXPECT_EQ(r.filterIndex, 2); // a camera set was loaded last
    EXPECT_EQ(r.defaultExtension, "car");
    EXPECT_FALSE(f.settings.values.count("Veltrano/SaveTeamPath"));

    f.dialogs.answerCancel();
    f.ed.runCommand("LoadQuillonfile1Click");
    EXPECT_EQ(f.dialogs.fileRequests[1].title, "Load CamSet");
    // The load dialog opens in the folder of the last loaded path, and the remembered path stays
    // as it was.
    EXPECT_EQ(f.dialogs.fileRequests[1].initialFolder, "/somewhere/");
    EXPECT_EQ(f.dialogs.fileRequests[1].filters.size(), 5u);
    EXPECT_EQ(f.settings.values["Veltrano/LoadTeamPath"], "/somewhere/cams.cam");
    EXPECT_TRUE(f.dialogs.messages.empty());
}

// A file that is only a header still makes the load convert the shown fields, so the malformed
// LMDHP3 text throws a ConversionError. Live updates must go from 5 back to 1 even on this failure
// path.
TEST(TeamFile, LiveUpdatesComeBackWhenALoadStopsHalfway) {
    EditorFixture f;
    f.fillShownValues();
    std::string p = f.path("ok.car");
    EditorFixture::writeBytes(p, header(4, {0, 0, 0, 0, 0, 0, 0, 0, 0}));
    f.ed.store.setText("LMDHP3", "1.2.3", false); // not a number: the load stops on it
    f.ed.state.LiveUpdates = 5;
    EXPECT_THROW(readTeamFile(f.ed, p), ConversionError);
    EXPECT_EQ(f.ed.state.LiveUpdates, 1);
}
