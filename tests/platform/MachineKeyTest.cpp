#include "veltrano/core/Cycle.h"
#include "veltrano/core/Editor.h"
#include "veltrano/core/ScriptedPlatform.h"
#include "veltrano/platform/QtSettings.h"

#include "TempDir.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

using namespace vt;

namespace {

// A 64-bit prefix whose game key names C:\Games\GP4, with the game there.
void writePrefixWithGame(const test::TempDir& prefix) {
    // The Wine header and #arch=win64 matter: the tests expect the 32-bit game's key under
    // Wow6432Node, and the message names that node.
    prefix.write("system.reg", R"reg(WINE REGISTRY Version 2
;; All keys relative to \\Machine

#arch=win64

[Software\\Wow6432Node\\Infogrames\\Grand Prix 4\\1.00\\Install Dir] 1700000000
#time=1da1a2b3c4d5e70
"Directory"="C:\\Games\\GP4"
)reg");
    // The folder on disk is spelled gp4 while the key says GP4; the test expects the lowercase
    // folder as the game folder.
    prefix.write("drive_c/Games/gp4/GP4.exe", "x");
    std::filesystem::create_directories(prefix.file("dosdevices"));
    // Wine maps drive C: through dosdevices/c:, so this link lets C:\Games\GP4 resolve into
    // drive_c.
    std::filesystem::create_symlink("../drive_c", prefix.file("dosdevices/c:"));
}

// weakly_canonical resolves the dosdevices symlink, so a folder reached through it compares equal
// to the same folder reached directly.
std::string canonical(const std::string& p) { return std::filesystem::weakly_canonical(p).string(); }

} // namespace

TEST(MachineKey, AStandInThatNamesAMissingFolderGivesWayToTheWinePrefix) {
    test::TempDir config, prefix;
    writePrefixWithGame(prefix);
    const std::string standIn = config.file("Grand Prix 4 Install Dir.ini");
    QtMachineKey key(standIn, prefix.str());
    ASSERT_TRUE(key.writeDirectory(config.file("gone")));

    MemorySettings settings;
    ScriptedDialogs dialogs;
    Editor ed{settings, key, dialogs};
    locateGame(ed);
    ASSERT_TRUE(ed.install.Located);
    EXPECT_EQ(canonical(ed.install.GameFolder), canonical(prefix.file("drive_c/Games/gp4")));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    const std::string& m = dialogs.messages[0];
    EXPECT_NE(m.find(standIn + ": it names " + config.file("gone") + ", which does not exist"), std::string::npos) << m;
    EXPECT_NE(m.find("The game found through the Wine prefix " + prefix.str()), std::string::npos) << m;
    EXPECT_NE(m.find("Wow6432Node"), std::string::npos) << m;
}

TEST(MachineKey, SaysWhyEachPlaceHoldsNoGame) {
    test::TempDir config, prefix;
    const std::string standIn = config.file("Grand Prix 4 Install Dir.ini");
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::vector<std::string> tried;
    } cases[] = {
        {"nothing at all", [] {},
         {"the stand-in for the game's key, " + standIn + ": no such file", "the Wine prefix " + prefix.str() + ": it has no system.reg"}},
        {"a stand-in without a folder, a registry that is not Wine's",
         [&] {
             config.write("Grand Prix 4 Install Dir.ini", "[General]\nOther=1\n");
             prefix.write("system.reg", "REGEDIT4\n");
         },
         {"the stand-in for the game's key, " + standIn + ": it holds no Directory",
          "the Wine prefix " + prefix.str() + ": " + prefix.file("system.reg") + ": not a Wine registry file"}},
    };
    // Both cases share one pair of temporary folders, so order matters: the first runs before any
    // file exists, and the second only adds files.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        QtMachineKey key(standIn, prefix.str());
        MemorySettings settings;
        ScriptedDialogs dialogs;
        Editor ed{settings, key, dialogs};
        locateGame(ed);
        EXPECT_FALSE(ed.install.Located);
        EXPECT_EQ(ed.install.tried, c.tried);
        EXPECT_TRUE(dialogs.messages.empty());
    }
}
