// A game, archive or images folder refused by its check leaves the settings,
// the game's key and the editor as they were.
#include "DemoEditor.h"

#include "veltrano/core/Paths.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

struct InstalledGame : test::ScriptedEditor {
    test::TempDir dir, bad;
    InstalledGame() {
        writeDemoGameFiles(dir.str(), 'A');
        writeDemoCarsWad(dir.str(), false);
        registerGamefiles(ed);
        registerWad(ed);
        registerTools(ed);
        registerEditorfiles(ed);
        machineKey.directory = dir.str();
        EXPECT_TRUE(ed.runCommand("Import"));
        bad.write("GP4.exe", std::string(5000, 'x'));
        bad.write("cars.wad", std::string(5000, 'x'));
    }
};

TEST(RefusedChoice, EachPathCommandKeepsWhatItHadWhenTheChoiceIsRefused) {
    struct Case {
        const char* command;
        const char* answer; // in the folder of refused files
        const char* setting;
    } cases[] = {
        {"ManualGP4Path1Click", "GP4.exe", "GP4Path"},
        {"ManualCarswad1Click", "cars.wad", "CarsWadPath"},
        {"ChangeImagesPath1Click", "no-such.gpi", "GpiPath"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        InstalledGame g;
        g.ed.store.setText("LMDEdit3", "-9");
        auto values = g.settings.values;
        g.dialogs.answerFile(g.bad.file(c.answer));
        g.ed.runCommand(c.command);
        EXPECT_FALSE(g.dialogs.messages.empty());
        EXPECT_EQ(g.settings.readString("", c.setting).value_or(""), "");
        EXPECT_EQ(g.machineKey.directory, g.dir.str());
        EXPECT_EQ(g.ed.install.GameFolder.empty(), false);
        EXPECT_EQ(g.ed.store.text("LMDEdit3"), "-9"); // the edit was not lost to a re-import
        EXPECT_EQ(g.ed.carsWadPath(), resolveCaseInsensitive(g.dir.file("cars.wad")));
    }
}

TEST(RefusedChoice, TheGamesKeyIsWrittenOnlyForAGameThatImports) {
    InstalledGame g;
    g.machineKey.directory.reset(); // as when the game's key could not be read
    g.dialogs.answerFile(g.bad.file("GP4.exe"));
    EXPECT_FALSE(g.ed.runCommand("ManualGP4Path1Click"));
    EXPECT_FALSE(g.machineKey.directory.has_value());
    EXPECT_EQ(g.ed.status().rfind("Change GP4 Path failed: ", 0), 0u) << g.ed.status();

    g.dialogs.answerFile(g.dir.file("GP4.exe"));
    EXPECT_TRUE(g.ed.runCommand("ManualGP4Path1Click"));
    EXPECT_EQ(g.machineKey.directory, folderOf(g.dir.file("GP4.exe")));
    EXPECT_EQ(g.settings.readString("", "GP4Path"), g.dir.file("GP4.exe"));
    EXPECT_EQ(g.ed.status(), "Import Done");
    EXPECT_TRUE(g.ed.install.overrideExecutable.empty());
}

} // namespace
} // namespace vt
