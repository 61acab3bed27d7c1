/*
 * Tests the Wine registry reader, %NAME% expansion and the case-folding path helpers, using text
 * in the form of Wine's system.reg and real folders under temporary directories.
 * WineRegistry::parse turns the text into sections whose keys and value names are matched without
 * regard to letter case. environment() and expandVariables resolve variables from the parsed keys.
 * readWineGameKey reads a prefix's system.reg, expands the stored install folder and maps its
 * drive letter through the prefix's dosdevices links to a host path; when it finds none, it
 * explains why in why. The Paths tests check that iequals and foldCase agree, and that files are
 * found whatever the letter case of the name given.
 */
#include "veltrano/core/Error.h"
#include "veltrano/core/FileIO.h"
#include "veltrano/core/Paths.h"
#include "veltrano/core/WineRegistry.h"

#include "TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace vt;

// The text holds a quoted string with doubled backslashes and \" quotes, \x escapes of two and
// four hex digits, an octal escape, a str: form, a hex(1) wide string continued onto a second line
// by a trailing backslash, and a dword.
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
    // The #arch=win64 line is what makes win64() true.
    EXPECT_TRUE(reg.win64());
    // Both the key and the value name are given in another letter case than the file's, and the
    // doubled backslashes in the section name are read as single ones.
    EXPECT_EQ(reg.value("software\\infogrames\\GRAND PRIX 4\\1.00\\install dir", "Directory"), "C:\\Games\\GP4 \"x\"");
    // "\x41" gives A, "\x263a" takes four hex digits and becomes a three-byte UTF-8 character, and
    // "\101" is the octal escape for A.
    EXPECT_EQ(reg.value("Software\\Infogrames\\Grand Prix 4\\1.00\\Install Dir", "hex"), "A\xE2\x98\xBA" "A");
    EXPECT_EQ(reg.value("Software\\Infogrames\\Grand Prix 4\\1.00\\Install Dir", "Str"), "plain");
    // The hex(1) bytes are UTF-16LE pairs, 41,00 then 42,00 then 43,00, and the closing 00,00 ends
    // the text; the backslash at the line end joins the two lines into one value.
    EXPECT_EQ(reg.value("Software\\Infogrames\\Grand Prix 4\\1.00\\Install Dir", "Wide"), "ABC");
    // A dword is not text, so value() gives an empty result.
    EXPECT_FALSE(reg.value("Software\\Infogrames\\Grand Prix 4\\1.00\\Install Dir", "Num"));
    // Text that lacks the WINE REGISTRY header throws FormatError.
    EXPECT_THROW(WineRegistry::parse("REGEDIT4\n"), FormatError);
}

// Both the Wow6432Node key and the plain key name a folder; the expected result shows that the
// Wow6432Node one is used in this win64 prefix.
TEST(WineRegistry, FindsTheGameThroughWow6432NodeAndADriveLink) {
    test::TempDir prefix, games;
    games.write("Grand Prix 4/GP4.exe", "x");
    std::filesystem::create_directories(prefix.file("dosdevices"));
    // The dosdevices/d: link makes D: stand for the games folder.
    std::filesystem::create_symlink(games.str(), prefix.file("dosdevices/d:"));
    prefix.write("system.reg",
                 "WINE REGISTRY Version 2\n#arch=win64\n\n"
                 "[Software\\\\Wow6432Node\\\\Infogrames\\\\Grand Prix 4\\\\1.00\\\\Install Dir] 1\n"
                 "\"Directory\"=\"D:\\\\GRAND PRIX 4\"\n"
                 "[Software\\\\Infogrames\\\\Grand Prix 4\\\\1.00\\\\Install Dir] 1\n"
                 "\"Directory\"=\"D:\\\\elsewhere\"\n");
    // "D:\\GRAND PRIX 4" goes through the link and is then matched to the folder on disk, which is
    // spelt in another case.
    auto folder = readWineGameKey(prefix.str()).folder;
    ASSERT_TRUE(folder);
    EXPECT_EQ(std::filesystem::canonical(*folder), std::filesystem::canonical(games.file("Grand Prix 4")));
    // The games folder holds no system.reg, so no folder is found.
    EXPECT_FALSE(readWineGameKey(games.str()).folder);
}

