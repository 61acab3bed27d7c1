// The carshape selectors and the archive maintenance on the demo archive:
// Import All, the default-carshape rule, selector changes, the missing
// textures, deleting a carshape, the "cp_" completion, choosing an archive.
#include "veltrano/core/FileIO.h"
#include "veltrano/wad/CarshapeSlots.h"
#include "veltrano/wad/DemoCarsWad.h"
#include "veltrano/wad/WadWriter.h"

#include "EditorFixture.h"

#include <filesystem>
#include <map>

namespace vt {
namespace {

std::map<std::string, Bytes> entriesOf(const std::string& path) {
    WadArchive a = readWadDirectory(path);
    std::map<std::string, Bytes> m;
    for (std::size_t i = 0; i < a.size(); ++i) m[a.lookupNames[i]] = a.readEntry(i);
    return m;
}

class CarshapeSlotsTest : public test::EditorFixture {
protected:
    void SetUp() override { writeDemoCarsWad(dir.str(), false); }
    int slot(int t) { return ed.store.index(key("lmdSlot", t)); }
};

TEST_F(CarshapeSlotsTest, ImportFillsTheSelectorsAndSelectsEachTeamsCarshape) {
    import();
    const auto& names = state().archive.carshapeNames;
    ASSERT_EQ(names.size(), 12u);
    EXPECT_EQ(names[1], "Mclaren");
    for (int t = 0; t < 11; ++t) {
        EXPECT_EQ(ed.store.items(key("lmdSlot", t)), names);
        EXPECT_EQ(slot(t), t);
    }
    EXPECT_EQ(ed.store.items("LMDDelTeam"), names);
    EXPECT_EQ(ed.store.index("LMDDelTeam"), 0);
    EXPECT_EQ(state().missingTextures,
              (std::vector<std::string>{"arrows_wings.tex;Arrows", "hi_minardi_sidepod.tex;Minardi"}));
    EXPECT_TRUE(view.shown.empty()); // never shown during Import All
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(ed.store.text("LMDTP11"), "-181");
}

TEST_F(CarshapeSlotsTest, MissingCarshapesGetTheDefaultWithOneMessageAndKeepTheirNames) {
    exeCarshapeNames[0] = "FERRARI";      // letter case does not matter
    exeCarshapeNames[2] = "Williams BMW"; // not in the archive
    exeCarshapeNames[5] = "Stewart";
    import();
    EXPECT_EQ(slot(0), 0);
    EXPECT_EQ(slot(2), 8);
    EXPECT_EQ(slot(5), 8);
    EXPECT_EQ(dialogs.messages,
              (std::vector<std::string>{"Some carshapes were not found in the cars.wad.\rThey will be replaced by Jaguar carshape."}));
    EXPECT_EQ(ed.tables.CarshapeNames[2], "Williams BMW");
    EXPECT_TRUE(ed.state.missingCarshape);
}

TEST_F(CarshapeSlotsTest, ChangingASelectorTakesTheNameAndShowsTheMissingTextures) {
    import();
    ed.store.setIndex("lmdSlot3", 11); // the spare carshape, without its "cp_" texture
    EXPECT_EQ(ed.tables.CarshapeNames[3], "Orion");
    EXPECT_EQ(ed.state.SelectedTeam, 3);
    EXPECT_TRUE(ed.preview.bodyDirty);
    EXPECT_EQ(view.shown, (std::vector<std::string>{"TFormMissingTex"}));
    // The window's list: sorted, one "texture;carshape" row per missing texture.
    EXPECT_EQ(ed.store.items("LMDMissingList"),
              (std::vector<std::string>{"arrows_wings.tex;Arrows", "cp_Orion.tex;Orion", "hi_minardi_sidepod.tex;Minardi",
                                        "hi_orion_body.tex;Orion"}));
    ASSERT_TRUE(ed.runCommand("ShowMissingTextureList1Click"));
    EXPECT_EQ(view.shown.size(), 2u);
}

TEST_F(CarshapeSlotsTest, AMissingArchiveIsReportedOnlyWhileTheUpdateCounterIsOne) {
    import();
    auto items = ed.store.items("lmdSlot0");
    std::filesystem::remove(wad());
    dialogs.messages.clear();
    ed.state.LiveUpdates = 2; // a preview frame has run since
    ASSERT_TRUE(ed.runCommand("ReadDirectory"));
    EXPECT_TRUE(dialogs.messages.empty());
    ed.state.LiveUpdates = 1;
    ASSERT_TRUE(ed.runCommand("ReadDirectory"));
    EXPECT_EQ(dialogs.messages, (std::vector<std::string>{"Sorry but as the cars wad can't be found, car shapes won't be displayed"}));
    // The selectors keep their items; nothing can be found any more.
    EXPECT_EQ(ed.store.items("lmdSlot0"), items);
    EXPECT_FALSE(state().archive.findEntry("car_ferrari_car1_lod_0.gp4"));
    EXPECT_TRUE(state().missingTextures.empty());
}

TEST_F(CarshapeSlotsTest, TeamNameChangesReachTheTablesAndTheRowLabels) {
    settings.writeString("Veltrano", "VirtualCamX", "12");
    ed.store.setText("LMDTN2", "williams bmw");
    EXPECT_EQ(ed.tables.TeamNames[2], "williams bmw");
    for (const char* k : {"Panel48", "Panel152", "Panel117", "TFormSave.Label3"}) EXPECT_EQ(ed.store.caption(k), "Williams Bmw") << k;
    EXPECT_EQ(ed.store.text("LMDEdit104"), "12");
    ed.store.setText("LMDTN2", "");
    EXPECT_EQ(ed.tables.TeamNames[2], "williams bmw");
}

TEST_F(CarshapeSlotsTest, DeletingACarshapeRemovesItsFilesAndKeepsEveryOtherEntry) {
    // A texture of another carshape whose name also holds "bar_", and one
    // carshape whose name ends in "bar".
    {
        WadContents c = readWadContents(readWadDirectory(wad()));
        appendWadEntry(c, "cars\\sidebar_logo.tex", Bytes{1, 2, 3});
        appendWadEntry(c, "cars\\car_minibar_car1_lod_0.gp4", Bytes{4, 5});
        rewriteArchive(wad(), c);
    }
    import();
    auto before = entriesOf(wad());
    dialogs.messages.clear();
    ed.store.setIndex("LMDDelTeam", 4, false); // Bar
    ASSERT_EQ(ed.store.selectedItem("LMDDelTeam"), "Bar");
    dialogs.answerYes();
    ASSERT_TRUE(ed.runCommand("LMDButton15Click"));
    EXPECT_EQ(dialogs.log.at(0).find("question: Warning : All Bar files will be deleted immediately from current cars wad."), 0u);
    EXPECT_NE(dialogs.log.at(0).find("Are you sure you want to delete this carshape ?"), std::string::npos);

    auto after = entriesOf(wad());
    std::vector<std::string> gone;
    for (auto& [name, bytes] : before) {
        auto it = after.find(name);
        if (it == after.end()) gone.push_back(name);
        else EXPECT_EQ(it->second, bytes) << name;
    }
    EXPECT_EQ(gone, (std::vector<std::string>{"bar_body.tex", "bar_sidepod.tex", "bar_wings.tex", "car_bar_car1_lod_0.gp4",
                                              "hi_bar_body.tex", "hi_bar_sidepod.tex", "hi_bar_wings.tex"}));
    EXPECT_TRUE(after.count("cp_bar.tex"));
    EXPECT_TRUE(after.count("sidebar_logo.tex"));
    EXPECT_EQ(state().archive, readWadDirectory(wad()));
    // The team that drove it now shows the default carshape (the ninth of
    // the archive as it is now).
    EXPECT_EQ(ed.store.selectedItem("lmdSlot4"), "Minardi");
    EXPECT_EQ(ed.tables.CarshapeNames[4], "Bar");
    EXPECT_EQ(dialogs.messages, (std::vector<std::string>{
                                    "Some carshapes were not found in the cars.wad.\rThey will be replaced by Minardi carshape.",
                                    "All team files have been deleted"}));
    EXPECT_EQ(ed.store.index("LMDDelTeam"), 0);
}

TEST_F(CarshapeSlotsTest, DeletionNeedsAYes) {
    import();
    Bytes before = test::readBytes(wad());
    ed.store.setIndex("LMDDelTeam", 4, false);
    dialogs.answerCancel();
    ASSERT_TRUE(ed.runCommand("LMDButton15Click"));
    EXPECT_EQ(test::readBytes(wad()), before);
}

TEST_F(CarshapeSlotsTest, ApplyAllAddsOneCpTextureForTwoTeamsOnTheSameNewCarshape) {
    import();
    ed.tables.CarshapeNames[1] = "Orion";
    ed.tables.CarshapeNames[2] = "Orion";
    auto before = entriesOf(wad());
    ASSERT_TRUE(ed.runCommand("ExportClick"));
    auto after = entriesOf(wad());
    ASSERT_EQ(after.size(), before.size() + 1);
    EXPECT_EQ(after.at("cp_orion.tex"), before.at("cp_mclaren.tex")); // copied from the first team's default texture
    for (auto& [name, bytes] : before) EXPECT_EQ(after.at(name), bytes) << name;
    WadArchive a = readWadDirectory(wad());
    EXPECT_EQ(wadStoredName(a.rawNames.back()), "cars\\cp_Orion.tex");
    EXPECT_EQ(a.entries.back().offset, static_cast<std::int32_t>(4 + 136 * a.size()));
    EXPECT_EQ(state().archive, a);
    // The check after Apply All finds it and shows no window.
    for (const std::string& m : state().missingTextures) EXPECT_EQ(m.find("cp_"), std::string::npos) << m;
    EXPECT_TRUE(view.shown.empty());
}

TEST_F(CarshapeSlotsTest, ApplyAllWithEveryCpTexturePresentLeavesTheArchiveAlone) {
    import();
    ino_t before = inode(wad());
    ASSERT_TRUE(ed.runCommand("ExportClick"));
    EXPECT_EQ(inode(wad()), before);
}

TEST_F(CarshapeSlotsTest, ChoosingAnotherArchive) {
    import();
    auto items = ed.store.items("lmdSlot0");
    // Not an archive: byte 4 is not "c".
    dir.write("other.wad", std::string("\x01\0\0\0Xars\\a.tex", 14));
    dialogs.answerFile(dir.file("other.wad"));
    ASSERT_TRUE(ed.runCommand("ManualCarswad1Click"));
    EXPECT_EQ(dialogs.messages.back(), "Sorry but you didn't selected a cars wad.\r\nCurrent cars wad will be used.");
    EXPECT_FALSE(settings.readString("", "CarsWadPath"));
    EXPECT_EQ(ed.store.items("lmdSlot0"), items);
    EXPECT_EQ(dialogs.fileRequests.back().title, "Choose Cars wad");
    EXPECT_EQ(dialogs.fileRequests.back().fileName, "cars.wad");

    // A damaged archive whose byte 4 is a "c" is refused too.
    Bytes damaged = test::wadBytes({{"cars\\a.tex", "a"}});
    putU32(damaged, 0, 50);
    test::writeBytes(dir.file("damaged.wad"), damaged);
    dialogs.answerFile(dir.file("damaged.wad"));
    ASSERT_TRUE(ed.runCommand("ManualCarswad1Click"));
    EXPECT_FALSE(settings.readString("", "CarsWadPath"));

    // A real one: two carshapes only. The game is used for this run only
    // here, so the choice holds for this run and the settings stay as they are.
    test::writeBytes(dir.file("small.wad"),
                     test::wadBytes({{"cars\\car_alpha_car1_lod_0.gp4", "a"}, {"cars\\car_beta_car1_lod_0.gp4", "b"}}));
    dialogs.answerFile(dir.file("small.wad"));
    ASSERT_TRUE(ed.runCommand("ManualCarswad1Click"));
    EXPECT_FALSE(settings.readString("", "CarsWadPath"));
    EXPECT_EQ(ed.carsWadPath(), dir.file("small.wad"));
    EXPECT_EQ(ed.store.items("lmdSlot0"), (std::vector<std::string>{"Alpha", "Beta"}));
    EXPECT_EQ(slot(0), -1); // fewer than nine carshapes: no default to fall back on
}

TEST_F(CarshapeSlotsTest, ChoosingAnArchiveIsRememberedInTheSettings) {
    // A game located the usual way: the choice goes into CarsWadPath.
    ed.install.overrideExecutable.clear();
    ed.runSettings().isolatePaths(false);
    machineKey.directory = dir.str();
    import();
    test::writeBytes(dir.file("small.wad"), test::wadBytes({{"cars\\car_alpha_car1_lod_0.gp4", "a"}}));
    dialogs.answerFile(dir.file("small.wad"));
    ASSERT_TRUE(ed.runCommand("ManualCarswad1Click"));
    EXPECT_EQ(settings.readString("", "CarsWadPath"), dir.file("small.wad"));
    EXPECT_EQ(ed.store.items("LMDDelTeam"), (std::vector<std::string>{"Alpha"}));
}

} // namespace
} // namespace vt
