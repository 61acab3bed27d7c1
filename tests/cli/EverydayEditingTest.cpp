// What the user reads and keeps in everyday editing: pending changes and
// undo steps by the names of their fields, errors naming the field, camera
// sets saved under the extension of the chosen filter, refused choices and
// missing pictures.
#include "CliRunner.h"

#include <gtest/gtest.h>

namespace vt::test {
namespace {

// The lines of the run's messages that start with a prefix.
std::vector<std::string> linesStarting(const std::string& text, const std::string& prefix) {
    std::vector<std::string> out;
    std::istringstream in(text);
    // rfind(prefix, 0) == 0 is a starts-with test. An empty prefix therefore matches every line,
    // which the key check in the first test relies on.
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
}

// Undo and redo are traced step by step. Default All is a single step after the set and the colour
// change. The first Undo reverses it and Redo restores it. The next Undo reverses it again, and
// the last Undo reaches the colour change.
TEST(CliEveryday, PendingAndUndoSpeakInFieldNamesAndApplyAllSettlesWhatIsPending) {
    Cli cli;
    TempDir game;
    VT_REQUIRE_DEMO(cli, game.str());
    CliResult r = cli.script(game.str(),
                             "set LMDEdit3 -5\n"
                             "colour PanelAC0 1 2 3\n"
                             "pending\n"
                             "click DefaultAll1Click\n"
                             "click Undo\n"
                             "click Redo\n"
                             "click Undo\n"
                             "click Undo\n"
                             "click ExportClick\n"
                             "# nothing is pending once applied\n"
                             "pending\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // The run's messages arrive on stderr. Exactly two pending lines means the second `pending`,
    // after ExportClick, printed none.
    auto pending = linesStarting(r.err, "pending: ");
    ASSERT_EQ(pending.size(), 2u) << r.err;
    // Only the start of the line and the new value " -> -5" are checked. The old value after the
    // colon is left open.
    EXPECT_EQ(pending[0].rfind("pending: Cameras › Camera 2 › X: ", 0), 0u) << pending[0];
    EXPECT_NE(pending[0].find(" -> -5"), std::string::npos) << pending[0];
    EXPECT_EQ(pending[1].rfind("pending: Teams › Ferrari › Arm colour, car 1: ", 0), 0u) << pending[1];
    // The order follows the trace above: three undo lines, with Default All twice, and one redo
    // line.
    EXPECT_EQ(linesStarting(r.err, "undo: "),
              (std::vector<std::string>{"undo: Default All", "undo: Default All", "undo: change of Teams › Ferrari › Arm colour, car 1"}));
    EXPECT_EQ(linesStarting(r.err, "redo: "), std::vector<std::string>{"redo: Default All"});
    // Only the script's own lines name keys.
    for (const auto& line : linesStarting(r.err, ""))
        if (line.rfind("> ", 0) != 0)
            for (const char* internal : {"LMD", "Panel", "UpDown", "Click"}) EXPECT_EQ(line.find(internal), std::string::npos) << line;
}

TEST(CliEveryday, ConversionErrorNamesTheFieldAndWhatWasLeftUnchanged) {
    Cli cli;
    TempDir game;
    VT_REQUIRE_DEMO(cli, game.str());
    // The executable's bytes are kept to show that a failed apply leaves it untouched. The final
    // comparison uses EXPECT_TRUE so that a failure does not print the whole file.
    std::string before = readText(game.file("GP4.exe"));
    CliResult r = cli.script(game.str(), "set LMDEdit3 --5..3\nclick ExportClick\n");
    EXPECT_EQ(r.status, 1);
    // "\\n" matches a backslash followed by n, so the two-sentence message stays on one output
    // line and ends with a real newline. The allowed range is part of the text.
    EXPECT_NE(r.err.find("message: Cameras › Camera 2 › X: '--5..3' is not a valid integer value "
                         "(allowed: -16384 to 16383)\\n"
                         "Nothing was changed: every game file keeps its old content.\n"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("status: Apply All failed: Cameras › Camera 2 › X: '--5..3'"), std::string::npos) << r.err;
    EXPECT_TRUE(readText(game.file("GP4.exe")) == before);
}

TEST(CliEveryday, SavedCameraSetTakesTheExtensionOfTheChosenFilter) {
    Cli cli;
    TempDir game, files;
    VT_REQUIRE_DEMO(cli, game.str());
    if (!cli.hasHandlers({"SaveQuillonfile1Click", "TFormSave.LMDButton1Click", "LoadQuillonfile1Click"}))
        GTEST_SKIP() << "the editor's file commands are not available";
    // A name with no extension gets the chosen filter's extension. A name already ending in an
    // offered extension keeps it whatever the filter and in either letter case, as "CAPS.CAM"
    // under the car-data filter shows. An unknown ending such as ".v2" counts as part of the name,
    // so the filter's extension is added after it.
    struct Case {
        const char* typed;
        int filter;
        const char* written;
    } cases[] = {
        {"set", 2, "set.cam"},         // the camera-set filter
        {"set", 1, "set.car"},         // the car-data filter
        {"kept.car", 2, "kept.car"},   // a name ending in an offered extension keeps it
        {"CAPS.CAM", 1, "CAPS.CAM"},
        {"dotted.v2", 2, "dotted.v2.cam"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case is a new run that sets 41 before saving, so every written file holds that
        // value.
        CliResult save = cli.script(game.str(), "set LMDEdit3 41\n"
                                                "click SaveQuillonfile1Click\n"
                                                "answer file " + files.file(c.typed) + " " + std::to_string(c.filter) + "\n"
                                                "click TFormSave.LMDButton1Click\n");
        ASSERT_EQ(save.status, 0) << save.err;
        EXPECT_TRUE(std::filesystem::exists(files.file(c.written))) << save.err;
    }
    // A camera set loads back.
    CliResult load = cli.script(game.str(), "answer file " + files.file("set.cam") + "\n"
                                            "click LoadQuillonfile1Click\n"
                                            "expect LMDEdit3 text 41\n");
    EXPECT_EQ(load.status, 0) << load.err;
}

TEST(CliEveryday, RefusedGameIsNotTakenAndAMissingPictureIsNoStop) {
    Cli cli;
    TempDir game, bad;
    VT_REQUIRE_DEMO(cli, game.str());
    // 5000 bytes of 'x' are a file the tool refuses as the game. The status 1 and both messages
    // show that the refusal keeps the earlier path.
    bad.write("GP4.exe", std::string(5000, 'x'));
    CliResult r = cli.script(game.str(), "answer file " + bad.file("GP4.exe") + "\nclick ManualGP4Path1Click\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("The GP4 path was not changed."), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("status: Change GP4 Path failed: "), std::string::npos) << r.err;

    // With one picture removed, the next run's import still finishes, as the status caption and a
    // field value show. The gap appears in a panel and in exactly one message.
    std::filesystem::remove(game.file("MenuData/PC/GP2001/images/61.gpi"));
    CliResult missing = cli.script(game.str(), "expect Status caption Import Done\n"
                                               "expect Panel127 caption Missing 61.gpi\n"
                                               "expect LMDEdit3 text 72\n");
    EXPECT_EQ(missing.status, 0) << missing.err;
    EXPECT_EQ(linesStarting(missing.err, "message: ").size(), 1u) << missing.err;
    EXPECT_NE(missing.err.find("61.gpi"), std::string::npos);
}

} // namespace
} // namespace vt::test