namespace {

// The start of a 64-bit prefix's system.reg as Wine 8 writes it (the keys
// the game's key is expanded from), each line as it stands in the file.
const std::string kWine8SystemReg = R"reg(WINE REGISTRY Version 2
;; All keys relative to \\Machine

#arch=win64

[Software\\Microsoft\\Windows NT\\CurrentVersion] 1700000000
#time=1da1a2b3c4d5e6f
"CurrentBuild"="19043"
"CurrentVersion"="6.3"
"ProductName"="Windows 10 Pro"
"SystemRoot"="C:\\windows"

[Software\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList] 1700000000
#time=1da1a2b3c4d5e6f
"Default"=str(2):"%SystemDrive%\\users\\Default"
"ProfilesDirectory"=str(2):"%SystemDrive%\\users"
"ProgramData"=str(2):"%SystemDrive%\\ProgramData"
"Public"=str(2):"%SystemDrive%\\users\\Public"

[Software\\Microsoft\\Windows\\CurrentVersion] 1700000000
#time=1da1a2b3c4d5e6f
"CommonFilesDir"="C:\\Program Files\\Common Files"
"CommonFilesDir (x86)"="C:\\Program Files (x86)\\Common Files"
"DevicePath"=str(2):"%SystemRoot%\\inf"
"ProgramFilesDir"="C:\\Program Files"
"ProgramFilesDir (x86)"="C:\\Program Files (x86)"

[System\\CurrentControlSet\\Control\\Session Manager\\Environment] 1700000000
#time=1da1a2b3c4d5e6f
"ComSpec"=str(2):"%SystemRoot%\\system32\\cmd.exe"
"PATH"=str(2):"%SystemRoot%\\system32;%SystemRoot%;%SystemRoot%\\system32\\wbem"
"PATHEXT"=".COM;.EXE;.BAT;.CMD;.VBS;.VBE;.JS;.JSE;.WSF;.WSH;.MSC"
"TEMP"=str(2):"%SystemRoot%\\temp"
"windir"=str(2):"%SystemRoot%"
"winsysdir"="C:\\windows\\system32"
)reg";

} // namespace

// What Wine writes for the game's key, and the folder the game stands in.
TEST(WineRegistry, FindsTheGameWhereverWine8WritesItsPath) {
    // Each case adds one game key after kWine8SystemReg and gives either the folder expected under
    // the prefix or a fragment of the expected why.
    struct Case {
        const char* name;
        bool win64;
        std::string lines; // the game's key, as it follows the keys above
        std::string folder; // under the prefix, where the game is: "" when not found
        std::string why;    // a part of why the key names no folder
    } cases[] = {
        {"a letter outside the plane, written as two halves", true, R"reg(
[Software\\Wow6432Node\\Infogrames\\Grand Prix 4\\1.00\\Install Dir] 1700000000
#time=1da1a2b3c4d5e70
"Directory"="C:\\Games\\GP4 \xd83c\xdfce Mods"
)reg", "drive_c/Games/GP4 🏎 Mods", ""},
        // Four digits where a hex letter follows ("\x00c9D").
        {"other letter case beyond ASCII", true, R"reg(
[Software\\Wow6432Node\\Infogrames\\Grand Prix 4\\1.00\\Install Dir] 1700000000
"Directory"="C:\\Spiele\\GRAND PRIX 4 \x2013 \x00c9DITION \xdc"
)reg", "drive_c/Spiele/Grand Prix 4 – Édition ü", ""},
        {"REG_EXPAND_SZ with ProgramFiles(x86)", true, R"reg(
[Software\\Wow6432Node\\Infogrames\\Grand Prix 4\\1.00\\Install Dir] 1700000000
"Directory"=str(2):"%ProgramFiles(x86)%\\Infogrames\\Grand Prix 4"
)reg", "drive_c/Program Files (x86)/Infogrames/Grand Prix 4", ""},
        {"a 32-bit program's ProgramFiles in a 64-bit prefix", true, R"reg(
[Software\\Wow6432Node\\Infogrames\\Grand Prix 4\\1.00\\Install Dir] 1700000000
"Directory"=str(2):"%programfiles%\\GP4"
)reg", "drive_c/Program Files (x86)/GP4", ""},
        {"ProgramFiles in a 32-bit prefix", false, R"reg(
[Software\\Infogrames\\Grand Prix 4\\1.00\\Install Dir] 1700000000
"Directory"=str(2):"%ProgramFiles%\\GP4"
)reg", "drive_c/Program Files/GP4", ""},
        {"SystemDrive", true, R"reg(
[Software\\Wow6432Node\\Infogrames\\Grand Prix 4\\1.00\\Install Dir] 1700000000
"Directory"=str(2):"%SystemDrive%\\GP4"
)reg", "drive_c/GP4", ""},
        {"a variable the prefix does not set", true, R"reg(
[Software\\Wow6432Node\\Infogrames\\Grand Prix 4\\1.00\\Install Dir] 1700000000
"Directory"=str(2):"%GP4HOME%\\GP4"
)reg", "", "does not define %GP4HOME%"},
        {"a drive without a link", true, R"reg(
[Software\\Wow6432Node\\Infogrames\\Grand Prix 4\\1.00\\Install Dir] 1700000000
"Directory"="E:\\GP4"
)reg", "", "no drive E: (no link"},
        {"no key yet", true, "", "", "within about half a minute"},
    };
    // Each case gets a fresh prefix with the shared keys, a dosdevices/c: link to drive_c, and
    // GP4.exe in the expected folder.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir prefix;
        std::string reg = kWine8SystemReg + c.lines;
        // 11 is the length of "#arch=win64"; replacing it makes the prefix 32-bit, which changes
        // what %ProgramFiles% expands to.
        if (!c.win64) reg.replace(reg.find("#arch=win64"), 11, "#arch=win32");
        prefix.write("system.reg", reg);
        std::filesystem::create_directories(prefix.file("dosdevices"));
        std::filesystem::create_directories(prefix.file("drive_c"));
        // The link target is relative, so it is resolved from dosdevices and c: points at this
        // prefix's own drive_c.
        std::filesystem::create_symlink("../drive_c", prefix.file("dosdevices/c:"));
        // The executable is written only when a folder is expected, so canonical() on that folder
        // in the check below has something to resolve.
        if (!c.folder.empty()) prefix.write(c.folder + "/GP4.exe", "x");
        WineGameKey key = readWineGameKey(prefix.str());
        if (c.folder.empty()) {
            EXPECT_FALSE(key.folder);
            // why only has to contain the case's fragment, not match it whole.
            EXPECT_NE(key.why.find(c.why), std::string::npos) << key.why;
            continue;
        }
        ASSERT_TRUE(key.folder) << key.why;
        EXPECT_EQ(std::filesystem::weakly_canonical(*key.folder), std::filesystem::canonical(prefix.file(c.folder)));
        // 19 is the length of "HKEY_LOCAL_MACHINE\", so the reported key has to start with the
        // full root name.
        EXPECT_EQ(key.key.substr(0, 19), "HKEY_LOCAL_MACHINE\\");
    }
}

