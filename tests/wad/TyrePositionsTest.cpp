// Wheel points: import, export, defaults and their messages, through Import
// All and Apply All of an editor.
#include "veltrano/core/FileIO.h"
#include "veltrano/wad/CarshapeSlots.h"
#include "veltrano/wad/TyreTable.h"
#include "veltrano/wad/WadWriter.h"

#include "EditorFixture.h"

namespace vt {
namespace {

// A collision mesh with awkward values: none is a whole number of hundredths.
Bytes collisionMeshBytes() {
    // The 220 bytes hold the pattern i * 7 + 1, wrapping at 256, so bytes outside the points are
    // non-zero and a write at a wrong offset shows up as a change.
    Bytes b(220);
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(i * 7 + 1);
    TyreTable t;
    // Hundredfold, these give values such as 69.913, -22.925 and -180.51, so every key is a
    // rounded value and none converts back exactly.
    t.points = {{{0.69913f, -0.22925f, 1.14351f}, {-0.71562f, -0.22925f, 1.1435f}, {0.6967f, -0.2294f, -1.8051f},
                 {-0.7133f, -0.23499f, -1.80514f}}};
    writeTyreTable(t, b);
    return b;
}

class TyrePositionsTest : public test::EditorFixture {
protected:
    void writeArchive(bool withCollisionMesh) {
        // The carshape object lies before the collision mesh, so deleting that carshape shifts the
        // mesh to another offset.
        std::vector<test::FixtureEntry> e = {{"cars\\car_bar_car1_lod_0.gp4", "bar object"}, {"cars\\x.tex", "xx"}};
        if (withCollisionMesh) e.push_back({"cars\\car_collision_mesh.ct", test::text(collisionMeshBytes())});
        e.push_back({"cars\\last.tex", "last"});
        test::writeBytes(wad(), test::wadBytes(e));
    }
    std::vector<std::string> keys() {
        std::vector<std::string> v;
        // Reads the twelve keys LMDTP1 to LMDTP12 in order.
        for (int i = 1; i <= 12; ++i) v.push_back(ed.store.text(key("LMDTP", i)));
        return v;
    }
};

TEST_F(TyrePositionsTest, ImportShowsHundredfoldKeysAndAnUnchangedExportWritesBackTheSameBytes) {
    writeArchive(true);
    Bytes before = test::readBytes(wad());
    import();
    // The keys go x, z, y for each point, each times 100 and rounded. Point 0 gives 0.69913 → 70,
    // 1.14351 → 114 and -0.22925 → -23, and point 3's x of -0.7133 gives -71.
    EXPECT_EQ(keys(), (std::vector<std::string>{"70", "114", "-23", "-72", "114", "-23", "70", "-181", "-23", "-71", "-181", "-23"}));
    EXPECT_EQ(state().tyres, readTyreTable(collisionMeshBytes(), "ct"));
    ASSERT_TRUE(ed.runCommand("ExportClick"));
    // An import followed by an unchanged export must leave every byte of the archive as it was and
    // produce no tyre message.
    EXPECT_EQ(test::readBytes(wad()), before);
    for (const std::string& m : dialogs.messages) EXPECT_EQ(m.find("tyre"), std::string::npos) << m;
}

TEST_F(TyrePositionsTest, AnEditedKeyReachesOnlyItsFloatInTheCollisionMesh) {
    writeArchive(true);
    Bytes before = test::readBytes(wad());
    import();
    ed.store.setText("LMDTP1", "71");
    // Reads the keys back into the table, so the key 71 becomes 0.71.
    ASSERT_TRUE(ed.runCommand("TyreTableFromKeys"));
    EXPECT_FLOAT_EQ(state().tyres.points[0].x, 0.71f);
    ASSERT_TRUE(ed.runCommand("ExportClick"));
    Bytes after = test::readBytes(wad());
    WadArchive a = readWadDirectory(wad());
    // The offset in the archive where the test places point 0's x.
    std::size_t at = static_cast<std::size_t>(a.entries[*a.collisionMeshEntry()].offset) + 84;
    Bytes expected = before;
    putF32(expected, at, 0.71f);
    // The remaining coordinates are written as the table holds them after the keys were read back,
    // so the edited x of point 0 is the change being checked.
    for (std::size_t i = 0; i < 4; ++i) putF32(expected, at - 84 + kTyrePointOffsets[i] + 4, state().tyres.points[i].y);
    for (std::size_t i = 0; i < 4; ++i) putF32(expected, at - 84 + kTyrePointOffsets[i] + 8, state().tyres.points[i].z);
    for (std::size_t i = 1; i < 4; ++i) putF32(expected, at - 84 + kTyrePointOffsets[i], state().tyres.points[i].x);
    EXPECT_EQ(after, expected);
}

TEST_F(TyrePositionsTest, WithoutAnArchiveTheDefaultsAreShownAndNothingIsExported) {
    import();
    // No archive is written, so import falls back to the defaults and explains what that means for
    // export and for saved files.
    EXPECT_EQ(dialogs.messages.at(0),
              "Sorry but the cars wad file can't be found.\r\nDefault tyre positions will be used.\r\n"
              "Tyre positions won't be exported to GP4.\r\nDefault positions will be stored in any .car file saved.");
    // The defaults are shown hundredfold: point 0 as 70, 114 and -23, and LMDTP11 as -181.
    EXPECT_EQ(ed.store.text("LMDTP1"), "70");
    EXPECT_EQ(ed.store.text("LMDTP2"), "114");
    EXPECT_EQ(ed.store.text("LMDTP3"), "-23");
    EXPECT_EQ(ed.store.text("LMDTP11"), "-181");
    EXPECT_FLOAT_EQ(state().tyres.points[0].x, 0.70f);
    dialogs.messages.clear();
    ASSERT_TRUE(ed.runCommand("ExportClick"));
    EXPECT_EQ(dialogs.messages.at(0), "As cars wad file hadn't been found, tyre positions haven't been exported");
    // Export must not create the archive.
    EXPECT_FALSE(fileExists(wad()));
}

TEST_F(TyrePositionsTest, WithoutACollisionMeshTheKeysKeepTheirValuesAndNothingIsWritten) {
    writeArchive(false);
    Bytes before = test::readBytes(wad());
    // A key set before import must keep its value when the import finds no collision mesh.
    ed.store.setText("LMDTP1", "5");
    import();
    EXPECT_EQ(dialogs.messages.at(0), "impossible to find car_collision_mesh.ct in the wad");
    EXPECT_EQ(ed.store.text("LMDTP1"), "5");
    ASSERT_TRUE(ed.runCommand("ExportClick"));
    EXPECT_EQ(test::readBytes(wad()), before);
}

TEST_F(TyrePositionsTest, DefaultButtonSetsTheKeysAndTheStatus) {
    ed.store.setText("LMDTP4", "3");
    ASSERT_TRUE(ed.runCommand("DefaultTPClick"));
    // Without any import, the default button still sets point 1's x key to -72.
    EXPECT_EQ(ed.store.text("LMDTP4"), "-72");
    EXPECT_EQ(ed.status(), "Default Tyre Positions");
}

TEST_F(TyrePositionsTest, ExportAfterARewriteWritesIntoTheCollisionMeshWhereItNowLies) {
    writeArchive(true);
    import();
    // Deleting the carshape whose data lies before the collision mesh moves it.
    ed.store.setIndex("LMDDelTeam", 0, false);
    dialogs.answerYes();
    ASSERT_TRUE(ed.runCommand("LMDButton15Click"));
    WadArchive a = readWadDirectory(wad());
    // Deleting Bar, the only carshape, leaves x.tex, the collision mesh and last.tex.
    ASSERT_EQ(a.size(), 3u);
    state().tyres.points[3].z = -2.5f;
    ASSERT_TRUE(ed.runCommand("ExportClick"));
    a = readWadDirectory(wad());
    EXPECT_EQ(test::text(a.readEntry(*a.findEntry("x.tex"))), "xx");
    EXPECT_EQ(test::text(a.readEntry(*a.findEntry("last.tex"))), "last");
    Bytes ct = a.readEntry(*a.collisionMeshEntry());
    Bytes expected = collisionMeshBytes();
    // The collision mesh must match its original bytes except for point 3's z, which the test
    // places 8 bytes past offset 192, and the entries around it must keep their contents.
    putF32(expected, 192 + 8, -2.5f);
    EXPECT_EQ(ct, expected);
}

} // namespace
} // namespace vt
