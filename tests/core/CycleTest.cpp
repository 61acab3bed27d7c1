/*
 * Tests how the editor finds the game install, runs the import and apply cycles, saves settings
 * when the form closes, and lays out the window. Most tests build a ScriptedEditor fixture whose
 * settings, machine key and dialogs are scripted in memory. Each test drives the fixture through
 * runCommand or through the free functions locateGame, useGameForThisRun, formResize and
 * ongletsChange. It then reads back install, state, store, settings and the recorded dialog
 * traffic. Import and apply steps are replaced by lambdas that append a name to a vector, so step
 * order is checked without real game files.
 */
#include "veltrano/core/Cycle.h"
#include "veltrano/core/Editor.h"
#include "veltrano/core/ScriptedPlatform.h"

#include "TempDir.h"

#include "ScriptedEditor.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace vt;

namespace {
using Fixture = test::ScriptedEditor;
// Records the call to terminate, so a test can see whether the editor asked its view host to end
// the program.
struct TerminateHost : ViewHost {
    bool terminated = false;
    void terminate() override { terminated = true; }
};
} // namespace

// There is no key directory and no GP4Path setting, so Import asks for the executable. The
// scripted dialogs are given no answer, so the request comes back empty. The editor then shows its
// farewell message, terminates and leaves the game unlocated.
TEST(LocateGame, NoKeyNoSettingAsksThenTerminatesOnCancel) {
    Fixture f;
    TerminateHost host;
    f.ed.view = &host;
    f.ed.runCommand("Import");
    // Exactly two messages are expected: the prompt before the file request and the farewell after
    // it.
    ASSERT_EQ(f.dialogs.messages.size(), 2u);
    EXPECT_EQ(f.dialogs.messages[0], "Please choose your GP4 folder");
    EXPECT_EQ(f.dialogs.messages[1], "Sorry but Quillon will now terminate.");
    ASSERT_EQ(f.dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(f.dialogs.fileRequests[0].title, "Choose GP4 Path");
    EXPECT_EQ(f.dialogs.fileRequests[0].fileName, "GP4.exe");
    EXPECT_TRUE(host.terminated);
    EXPECT_FALSE(f.ed.install.Located);
}

// The GP4Path setting only supplies the file name to look for. The folder comes from the machine
// key, so the game counts as located only once a file of that name exists in the key's folder.
TEST(LocateGame, SettingNamesTheFileLookedForInTheKeysFolder) {
    test::TempDir a, b;
    a.write("MyGP4.exe", "x");
    Fixture f;
    f.settings.writeString("", "GP4Path", a.file("MyGP4.exe"));
    f.machineKey.directory = b.str();
    locateGame(f.ed);
    EXPECT_FALSE(f.ed.install.Located); // b holds no MyGP4.exe
    // Once the same name exists in b, the second look succeeds and b becomes GameFolder.
    b.write("MyGP4.exe", "y");
    locateGame(f.ed);
    EXPECT_TRUE(f.ed.install.Located);
    EXPECT_EQ(f.ed.install.GameFolder, b.str());
    // ... while readers open the GP4Path file itself.
    EXPECT_EQ(f.ed.executablePath(), a.file("MyGP4.exe"));
}

// Names on disk in other letter cases are still found, and the paths returned use the case on
// disk, e.g. gp4.EXE rather than GP4.exe.
TEST(LocateGame, LetterCaseOnDiskDoesNotMatter) {
    test::TempDir g;
    g.write("gp4.EXE", "x");
    g.write("F1GState.sav", "y");
    g.write("MenuData/pc/GP2001/Images/33.gpi", "z");
    Fixture f;
    f.machineKey.directory = g.str();
    locateGame(f.ed);
    ASSERT_TRUE(f.ed.install.Located);
    EXPECT_EQ(f.ed.executablePath(), g.file("gp4.EXE"));
    EXPECT_EQ(f.ed.savedStatePath(), g.file("F1GState.sav"));
    EXPECT_EQ(f.ed.gameImagesFolder(), g.file("MenuData/pc/GP2001/Images/"));
}

namespace {
// A key kept in two places, as the window's key is: a stand-in, then Wine.
struct TwoPlaceKey : MachineKey {
    // The places handed out in order by readPlace; an index past the end means there are no more.
    std::vector<KeyPlace> places;
    // There is no single directory and writes fail, so only readPlace gives the locator anything
    // to go on.
    std::optional<std::string> readDirectory() override { return std::nullopt; }
    bool writeDirectory(const std::string&) override { return false; }
    // Holds one past the highest index read: reading places 0 and 1 leaves it at 2.
    std::size_t asked = 0; // the places read
    std::optional<KeyPlace> readPlace(std::size_t i) override {
        if (i >= places.size()) return std::nullopt;
        asked = std::max(asked, i + 1);
        return places[i];
    }
};
// nothingAt and naming differ in the last field. In the cases below, a dialog message appears only
// when the game is found after a place built with false.
KeyPlace nothingAt(const std::string& where) { return KeyPlace{where, std::nullopt, "no such file", true}; }
KeyPlace naming(const std::string& where, const std::string& dir) { return KeyPlace{where, dir, {}, false}; }
} // namespace

// Each case lists the key's places in order and whether the game is found. It also lists the
// failure text recorded for each place passed over and the single message expected, if any.
TEST(LocateGame, SaysWhereItLookedAndPassesOverAPlaceThatNamesNoGame) {
    test::TempDir g, empty;
    g.write("GP4.exe", "x");
    const std::string gone = empty.file("gone");
    struct Case {
        const char* name;
        std::vector<KeyPlace> places;
        bool located;
        std::vector<std::string> tried;
        std::string message; // "" when none
    } cases[] = {
        {"a stand-in that names a missing folder, then Wine", {naming("stand-in", gone), naming("wine", g.str())}, true,
         {"stand-in: it names " + gone + ", which does not exist"},
         "stand-in: it names " + gone + ", which does not exist\nThe game found through wine is used: " + g.str()},
        {"a stand-in that names a folder without the game, then nothing",
         {naming("stand-in", empty.str()), KeyPlace{"wine", std::nullopt, "no key", true}}, false,
         {"stand-in: " + empty.str() + " holds no GP4.exe", "wine: no key"}, ""},
        {"a refused stand-in, then Wine", {KeyPlace{"stand-in", std::nullopt, "it is a named pipe", false}, naming("wine", g.str())},
         true, {"stand-in: it is a named pipe"}, "stand-in: it is a named pipe\nThe game found through wine is used: " + g.str()},
        {"no stand-in, then Wine", {nothingAt("stand-in"), naming("wine", g.str())}, true, {"stand-in: no such file"}, ""},
        {"nothing anywhere", {nothingAt("stand-in"), KeyPlace{"wine", std::nullopt, "no system.reg", true}}, false,
         {"stand-in: no such file", "wine: no system.reg"}, ""},
        // The places after the one that holds the game are not read.
        {"a stand-in that names the game", {naming("stand-in", g.str()), naming("wine", gone)}, true, {}, ""},
    };
    // Each case builds a fresh editor directly from settings, key and dialogs, not from the
    // fixture, so the TwoPlaceKey serves as the machine key.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemorySettings settings;
        TwoPlaceKey key;
        key.places = c.places;
        ScriptedDialogs dialogs;
        Editor ed{settings, key, dialogs};
        locateGame(ed);
        EXPECT_EQ(ed.install.Located, c.located);
        if (c.located) {
            EXPECT_EQ(ed.install.GameFolder, g.str());
        }
        EXPECT_EQ(ed.install.tried, c.tried);
        EXPECT_EQ(dialogs.messages, c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
        // A successful search reads every failed place plus the one that held the game; an
        // unsuccessful one reads them all. In the last case tried is empty, so only place 0 is
        // read and asked is 1.
        EXPECT_EQ(key.asked, c.located ? c.tried.size() + 1 : c.places.size());
    }
}

// A path given for this run is the only place tried, whether it is a missing path, a folder
// without GP4.exe or a file under a missing folder. Its entry in tried says why that path failed.
TEST(LocateGame, AGameGivenForThisRunSaysWhyItIsNotThere) {
    test::TempDir empty;
    struct Case {
        std::string given;
        std::string tried;
    } cases[] = {
        {"/nonexistent", "the game given for this run: /nonexistent: no such file or folder"},
        {empty.str(), "the game given for this run: " + empty.str() + " holds no GP4.exe"},
        {empty.file("gone/GP4.exe"), "the game given for this run: " + empty.file("gone/GP4.exe") + ": no such file or folder"},
    };
    for (const auto& c : cases) {
        Fixture f;
        useGameForThisRun(f.ed, c.given);
        locateGame(f.ed);
        EXPECT_FALSE(f.ed.install.Located);
        EXPECT_EQ(f.ed.install.tried, std::vector<std::string>{c.tried});
        // Each look starts afresh.
        f.ed.install.overrideExecutable.clear();
        locateGame(f.ed);
        EXPECT_EQ(f.ed.install.tried, std::vector<std::string>{"the game's key: not found"});
    }
}

// The scripted dialog answers the file request with the executable. The choice is saved as the
// GP4Path setting, its folder becomes the key's directory, and the import then runs once.
TEST(ChooseGP4Path, RecordsPathAndFolderThenImports) {
    test::TempDir g;
    g.write("GP4.exe", "x");
    Fixture f;
    std::vector<std::string> order;
    // Only the executable reader is replaced, so the recorded order shows the import ran exactly
    // once after the choice.
    f.ed.importSteps[static_cast<int>(ImportStep::ReadExecutable)] = [&] { order.push_back("exe"); };
    f.dialogs.answerFile(g.file("GP4.exe"));
    f.ed.runCommand("Import");
    EXPECT_EQ(f.settings.readString("", "GP4Path"), g.file("GP4.exe"));
    EXPECT_EQ(f.machineKey.directory, g.str());
    EXPECT_TRUE(f.ed.install.Located);
    EXPECT_EQ(order, std::vector<std::string>{"exe"});
    EXPECT_EQ(f.ed.status(), "Import Done");
}

TEST(ChooseGP4Path, UnwritableKeyStillImportsTheChosenGame) {
    test::TempDir g;
    g.write("GP4.exe", "x");
    Fixture f;
    // Writes to the key fail, so the chosen executable can only be used for this run.
    f.machineKey.writable = false;
    TerminateHost host;
    f.ed.view = &host;
    f.dialogs.answerFile(g.file("GP4.exe"));
    f.ed.runCommand("Import");
    // The import reads the chosen executable itself: the game is edited in
    // this run, and the next start asks again.
    EXPECT_EQ(f.dialogs.fileRequests.size(), 1u);
    EXPECT_FALSE(host.terminated);
    EXPECT_TRUE(f.ed.install.Located);
    EXPECT_EQ(f.ed.status(), "Import Done");
    // The key's directory was never set, because the write was refused.
    EXPECT_FALSE(f.machineKey.directory.has_value());
}

// Every import step is replaced by a recorder, and no archive is present. The test checks step
// order, team filling and the state the import leaves: LiveUpdates back at 1, SaveSelectAll set,
// camera 105 selected, panels highlighted and 33 image names.
TEST(ImportAll, RunsTheStepsInOrderAndEndsLive) {
    test::TempDir g;
    g.write("GP4.exe", "x");
    Fixture f;
    f.machineKey.directory = g.str();
    std::vector<std::string> order;
    // Captures name by value and order by reference, so each recorder still holds its own name
    // after step returns.
    auto step = [&](ImportStep s, const char* name) { f.ed.importSteps[static_cast<int>(s)] = [&order, name] { order.push_back(name); }; };
    step(ImportStep::ReadExecutable, "exe");
    step(ImportStep::ReadTyrePositions, "tyrepos");
    step(ImportStep::ReadTyreBrands, "brands");
    step(ImportStep::ReadSavedState, "sav");
    step(ImportStep::ReadCarshapeNames, "names");
    step(ImportStep::ShowImages, "images");
    step(ImportStep::ReadArchive, "wad");
    step(ImportStep::FillCockpit, "cockpit");
    step(ImportStep::ApplyCarshapeNames, "slots");
    step(ImportStep::FillDrivers, "drivers");
    step(ImportStep::FillCameras, "cameras");
    step(ImportStep::BuildDriverSelectors, "selectors");
    int teams = 0;
    // Stands in for filling each team and checks that LiveUpdates stays 0 for the whole import.
    f.ed.fillTeam = [&](int t) {
        EXPECT_EQ(f.ed.state.LiveUpdates, 0);
        f.ed.tables.TeamNames[t] = "team " + std::to_string(t);
        ++teams;
    };
    // The stored PerfRatio is what LMDEdit107 shows after the import.
    f.settings.writeString("Veltrano", "PerfRatio", "9.5");
    f.ed.runCommand("Import");
    // No archive: the carshape step does not run.
    EXPECT_EQ(order, (std::vector<std::string>{"exe", "tyrepos", "brands", "sav", "names", "images", "wad", "cockpit",
                                               "drivers", "cameras", "selectors"}));
    // Eleven calls, one for each team index the import fills.
    EXPECT_EQ(teams, 11);
    EXPECT_EQ(f.ed.store.caption("Panel47"), "Team 1");
    EXPECT_EQ(f.ed.store.caption("Panel150"), "Team 0");
    EXPECT_EQ(f.ed.store.text("LMDEdit107"), "9.5");
    EXPECT_EQ(f.ed.state.LiveUpdates, 1);
    EXPECT_TRUE(f.ed.state.SaveSelectAll);
    EXPECT_EQ(f.ed.state.SelectedCamera.number, 105);
    EXPECT_TRUE(f.ed.store.highlighted("Panel25"));
    EXPECT_TRUE(f.ed.store.highlighted("Panel46"));
    EXPECT_EQ(f.ed.state.ImageNames.size(), 33u);
    EXPECT_EQ(f.ed.state.ImageNames[2], "193");
    EXPECT_EQ(f.ed.store.index("LMDF1Year"), 0);
    EXPECT_EQ(f.ed.status(), "Import Done");
}

// A FileError thrown by a step stops the import. runCommand returns false, the error text becomes
// the only message, and LiveUpdates is still 1 afterwards.
TEST(ImportAll, AFileErrorIsReportedAndTheEditorStaysLive) {
    test::TempDir g;
    g.write("GP4.exe", "x");
    Fixture f;
    f.machineKey.directory = g.str();
    f.ed.importSteps[static_cast<int>(ImportStep::ReadSavedState)] = [] { throw FileError("Cannot open file \"f1gstate.sav\""); };
    EXPECT_FALSE(f.ed.runCommand("Import"));
    ASSERT_EQ(f.dialogs.messages.size(), 1u);
    EXPECT_EQ(f.dialogs.messages[0], "Cannot open file \"f1gstate.sav\"");
    EXPECT_EQ(f.ed.state.LiveUpdates, 1);
}

TEST(ApplyAll, WritesInOrderAndReportsDone) {
    test::TempDir g;
    Fixture f;
    f.ed.install.GameFolder = g.str(); // where the writes are locked and committed
    std::vector<std::string> order;
    auto step = [&](ApplyStep s, const char* name) { f.ed.applySteps[static_cast<int>(s)] = [&order, name] { order.push_back(name); }; };
    step(ApplyStep::CamerasToTables, "cams");
    step(ApplyStep::DriversToTables, "drivers");
    step(ApplyStep::WriteExecutable, "exe");
    step(ApplyStep::WriteTyrePositions, "tyrepos");
    step(ApplyStep::WriteTyreBrands, "brands");
    step(ApplyStep::WriteSavedState, "sav");
    step(ApplyStep::SwapImages, "images");
    step(ApplyStep::AddMissingTextures, "cp");
    // The check must run while ShowMissingTextures is still false; it is set only after the apply
    // finishes.
    f.ed.applySteps[static_cast<int>(ApplyStep::CheckMissingTextures)] = [&] {
        EXPECT_FALSE(f.ed.state.ShowMissingTextures);
        order.push_back("check");
    };
    // teamToTables is called for each team, but recording only team 0 leaves a single "teams"
    // entry between cams and drivers.
    f.ed.teamToTables = [&](int t) { if (t == 0) order.push_back("teams"); };
    f.ed.runCommand("ExportClick");
    EXPECT_EQ(order, (std::vector<std::string>{"cams", "teams", "drivers", "exe", "tyrepos", "brands", "sav", "images", "cp", "check"}));
    EXPECT_TRUE(f.ed.state.ShowMissingTextures);
    EXPECT_EQ(f.ed.status(), "All game data have been updated.");
}

// FormClose stores LMDEdit114's text as VirtualCamY, along with the store's values for VirtualCamX
// and PerfRatio. F1Year is written only when LMDF1Year has a selection: the first close keeps the
// stored 2, and after index 3 is selected the second close writes 3.
TEST(FormClose, WritesSettingsAndKeepsF1YearWhenNoneSelected) {
    Fixture f;
    f.settings.writeInt("Veltrano", "F1Year", 2);
    f.ed.store.setText("LMDEdit114", "-30");
    f.ed.runCommand("FormClose");
    EXPECT_EQ(f.settings.readString("Veltrano", "VirtualCamY"), "-30");
    EXPECT_EQ(f.settings.readString("Veltrano", "VirtualCamX"), "120");
    EXPECT_EQ(f.settings.readString("Veltrano", "PerfRatio"), "10.3391");
    EXPECT_EQ(f.settings.readInt("Veltrano", "F1Year"), 2);
    f.ed.store.setIndex("LMDF1Year", 3);
    f.ed.runCommand("FormClose");
    EXPECT_EQ(f.settings.readInt("Veltrano", "F1Year"), 3);
}

TEST(WindowLayout, PreviewFollowsTheWindowSize) {
    // The preview keeps x 342 and y 82, and its size fits a 4:3 box. 426 wide gives 319, since
    // 426×3/4 = 319.5 is cut down. At 1600×600 the height 460 limits the width to 613.
    const struct { int w, h, pw, ph; } cases[] = {{780, 560, 426, 319}, {800, 1000, 446, 334}, {1600, 600, 613, 460}};
    for (auto c : cases) {
        WindowState w;
        w.width = c.w;
        w.height = c.h;
        formResize(w);
        EXPECT_EQ(w.previewPanel, (Rect{342, 82, c.pw, c.ph})) << c.w << "x" << c.h;
        // The viewport is always two pixels narrower than the preview panel.
        EXPECT_EQ(w.viewportWidth, c.pw - 2);
    }
}

// Page 3 widens the page control to the window width less 8 (1000 gives 992) and hides the command
// panel. Page 1 brings back width 340 and the panel. calculatorShown survives the switch, though
// the button caption changes with the page.
TEST(WindowLayout, WideModeOnlyOnTheDriversPage) {
    Fixture f;
    auto& w = f.ed.window;
    w.width = 1000;
    w.calculatorShown = true;
    ongletsChange(w, 3, &f.ed.store);
    EXPECT_EQ(w.pageControlWidth, 992);
    EXPECT_FALSE(w.commandPanelVisible);
    EXPECT_EQ(f.ed.store.caption("PerfsButton"), "Hide Performance Calculator <<");
    ongletsChange(w, 1, &f.ed.store);
    EXPECT_EQ(w.pageControlWidth, 340);
    EXPECT_TRUE(w.commandPanelVisible);
    EXPECT_EQ(f.ed.store.caption("PerfsButton"), "Show Performance Calculator >>");
    EXPECT_TRUE(w.calculatorShown);
    // A resize on a narrow page keeps width 340.
    formResize(w);
    EXPECT_EQ(w.pageControlWidth, 340);
}

// A game given for this run overrides the stored GP4Path and GpiPath for path lookups. The stored
// values themselves are left unchanged.
TEST(GameForThisRun, PathSettingsStayUntouchedButChangesTakeEffect) {
    test::TempDir g;
    g.write("GP4.exe", "x");
    Fixture f;
    f.settings.writeString("", "GpiPath", "/elsewhere/images/");
    f.settings.writeString("", "GP4Path", "/elsewhere/GP4.exe");
    useGameForThisRun(f.ed, g.str());
    locateGame(f.ed);
    ASSERT_TRUE(f.ed.install.Located);
    EXPECT_EQ(f.ed.executablePath(), g.file("GP4.exe"));
    EXPECT_EQ(f.ed.displayImagesFolder(), f.ed.gameImagesFolder());
    // "Change Images Path" during the run: effective now, not written to the user's settings.
    f.ed.settings.writeString("", "GpiPath", g.str() + "/pics/");
    EXPECT_EQ(f.ed.displayImagesFolder(), g.str() + "/pics/");
    EXPECT_EQ(f.settings.readString("", "GpiPath"), "/elsewhere/images/");
    // Other settings are the user's own.
    f.ed.settings.writeString("Veltrano", "PerfRatio", "9");
    // PerfRatio is not one of the path settings, so it passes straight through to the user's
    // store.
    EXPECT_EQ(f.settings.readString("Veltrano", "PerfRatio"), "9");
}