TEST(WineRegistry, ExpandsFromThePrefixsOwnVariables) {
    auto reg = WineRegistry::parse(kWine8SystemReg);
    // The environment is built from the parsed keys alone, not from the host's variables.
    WineEnvironment env = reg.environment();
    std::vector<std::string> unknown;
    // Names match in any letter case, and values such as TEMP and ComSpec are themselves expanded
    // from %SystemRoot%.
    EXPECT_EQ(expandVariables("%SystemDrive%|%SYSTEMROOT%|%windir%|%TEMP%|%ComSpec%", env, &unknown),
              "C:|C:\\windows|C:\\windows|C:\\windows\\temp|C:\\windows\\system32\\cmd.exe");
    // In this win64 prefix %ProgramFiles% gives the (x86) folder, while %ProgramW6432% gives the
    // 64-bit one.
    EXPECT_EQ(expandVariables("%ProgramFiles%|%ProgramW6432%|%CommonProgramFiles%|%ProgramData%|%PUBLIC%", env, &unknown),
              "C:\\Program Files (x86)|C:\\Program Files|C:\\Program Files (x86)\\Common Files|C:\\ProgramData|"
              "C:\\users\\Public");
    EXPECT_TRUE(unknown.empty());
    // As Windows expands: an unknown name and a lone "%" stay as written,
    // and the closing "%" of an unknown name may open a known one.
    EXPECT_EQ(expandVariables("%nope%SystemDrive%\\100%", env, &unknown), "%nopeC:\\100%");
    EXPECT_EQ(unknown, std::vector<std::string>{"nope"});
    // "%%" names nothing and stays as written; no unknown list is passed here.
    EXPECT_EQ(expandVariables("%%", env), "%%");
}

