#include "veltrano/core/Error.h"
#include "veltrano/core/Paths.h"
#include "veltrano/core/WineRegistry.h"

#include "TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace vt;

TEST(WineRegistry, ReadsSectionsEscapesAndForms) {
    const std::string text =
        "WINE REGISTRY Version 2\n"
        ";; All keys relative to \\\\Machine\n"
        "#arch=win64\n"
        "\n"
        "[Software\\\\Infogrames\\\\Grand Prix 4\\\\1.00\\\\Install Dir] 1700000000\n"
        "#time=1d9a1b2c3d4e5f6\n"
        "\"DIRECTORY\"=\"C:\\\\Games\\\\GP4 \\\"x\\\"\"\n"
        "\"Hex\"=\"\\x41\\x263a\\101\"\n"
        "\"Str\"=str:\"plain\"\n"
        "\"Wide\"=hex(1):41,00,42,00,\\\n"
        "  43,00,00,00\n"
        "\"Num\"=dword:00000001\n";
    auto reg = WineRegistry::parse(text);
    EXPECT_TRUE(reg.win64());
    EXPECT_EQ(reg.value("software\\infogrames\\GRAND PRIX 4\\1.00\\install dir", "Directory"), "C:\\Games\\GP4 \"x\"");
    EXPECT_EQ(reg.value("Software\\Infogrames\\Grand Prix 4\\1.00\\Install Dir", "hex"), "A\xE2\x98\xBA" "A");
    EXPECT_EQ(reg.value("Software\\Infogrames\\Grand Prix 4\\1.00\\Install Dir", "Str"), "plain");
    EXPECT_EQ(reg.value("Software\\Infogrames\\Grand Prix 4\\1.00\\Install Dir", "Wide"), "ABC");
    EXPECT_FALSE(reg.value("Software\\Infogrames\\Grand Prix 4\\1.00\\Install Dir", "Num"));
    EXPECT_THROW(WineRegistry::parse("REGEDIT4\n"), FormatError);
}

TEST(WineRegistry, FindsTheGameThroughWow6432NodeAndADriveLink) {
    test::TempDir prefix, games;
    games.write("Grand Prix 4/GP4.exe", "x");
    std::filesystem::create_directories(prefix.file("dosdevices"));
    std::filesystem::create_symlink(games.str(), prefix.file("dosdevices/d:"));
    prefix.write("system.reg",
                 "WINE REGISTRY Version 2\n#arch=win64\n\n"
                 "[Software\\\\Wow6432Node\\\\Infogrames\\\\Grand Prix 4\\\\1.00\\\\Install Dir] 1\n"
                 "\"Directory\"=\"D:\\\\GRAND PRIX 4\"\n"
                 "[Software\\\\Infogrames\\\\Grand Prix 4\\\\1.00\\\\Install Dir] 1\n"
                 "\"Directory\"=\"D:\\\\elsewhere\"\n");
    auto folder = gameFolderFromWinePrefix(prefix.str());
    ASSERT_TRUE(folder);
    EXPECT_EQ(std::filesystem::canonical(*folder), std::filesystem::canonical(games.file("Grand Prix 4")));
    EXPECT_FALSE(gameFolderFromWinePrefix(games.str()));
}

TEST(Paths, SplitAndJoinAcceptBothSeparators) {
    EXPECT_EQ(splitPath("MenuData\\PC/GP2001\\images\\"), (std::vector<std::string>{"MenuData", "PC", "GP2001", "images"}));
    EXPECT_EQ(joinPath("/games/gp4", "\\GP4.exe"), "/games/gp4/GP4.exe");
    EXPECT_EQ(folderPart("C:\\a\\b.exe"), "C:\\a\\");
    EXPECT_EQ(fileNamePart("C:\\a\\b.exe"), "b.exe");
    EXPECT_EQ(fileNamePart("b.exe"), "b.exe");
    EXPECT_EQ(folderPart("b.exe"), "");
    EXPECT_EQ(folderOf("/x/y/GP4.exe"), "/x/y");
}
