// A damaged archive or object never stops Import All or Apply All, is never
// written into, and is reported with a message naming it.
#include "veltrano/wad/CarshapeMesh.h"
#include "veltrano/wad/DemoCarsWad.h"
#include "veltrano/wad/WadWriter.h"

#include "EditorFixture.h"

namespace vt {
namespace {

class DamagedArchiveTest : public test::EditorFixture {};

bool anyMessageHas(const std::vector<std::string>& messages, const std::string& text) {
    for (const auto& m : messages)
        if (m.find(text) != std::string::npos) return true;
    return false;
}

TEST_F(DamagedArchiveTest, ADamagedDirectoryIsReportedAndNeverWritten) {
    writeDemoCarsWad(dir.str(), false);
    Bytes b = test::readBytes(wad());
    putU32(b, 4 + 136 * 3 + 132, 0x7FFFFFF0); // entry 3 runs past the end of the file
    test::writeBytes(wad(), b);

    import();
    EXPECT_EQ(ed.status(), "Import Done");
    EXPECT_TRUE(anyMessageHas(dialogs.messages, wad()));
    EXPECT_TRUE(ed.store.items("lmdSlot0").empty());
    EXPECT_EQ(ed.store.text("LMDTP2"), "114"); // the defaults stand in

    dialogs.messages.clear();
    ed.tables.CarshapeNames[1] = "Orion";
    ASSERT_TRUE(ed.runCommand("ExportClick"));
    EXPECT_EQ(ed.status(), "All game data have been updated.");
    EXPECT_TRUE(anyMessageHas(dialogs.messages, "haven't been added"));
    EXPECT_EQ(test::readBytes(wad()), b);

    ed.store.setItems("LMDDelTeam", {"Bar"});
    ed.store.setIndex("LMDDelTeam", 0, false);
    dialogs.answerYes();
    EXPECT_FALSE(ed.runCommand("LMDButton15Click"));
    EXPECT_EQ(test::readBytes(wad()), b);
}

TEST_F(DamagedArchiveTest, ADamagedCarshapeObjectIsReportedAndTheCheckGoesOn) {
    writeDemoCarsWad(dir.str(), false);
    {
        // Ferrari's object loses its end: its counts now run past the entry.
        WadArchive a = readWadDirectory(wad());
        WadContents c = readWadContents(a);
        std::size_t i = *a.findEntry("car_ferrari_car1_lod_0.gp4");
        Bytes whole = c.items[i].bytes();
        Bytes shortened(whole.begin(), whole.begin() + 200);
        removeWadEntries(c, [&](std::size_t k) { return k == i; });
        appendWadEntry(c, "cars\\car_ferrari_car1_lod_0.gp4", shortened);
        rewriteArchive(wad(), c);
    }
    import();
    EXPECT_EQ(ed.status(), "Import Done");
    EXPECT_TRUE(anyMessageHas(dialogs.messages, "car_ferrari_car1_lod_0.gp4"));
    // The other carshapes are still checked.
    EXPECT_EQ(wadState(ed).missingTextures,
              (std::vector<std::string>{"arrows_wings.tex;Arrows", "hi_minardi_sidepod.tex;Minardi"}));
    EXPECT_EQ(ed.store.selectedItem("lmdSlot0"), "Ferrari");
}

} // namespace
} // namespace vt
