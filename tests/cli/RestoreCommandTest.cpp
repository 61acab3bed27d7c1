// "veltrano-cli restore" and the script's "click RestoreOriginals1Click" on a
// demo installation changed by Apply All (edits, an image swap, a cp_
// completion) and a carshape delete.
#include "CliRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace fs = std::filesystem;

namespace vt::test {
namespace {

using Files = std::map<std::string, std::string>; // relative path -> content

bool isCopy(const std::string& rel) { return rel.size() > 9 && rel.compare(rel.size() - 9, 9, ".original") == 0; }

Files files(const std::string& root, bool copies) {
    Files out;
    for (auto& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file()) continue;
        std::string rel = fs::relative(e.path(), root).string();
        if (rel == ".veltrano-lock" || isCopy(rel) != copies) continue;
        out[rel] = readText(e.path().string());
    }
    return out;
}

const char* const kChanges =
    "set LMDQA0 77\n"
    "set LMDDN0 Restorer\n"
    "select lmdSlot3 11\n"
    "select LMDImage1 0\n"
    "select LMDImage2 1\n"
    "click LMDButton11Click\n"
    "click ExportClick\n"
    "select LMDDelTeam 4\n"
    "answer yes\n"
    "click LMDButton15Click\n";

class CliRestore : public ::testing::Test {
protected:
    void SetUp() override {
        VT_REQUIRE_DEMO(cli, game.str());
        untouched = files(game.str(), false);
    }
    // Changes every game file; returns the copies it left.
    Files change() {
        CliResult r = cli.script(game.str(), kChanges);
        EXPECT_EQ(r.status, 0) << r.err;
        Files now = files(game.str(), false);
        for (const char* f : {"GP4.exe", "f1gstate.sav", "cars.wad"}) EXPECT_NE(now.at(f), untouched.at(f)) << f;
        return files(game.str(), true);
    }
    Cli cli;
    TempDir game;
    Files untouched;
};

TEST_F(CliRestore, PutsBackByteIdenticalFilesAndKeepsTheCopies) {
    Files copies = change();
    // One line a file, in a stable order: the three game files, then the
    // pictures by their numbers (the demo's team images are 33, 61, 63, 178,
    // 179 and 193: the swap of the first two teams).
    std::string expected = "restored: GP4.exe\nrestored: f1gstate.sav\nrestored: cars.wad\n";
    for (const char* n : {"33", "61", "63", "178", "179", "193"}) {
        std::string rel = std::string("MenuData/PC/GP2001/images/") + n + ".gpi";
        EXPECT_TRUE(copies.count(rel + ".original")) << rel;
        expected += "restored: " + rel + "\n";
    }

    CliResult r = cli.run({"--game", game.str(), "restore"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, expected);
    EXPECT_TRUE(files(game.str(), false) == untouched) << "not byte-identical to the untouched installation";
    EXPECT_TRUE(files(game.str(), true) == copies) << "the untouched copies changed";

    // Again: every file already holds its original content and is not written.
    r = cli.run({"--game", game.str(), "restore"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::string unchanged = expected;
    for (std::size_t at; (at = unchanged.find("restored:")) != std::string::npos;) unchanged.replace(at, 9, "unchanged:");
    EXPECT_EQ(r.out, unchanged);

    // The window's command, from a script, does the same.
    change();
    r = cli.script(game.str(), "answer yes\nclick RestoreOriginals1Click\nexpect Status caption \"Restored " +
                                   std::to_string(copies.size()) + " original game files\"\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(files(game.str(), false) == untouched);
}

TEST_F(CliRestore, SaysThereIsNothingToRestoreWithoutAnyCopy) {
    CliResult r = cli.run({"--game", game.str(), "restore"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Nothing to restore: no original copies in " + game.str() + "\n");
    EXPECT_TRUE(files(game.str(), false) == untouched);
}

TEST_F(CliRestore, RefusesACopyThatIsALinkAndWritesNothing) {
    change();
    TempDir other;
    other.write("elsewhere", "v");
    std::string copy = game.file("f1gstate.sav.original");
    fs::remove(copy);
    fs::create_symlink(other.file("elsewhere"), copy);
    Files changed = files(game.str(), false);
    CliResult r = cli.run({"--game", game.str(), "restore"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(copy), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Nothing was changed"), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_TRUE(files(game.str(), false) == changed) << "a file was written";
    EXPECT_EQ(readText(other.file("elsewhere")), "v");
}

} // namespace
} // namespace vt::test
