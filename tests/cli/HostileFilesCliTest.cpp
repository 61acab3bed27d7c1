// Named pipes where the tool expects a file, and archive names made of
// terminal escape sequences: each run ends at once with a message naming the
// file, changes nothing, and prints no control character.
#include "CliRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <sys/stat.h>

namespace vt::test {
namespace {

namespace fs = std::filesystem;

std::map<std::string, std::string> filesUnder(const std::string& folder) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        // The empty lock file every reader and writer of the game shares.
        if (e.path().filename() == ".veltrano-lock") continue;
        out[e.path().string()] = e.is_regular_file() && !e.is_symlink() ? readText(e.path().string()) : "(not a file)";
    }
    return out;
}

void pipeAt(const std::string& path) {
    fs::remove_all(path);
    fs::create_directories(fs::path(path).parent_path());
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0) << path;
}

bool printsNoControlCharacter(const std::string& text) {
    for (unsigned char c : text)
        if ((c < 0x20 && c != '\n') || c == 0x7F) return false;
    return true;
}

TEST(CliHostileFiles, PipesAreRefusedNamingThemWithNothingChanged) {
    Cli cli;
    TempDir game, work;
    VT_REQUIRE_DEMO(cli, game.str());
    const std::string settingsFolder = cli.configFolder() + "/Zenoq's Tools";
    struct Case {
        const char* name;
        std::string pipe;
        std::vector<std::string> args;
        std::string script;
        int status;
    } cases[] = {
        {"saved state", game.file("f1gstate.sav"), {"--game", game.str(), "dump"}, "", 1},
        {"archive listed", work.file("pipe.wad"), {"wad", "list", work.file("pipe.wad")}, "", 1},
        {"team file of a script", work.file("pipe.car"), {"--game", game.str(), "run", "-"},
         "answer file " + work.file("pipe.car") + "\nclick LoadQuillonfile1Click\n", 1},
        // The settings are then kept for the run only; the game is still found.
        {"settings file", settingsFolder + "/Zenoq's Tools.ini", {"--game", game.str(), "locate"}, "", 0},
        {"install-dir stand-in", settingsFolder + "/Grand Prix 4 Install Dir.ini", {"locate"}, "", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pipeAt(c.pipe);
        const auto before = filesUnder(game.str());
        CliResult r = cli.run(c.args, c.script);
        EXPECT_NE(r.err.find("\"" + c.pipe + "\": it is a named pipe"), std::string::npos) << r.err;
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_EQ(filesUnder(game.str()), before);
        fs::remove(c.pipe);
    }
}

TEST(CliHostileFiles, ArchiveNamesCannotSendEscapeSequences) {
    Cli cli;
    TempDir game;
    VT_REQUIRE_DEMO(cli, game.str());
    const std::string wad = game.file("cars.wad");
    if (!fs::exists(wad)) GTEST_SKIP() << "the demo car archive is not available";
    {
        // The first entry's name becomes "clear the screen, bell" and a C1 CSI.
        std::fstream f(wad, std::ios::binary | std::ios::in | std::ios::out);
        f.seekp(4);
        f.write("\x1b[2J\a\xc2\x9b" "1m", 10);
    }
    CliResult list = cli.run({"wad", "list", wad});
    EXPECT_EQ(list.status, 0) << list.err;
    EXPECT_TRUE(printsNoControlCharacter(list.out)) << list.out;
    // Names are the code page's letters: C2 9B reads as two harmless letters.
    EXPECT_NE(list.out.find("\\x1B[2J\\x07\u00C2\u203A1m"), std::string::npos) << list.out;
    CliResult check = cli.run({"wad", "check", wad});
    EXPECT_TRUE(printsNoControlCharacter(check.out + check.err));
}

} // namespace
} // namespace vt::test
