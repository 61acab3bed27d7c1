// Exit statuses and messages of the tool that need no game installation.
#include "CliRunner.h"

#include <gtest/gtest.h>

namespace vt::test {
namespace {

// Every command line here is rejected with status 2 before any game is touched. The first table
// also fixes the exact one-line error text and an empty standard output.
TEST(CliUsage, BadUsageExitsWithTwo) {
    Cli cli;
    // The tool's own options and commands: one line that names the fault
    // and points at --help.
    const struct {
        // The arguments after the program name; an empty list runs the tool with none.
        std::vector<std::string> args;
        // The text expected between "veltrano-cli: " and the pointer to --help.
        const char* named;
    } oneLine[] = {
        {{}, "no command given"},
        {{"frobnicate"}, "unknown command 'frobnicate'"},
        {{"--bogus", "locate"}, "unknown option '--bogus'"},
        {{"-x", "locate"}, "unknown option '-x'"},
        {{"--game"}, "missing value after '--game'"},
        {{"--game="}, "--game needs a PATH"},
        {{"--game", "dir"}, "no command given"},
        {{"run"}, "run needs a SCRIPT (a file, or '-' for the standard input)"},
        {{"run", "a", "b"}, "run does not take 'b'"},
        {{"dump", "--out"}, "missing value after '--out'"},
        {{"dump", "--frobnicate"}, "dump does not take '--frobnicate'"},
        {{"locate", "extra"}, "locate does not take 'extra'"},
        {{"locate", "--game", "dir"}, "--game goes before the command: veltrano-cli --game PATH locate"},
        {{"commands", "--game=dir"}, "--game goes before the command: veltrano-cli --game PATH commands"},
    };
    for (const auto& c : oneLine) {
        // Joins the arguments with spaces, used only to label failures.
        std::string shown;
        for (auto& a : c.args) shown += a + " ";
        CliResult r = cli.run(c.args);
        EXPECT_EQ(r.status, 2) << shown << r.err;
        // The whole error stream must be exactly this one line.
        EXPECT_EQ(r.err, "veltrano-cli: " + std::string(c.named) + " (see 'veltrano-cli --help')\n") << shown;
        EXPECT_EQ(r.out, "") << shown;
    }
    // A command's own arguments: the fault, then that command's usage.
    const std::vector<std::vector<std::string>> commandUsage = {
        {"wad"},
        {"wad", "list"},
        {"wad", "extract", "a.wad"},
        {"wad", "extract", "a.wad", "name", "out", "more"},
        {"demo-install"},
        {"demo-install", "dir", "--layout", "C"},
        {"render"},
        {"render", "a.png", "b.png"},
        {"render", "a.png", "--all", "dir"},
        {"render", "a.png", "--camera", "11"},
        {"render", "a.png", "--camera"},
        {"render", "a.png", "--size", "0x10"},
        {"render", "a.png", "--size", "640"},
        {"render", "a.png", "--size", "99999x10"},
        {"render", "a.png", "--team", "0"},
        {"render", "a.png", "--team", "12"},
        {"render", "a.png", "--frobnicate"},
    };
    // For these cases only the presence of the command's usage is checked, anywhere in the error
    // stream; the wording of the fault itself is not fixed here.
    for (const auto& args : commandUsage) {
        std::string shown;
        for (auto& a : args) shown += a + " ";
        CliResult r = cli.run(args);
        EXPECT_EQ(r.status, 2) << shown << r.err;
        EXPECT_NE(r.err.find("usage: veltrano-cli"), std::string::npos) << shown;
    }
    // All three spellings of help succeed and print the usage at the very start of standard
    // output; rfind from position 0 tests for a prefix.
    for (const char* help : {"--help", "-h", "help"}) {
        CliResult r = cli.run({help});
        EXPECT_EQ(r.status, 0) << help;
        EXPECT_EQ(r.out.rfind("usage: veltrano-cli", 0), 0u) << help;
    }
}

// The demo is installed in a GP4 subfolder of the temporary folder. locate must print exactly that
// path for both the separate and the joined form of --game.
TEST(CliUsage, GameIsGivenEitherWay) {
    Cli cli;
    TempDir d;
    const std::string game = d.file("GP4");
    VT_REQUIRE_DEMO(cli, game);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--game", game, "locate"}, {"--game=" + game, "locate"}}) {
        CliResult r = cli.run(args);
        EXPECT_EQ(r.status, 0) << args[0] << r.err;
        EXPECT_EQ(r.out, game + "\n") << args[0];
    }
}

TEST(CliUsage, NoGameFailsWithOneAndSaysWhy) {
    Cli cli;
    TempDir empty;
    // Nothing to locate: the settings folder is private and the Wine prefix empty.
    CliResult loc = cli.run({"locate"});
    EXPECT_EQ(loc.status, 1);
    EXPECT_EQ(loc.out, "");
    // Where it looked, in order, and why each place failed.
    const auto standIn = loc.err.find("the stand-in for the game's key, " + cli.configFolder() +
                                      "/Zenoq's Tools/Grand Prix 4 Install Dir.ini: no such file\n");
    const auto wine = loc.err.find("/no-prefix: no such folder\n");
    EXPECT_NE(standIn, std::string::npos) << loc.err;
    EXPECT_NE(wine, std::string::npos) << loc.err;
    // The settings file is looked for before the Wine prefix.
    EXPECT_LT(standIn, wine) << loc.err;
    // A --game path that does not exist also fails with status 1, and a line names it.
    CliResult given = cli.run({"--game", "/nonexistent", "locate"});
    EXPECT_EQ(given.status, 1);
    EXPECT_NE(given.err.find("the game given for this run: /nonexistent: no such file or folder\n"), std::string::npos)
        << given.err;

    // A game folder that holds no executable: Import All asks for the game,
    // nobody answers, and the editor gives up.
    CliResult r = cli.run({"--game", empty.str(), "dump"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("message: Please choose your GP4 folder\n"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("message: Sorry but Quillon will now terminate.\n"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "") << "no state is printed when nothing was imported";
}

TEST(CliUsage, MissingScriptFileFailsWithOne) {
    Cli cli;
    TempDir d;
    // A script file that cannot be read is a failure at run time, status 1, not a usage fault.
    CliResult r = cli.run({"run", d.file("no-such-script.txt")});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("no-such-script.txt"), std::string::npos);
}

// Both list and check must fail with status 1 on a too-short file, on a file with a bad header and
// on a missing file.
TEST(CliUsage, WadCommandsRefuseFilesThatAreNotArchives) {
    Cli cli;
    TempDir d;
    d.write("short.wad", std::string("\x05\x00", 2)); // shorter than the entry count
    d.write("huge.wad", std::string("\xff\xff\xff\x7f", 4) + std::string(64, 'c'));
    for (const char* f : {"short.wad", "huge.wad", "absent.wad"}) {
        for (const char* sub : {"list", "check"}) {
            CliResult r = cli.run({"wad", sub, d.file(f)});
            EXPECT_EQ(r.status, 1) << sub << " " << f;
            // The file name may appear on either stream, so the two are searched together.
            EXPECT_NE((r.out + r.err).find(f), std::string::npos) << "the message names the archive: " << r.out << r.err;
        }
    }
}

} // namespace
} // namespace vt::test