TEST(WineRegistry, JoinsSurrogateHalvesAndMarksLoneOnes) {
    // The section name holds a \xe9 escape and an escaped "]", which must not end the section
    // name.
    auto reg = WineRegistry::parse("WINE REGISTRY Version 2\n"
                                   "[A\\\\B \\xe9\\]x] 1\n"
                                   "\"pair\"=\"\\xd83c\\xdfce\"\n"
                                   "\"lone high\"=\"\\xd83cA\"\n"
                                   "\"lone low\"=\"\\xdfce\"\n"
                                   "\"wide pair\"=hex(2):3c,d8,ce,df,00,00\n");
    // Lookup also folds letter case beyond ASCII (É against é), and the \xd83c\xdfce pair joins
    // into one character beyond the basic plane.
    EXPECT_EQ(reg.value("a\\b É]X", "pair"), "🏎");
    // A high half not followed by a low one becomes U+FFFD, and the A after it is kept.
    EXPECT_EQ(reg.value("A\\B é]x", "lone high"), "\uFFFDA");
    EXPECT_EQ(reg.value("A\\B é]x", "lone low"), "\uFFFD");
    // text() also reports the value's type; hex(2) is REG_EXPAND_SZ, so expandable is set, and its
    // bytes 3c,d8 and ce,df form a UTF-16LE surrogate pair.
    auto wide = reg.text("A\\B é]x", "wide pair");
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->text, "🏎");
    EXPECT_TRUE(wide->expandable);
}

TEST(Paths, FoldCaseMatchesNamesAsWineDoes) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"GP4.EXE", "gp4.exe", true},
        {"GRAND PRIX 4 – ÉDITION Ü", "Grand Prix 4 – édition ü", true},
        {"ΣΕΝΝΑ", "σεννα", true},
        {"ГОНКА", "гонка", true},
        {"Ÿ", "ÿ", true},                  // a pair from two blocks
        {"Ɐ", "ɐ", true},                  // three bytes against two
        {"Ａ", "ａ", true},                // full width
        {"ı", "i", false},                 // dotless i
        {"ſ", "s", false},                 // long s
        {"ς", "σ", false},                 // final sigma
        {"𐐀", "𐐨", false},                // outside the plane, as Wine
        {"a\xFF\xC3", "A\xFF\xC3", true}, // bytes that are not UTF-8 stay
        {"\u00C9", "E\u0301", false},      // no normalisation
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        // iequals and foldCase must give the same answer for every pair.
        EXPECT_EQ(iequals(c.a, c.b), c.same);
        EXPECT_EQ(foldCase(c.a) == foldCase(c.b), c.same);
    }
}

TEST(Paths, FilesAreFoundWithoutRegardToLetterCaseBeyondAscii) {
    test::TempDir d;
    d.write("Grand Prix 4 – Édition ü/Équipes.gpi", "x");
    // Both the folder and the file name are given in a letter case that differs from the files on
    // disk, including accented letters.
    const std::string given = d.file("GRAND PRIX 4 – éDITION Ü/éQUIPES.GPI");
    // resolveCaseInsensitive returns the path spelt as it stands on disk.
    EXPECT_EQ(resolveCaseInsensitive(given), d.file("Grand Prix 4 – Édition ü/Équipes.gpi"));
    FolderFiles folder(d.file("grand prix 4 – édition ü"));
    // find() matches the name in any case and reports the stored path and whether the entry is a
    // regular file.
    auto f = folder.find("équipes.GPI");
    EXPECT_TRUE(f.regular);
    EXPECT_EQ(f.path, d.file("Grand Prix 4 – Édition ü/Équipes.gpi"));
}

TEST(Paths, SplitAndJoinAcceptBothSeparators) {
    // Either separator splits the path, and the trailing one yields no empty last part.
    EXPECT_EQ(splitPath("MenuData\\PC/GP2001\\images\\"), (std::vector<std::string>{"MenuData", "PC", "GP2001", "images"}));
    // The leading separator of the second part is dropped, so the join gives a single "/".
    EXPECT_EQ(joinPath("/games/gp4", "\\GP4.exe"), "/games/gp4/GP4.exe");
    // folderPart keeps the trailing separator, while folderOf below returns the folder without
    // one.
    EXPECT_EQ(folderPart("C:\\a\\b.exe"), "C:\\a\\");
    EXPECT_EQ(fileNamePart("C:\\a\\b.exe"), "b.exe");
    EXPECT_EQ(fileNamePart("b.exe"), "b.exe");
    EXPECT_EQ(folderPart("b.exe"), "");
    EXPECT_EQ(folderOf("/x/y/GP4.exe"), "/x/y");
}
