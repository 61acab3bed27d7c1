// A team file and a performance file saved from one installation and loaded
// into another, as a modder would carry a set-up between installations.
#include "CliRunner.h"
#include "JsonReader.h"

#include <gtest/gtest.h>

#include <fstream>

namespace vt::test {
namespace {

// Two separate demo installations are used so that the values can reach `to` only through the
// saved files. The test is skipped, not failed, when any of the five handlers is absent, because
// every later click needs them.
TEST(CliEditorFiles, TeamAndPerformanceFilesCarryValuesToAnotherInstallation) {
    Cli cli;
    TempDir from, to, files;
    VT_REQUIRE_DEMO(cli, from.str());
    VT_REQUIRE_DEMO(cli, to.str());
    if (!cli.hasHandlers({"SaveQuillonfile1Click", "TFormSave.LMDButton1Click", "LoadQuillonfile1Click",
                          "SavePerformancefile1Click", "LoadPerformanceFile1Click"}))
        GTEST_SKIP() << "the editor's file commands are not available";
    const std::string team = files.file("setup.car"), perf = files.file("perfs.txt");

    // Each `answer file` line comes before the click that opens a file dialog and gives that
    // dialog its path and, where a second number is given, a filter index. The team save takes two
    // clicks: the menu command, then the save dialog's button.
    CliResult save = cli.script(from.str(),
                                "set LMDEdit2 33\n"
                                "colour PanelRC3 1 2 3\n"
                                "position UpDown5 1\n"
                                "set LMDQA6 77\n"
                                "set LMDPQ2 901\n"
                                "click SaveQuillonfile1Click\n"
                                "answer file " + team + " 1\n"
                                "click TFormSave.LMDButton1Click\n"
                                "expect Status caption All Team Datas have been saved\n"
                                "answer file " + perf + " 1\n"
                                "click SavePerformancefile1Click\n");
    ASSERT_EQ(save.status, 0) << save.err;
    ASSERT_TRUE(std::filesystem::exists(team));
    ASSERT_TRUE(std::filesystem::exists(perf));

    // 197121 is 1 + 2·256 + 3·65536, the three colour components set in the first run packed with
    // the first in the lowest byte. The final ExportClick is what lets the fresh run below find
    // the values.
    CliResult load = cli.script(to.str(),
                                "answer file " + team + "\n"
                                "click LoadQuillonfile1Click\n"
                                "answer file " + perf + "\n"
                                "click LoadPerformanceFile1Click\n"
                                "expect LMDEdit2 text 33\n"
                                "expect PanelRC3 colour 197121\n"
                                "expect UpDown5 position 1\n"
                                "expect LMDQA6 text 77\n"
                                "expect LMDPQ2 text 901\n"
                                "click ExportClick\n");
    ASSERT_EQ(load.status, 0) << load.err;

    // Applied into the second installation's files: a new run finds them.
    CliResult again = cli.script(to.str(),
                                 "expect LMDEdit2 text 33\n"
                                 "expect PanelRC3 colour 197121\n"
                                 "expect UpDown5 position 1\n"
                                 "expect LMDQA6 text 77\n"
                                 "expect LMDPQ2 text 901\n");
    EXPECT_EQ(again.status, 0) << again.err;
}

// The first save uses the dialog's default selection, in which the camera "All" box starts
// checked. The second save, made after unticking boxes, must give a smaller file.
TEST(CliEditorFiles, SaveSelectionBoxesRunTheirClickRules) {
    Cli cli;
    TempDir game, files;
    VT_REQUIRE_DEMO(cli, game.str());
    if (!cli.hasHandlers({"SaveQuillonfile1Click", "TFormSave.LMDButton1Click"}))
        GTEST_SKIP() << "the save-selection dialog is not available";
    const std::string all = files.file("all.car"), some = files.file("some.car");
    CliResult r = cli.script(game.str(),
                             "click SaveQuillonfile1Click\n"
                             "expect CBCam14 checked 1\n"
                             "answer file " + all + " 1\n"
                             "click TFormSave.LMDButton1Click\n"
                             "# \"All\" off clears every camera box; one camera box back on leaves \"All\" off\n"
                             "check CBCam14 0\n"
                             "expect CBCam1 checked 0\n"
                             "expect CBCam13 checked 0\n"
                             "check CBCam3 1\n"
                             "expect CBCam14 checked 0\n"
                             "# a row box off takes its row's \"All\" box with it\n"
                             "check CB11 0\n"
                             "expect CBA11 checked 0\n"
                             "expect CB12 checked 1\n"
                             "answer file " + some + " 1\n"
                             "click TFormSave.LMDButton1Click\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // Eleven camera records and the chase cameras (20 bytes each, 4 for the
    // chase pair) and one T-cam pair (4 bytes) fewer.
    EXPECT_EQ(std::filesystem::file_size(all) - std::filesystem::file_size(some), 11u * 20 + 4 + 4);
}

// A performance file another tool wrote, its names in the game's code page:
// the window's fields and the dump show the same Unicode text, and saving
// writes the code page's bytes again.
TEST(CliEditorFiles, NamesInTheGamesCodePageShowAsUnicodeInTheFieldsAndTheDump) {
    Cli cli;
    TempDir game, files;
    VT_REQUIRE_DEMO(cli, game.str());
    if (!cli.hasHandlers({"SavePerformancefile1Click", "LoadPerformanceFile1Click"}))
        GTEST_SKIP() << "the performance file commands are not available";
    const std::string perf = files.file("other.txt"), again = files.file("again.txt");
    // A first save gives a file in the tool's own format, so the test only has to edit one driver
    // name inside it.
    ASSERT_EQ(cli.script(game.str(), "answer file " + perf + " 1\nclick SavePerformancefile1Click\n").status, 0);
    std::string text = readText(perf);
    // `after` holds single bytes above 0x7F that must be read through the game's code page, not as
    // UTF-8. The later expectations give the Unicode text these bytes must turn into.
    const std::string before = "First Driver=1,michael schumacher,", after = "First Driver=1,R\xE4ikk\xF6nen \x80,";
    ASSERT_NE(text.find(before), std::string::npos) << text;
    // The ASSERT_NE above guarantees that find is not npos here, so replace gets a valid position.
    // Only the first occurrence is changed.
    text.replace(text.find(before), before.size(), after);
    // Binary mode writes the bytes unchanged, with no newline translation.
    std::ofstream(perf, std::ios::binary) << text;

    CliResult r = cli.script(game.str(),
                             "answer file " + perf + "\n"
                             "click LoadPerformanceFile1Click\n"
                             "expect LMDDN0 text R\u00E4ikk\u00F6nen \u20AC\n"
                             "dump " + files.file("state.json") + "\n"
                             "answer file " + again + " 1\n"
                             "click SavePerformancefile1Click\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // The dump is parsed with the strict reader, so invalid UTF-8 in the state file throws instead
    // of just comparing unequal.
    Json s = JsonReader::parse(readText(files.file("state.json")));
    EXPECT_EQ(s["values"]["LMDDN0"]["text"].string, "R\u00E4ikk\u00F6nen \u20AC");
    // Finding the original byte string in the re-saved file shows that saving turns the Unicode
    // text back into single code-page bytes rather than writing UTF-8.
    EXPECT_NE(readText(again).find(after), std::string::npos);
}

} // namespace
} // namespace vt::test
