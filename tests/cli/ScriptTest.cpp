// Scripts and dumps on a fresh demo installation.
#include "CliRunner.h"
#include "JsonReader.h"

#include <gtest/gtest.h>

namespace vt::test {
namespace {

// Runs the dump command on the installation and parses its standard output as JSON. A nonzero
// status is reported, but parsing still goes ahead, so a failed run shows both its error text and
// what came out.
Json dumpOf(const Cli& cli, const std::string& game) {
    CliResult r = cli.run({"--game", game, "dump"});
    EXPECT_EQ(r.status, 0) << r.err;
    return JsonReader::parse(r.out);
}

// One script edits five fields and applies them with ExportClick. A separate dump run then imports
// the files again, so each value checked below has passed through the game files rather than
// staying in the first process.
TEST(CliScript, EditsAppliedByOneRunAreFoundBackByTheNext) {
    Cli cli;
    TempDir game;
    VT_REQUIRE_DEMO(cli, game.str());
    CliResult r = cli.script(game.str(),
                             "# camera 1 X, an arm colour, a team name, a driver, a tyre brand\n"
                             "set LMDEdit2 12\n"
                             "colour PanelAC3 10 200 30\n"
                             "set LMDTN0 Scuderia Test\n"
                             "set LMDDN4 john doe\n"
                             "position UpDown1 1\n"
                             "click ExportClick\n"
                             "expect Status caption All game data have been updated.\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // The runner echoes each script line on the error stream, prefixed with "> ", before running
    // it. That echo is how these checks tell which lines ran.
    EXPECT_NE(r.err.find("> set LMDTN0 Scuderia Test\n"), std::string::npos) << "each line is echoed before it runs";
    EXPECT_EQ(r.err.find("> # camera"), std::string::npos) << "comments are not run";
    // Two status lines must both appear: one from the import done on start-up and one set by the
    // apply.
    EXPECT_NE(r.err.find("status: Import Done\n"), std::string::npos);
    EXPECT_NE(r.err.find("status: All game data have been updated.\n"), std::string::npos);

    Json s = dumpOf(cli, game.str());
    const Json& v = s["values"];
    EXPECT_EQ(v["LMDEdit2"]["text"].string, "12");
    // A colour packs red, green and blue into one number, a byte each from the low end: 10 + 200 ×
    // 256 + 30 × 65536 = 10 + 51200 + 1966080 = 2017290.
    EXPECT_EQ(v["PanelAC3"]["colour"].number, 10 + 200 * 256 + 30 * 65536);
    EXPECT_EQ(v["LMDTN0"]["text"].string, "Scuderia Test");
    EXPECT_EQ(v["LMDDN4"]["text"].string, "john doe");
    EXPECT_EQ(v["UpDown1"]["position"].number, 1);
    // Moving UpDown1 to position 1 is what changes this caption. UndoTakesBackOneLineAtATime shows
    // that position 0 gives Bridgestone.
    EXPECT_EQ(v["PanelTT21"]["caption"].string, "Michelin");
    // Untouched neighbours keep their values.
    EXPECT_EQ(v["UpDown5"]["position"].number, 0);
}

// Checks the shape of a dump written to a file by the script's own dump line. It tests each
// field's type rather than its value, apart from a few counts that a fresh demo fixes.
TEST(CliScript, DumpIsValidJsonDescribingTheWholeState) {
    Cli cli;
    TempDir game, out;
    VT_REQUIRE_DEMO(cli, game.str());
    // A script saved in the game's code page ("Caf" and e-acute, "\x80" the
    // euro sign) is read as such and still gives valid JSON.
    CliResult r = cli.script(game.str(), "set LMDTN4 Caf\xe9 \x80\ndump " + out.file("state.json") + "\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // The runner reports on the error stream that the script's bytes were taken as the game's code
    // page rather than as UTF-8.
    EXPECT_NE(r.err.find("read as the game's code page"), std::string::npos) << r.err;
    Json s = JsonReader::parse(readText(out.file("state.json")));
    const Json& v = s["values"];
    // In the JSON the two code-page bytes come back as their Unicode letters, so the dump is UTF-8
    // whatever the script's encoding.
    EXPECT_EQ(v["LMDTN4"]["text"].string, "Caf\u00e9 \u20ac");
    // Every kind shows its own fields and the flags.
    EXPECT_EQ(v["LMDEdit105"]["text"].type, Json::String);
    EXPECT_EQ(v["Panel46"]["caption"].type, Json::String);
    EXPECT_EQ(v["PanelRC0"]["colour"].type, Json::Number);
    EXPECT_FALSE(v["PanelRC20"]["enabled"].boolean);
    EXPECT_EQ(v["UpDown12"]["position"].type, Json::Number);
    EXPECT_EQ(v["LMDPerflist"]["items"].type, Json::Array);
    // The year list holds four entries, the same four that ExpectationsThatHoldLetTheScriptGoOn
    // spells out.
    EXPECT_EQ(v["LMDF1Year"]["items"].array.size(), 4u);
    EXPECT_EQ(v["SWlod"]["checked"].type, Json::Bool);
    // The three flags appear as booleans on every kind tried here: an edit, a panel, a slot list
    // and the status bar.
    for (const char* k : {"LMDEdit1", "PanelAC0", "lmdSlot0", "Status"})
        for (const char* f : {"enabled", "marked", "highlighted"}) EXPECT_EQ(v[k][f].type, Json::Bool) << k << f;
    // Keys are spelled as the window names them.
    EXPECT_EQ(v.object.count("lmdSlot0"), 1u);
    EXPECT_EQ(v.object.count("LMDSLOT0"), 0u);

    EXPECT_EQ(s["status"].type, Json::String);
    // A fresh import selects team 0 and camera 105. ExpectationsThatHoldLetTheScriptGoOn names
    // that same camera with the key LMDEdit105.
    EXPECT_EQ(s["selectedTeam"].number, 0);
    EXPECT_EQ(s["selectedCamera"]["number"].number, 105);
    EXPECT_EQ(s["selectedCamera"]["key"].type, Json::String);
    EXPECT_EQ(s["imageNames"].array.size(), 33u);
    EXPECT_EQ(s["imageSwapQueue"].type, Json::Array);
    EXPECT_EQ(s["cockpitFloats"].array.size(), 6u);
    EXPECT_EQ(s["carshapeNames"].type, Json::Array);
    EXPECT_EQ(s["missingTextures"].type, Json::Array);
    EXPECT_NO_THROW(s["tyreTable"]);
}

// Each case runs as its own script with a harmless set line after it. In these cases status 2
// marks lines that cannot be parsed (an unknown command, or a wrong count or kind of argument).
// Status 1 marks lines that parse but fail against the window's state.
TEST(CliScript, FailingLinesStopTheScriptWithTheirStatus) {
    Cli cli;
    TempDir game;
    VT_REQUIRE_DEMO(cli, game.str());
    struct Case {
        std::string line;
        int status;
        std::string said; // part of the error line
    };
    const std::vector<Case> cases = {
        {"expect LMDTN0 text Nobody", 1, "expect LMDTN0 text: expected Nobody, found "},
        {"expect LMDTN0 colour 5", 1, "has no field"},
        {"expect NoSuchKey text x", 1, "NoSuchKey"},
        {"expect state selectedTeam 3", 1, "expected 3, found 0"},
        {"click NoSuchHandler", 1, "no handler named \"NoSuchHandler\""},
        // The window sends a page number here; a script may send anything.
        {"click OngletsChange third", 1, "'third' is not a valid integer value"},
        {"set NoSuchKey 1", 1, "no field named \"NoSuchKey\""},
        {"frobnicate LMDTN0", 2, "unknown script command"},
        {"position UpDown1 x", 2, "a number is needed"},
        {"colour PanelAC0 1 2", 2, "three values"},
        {"check SWlod 2", 2, "0 or 1"},
        {"select LMDDelTeam 12", 1, "LMDDelTeam has no item 12"},
        {"position UpDown1 2", 1, "UpDown1 runs from 0 to 1"},
        {"check LMDTN0 1", 1, "LMDTN0 is changed with \"set\""},
        {"answer maybe", 2, "answer:"},
        {"drag LMDEdit1 5", 2, "drag: KEY DX DY"},
    };
    for (const auto& c : cases) {
        // The trailing set is the witness: if the failing line did not stop the script, this line
        // would be echoed and the echo check below would find it.
        CliResult r = cli.script(game.str(), c.line + "\nset LMDTN0 Reached\n");
        EXPECT_EQ(r.status, c.status) << c.line << "\n" << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << c.line << "\n" << r.err;
        EXPECT_EQ(r.err.find("> set LMDTN0 Reached"), std::string::npos) << "the script stops at " << c.line;
    }
}

// Every expectation here is meant to hold. A failing expect stops the script, so reaching the last
// line with status 0 shows that each earlier one passed.
TEST(CliScript, ExpectationsThatHoldLetTheScriptGoOn) {
    Cli cli;
    TempDir game;
    VT_REQUIRE_DEMO(cli, game.str());
    // 0 and false are both accepted for a boolean, and 0.0 matches index 0, so numbers are
    // compared by value. The colour 1 2 3 gives 1 + 2 × 256 + 3 × 65536 = 197121. "Räikkönen Åst"
    // is nine letters, a space and three more, 13 in all, though it takes more bytes than that.
    CliResult r = cli.script(game.str(),
                             "expect state status Import Done\n"
                             "set LMDTN0 \"\"\n"
                             "expect LMDTN0 text \"\"\n"
                             "colour PanelAC0 1 2 3\n"
                             "expect PanelAC0 colour 197121\n"
                             "expect PanelRC20 enabled 0\n"
                             "expect PanelRC20 enabled false\n"
                             "expect LMDF1Year items [\"2001 Order\", \"2002 Order\", \"2003 Order\", \"2004 Order\"]\n"
                             "expect state selectedCamera {\"key\": \"LMDEdit105\", \"number\": 105}\n"
                             "expect lmdteamop INDEX 1\n"
                             "# the team name field holds 13 characters\n"
                             "set LMDTN1 A very long team name\n"
                             "expect LMDTN1 text A very long t\n"
                             "# counted in letters, never cut inside one\n"
                             "set LMDTN2 R\u00e4ikk\u00f6nen \u00c5str\u00f6m\n"
                             "expect LMDTN2 text R\u00e4ikk\u00f6nen \u00c5st\n"
                             "position UpDown2 2\n"
                             "expect PanelTT22 caption McLaren\n"
                             "expect LMDEvent index 0.0\n");
    EXPECT_EQ(r.status, 0) << r.err;
    // Finding the echo of the last line confirms the run got through the whole script.
    EXPECT_NE(r.err.find("> expect LMDEvent index 0.0"), std::string::npos) << r.err;
}

// Camera value 10 dragged by 15 across and 40 down becomes 25, and a drag of -30 then gives -5.
// Helmet value 10.5 dragged by -4 becomes 6.5. So in these cases only the horizontal distance
// changes the field.
TEST(CliScript, DragsChangeFieldsAsTheMouseDoes) {
    Cli cli;
    TempDir game;
    VT_REQUIRE_DEMO(cli, game.str());
    if (!cli.hasHandlers({"Clicdown", "Move", "Clicup", "ClicdownTP", "MoveTP", "ClicupTP"}))
        GTEST_SKIP() << "field dragging is not available";
    // A camera field follows the pointer pixel for pixel; the drag selects
    // its camera.
    CliResult r = cli.script(game.str(),
                             "set LMDEdit2 10\n"
                             "drag LMDEdit2 15 40\n"
                             "expect LMDEdit2 text 25\n"
                             "expect state selectedCamera {\"key\": \"LMDEdit2\", \"number\": 2}\n"
                             "drag LMDEdit2 -30 0\n"
                             "expect LMDEdit2 text -5\n"
                             "# a helmet field follows the pointer across\n"
                             "set LMDHP3 10.5\n"
                             "drag LMDHP3 -4 25\n"
                             "expect LMDHP3 text 6.5\n");
    EXPECT_EQ(r.status, 0) << r.err;
    // A field that does not follow the mouse.
    CliResult no = cli.script(game.str(), "drag LMDTN0 5 5\n");
    // A field without drag handling fails with status 1, not 2, because the line itself is well
    // formed.
    EXPECT_EQ(no.status, 1);
    EXPECT_NE(no.err.find("does not follow the mouse"), std::string::npos) << no.err;
}

// The drag counts as one step: Undo after it goes from 27 straight back to 20, the next Undo goes
// back to 10, and Redo returns to 20. Undoing the UpDown1 move also brings back its tyre caption.
TEST(CliScript, UndoTakesBackOneLineAtATime) {
    Cli cli;
    TempDir game;
    VT_REQUIRE_DEMO(cli, game.str());
    if (!cli.hasHandlers({"Undo", "Redo", "Clicdown"})) GTEST_SKIP() << "undo is not available";
    CliResult r = cli.script(game.str(),
                             "set LMDEdit2 10\n"
                             "set LMDEdit2 20\n"
                             "drag LMDEdit2 7 0\n"
                             "expect LMDEdit2 text 27\n"
                             "click Undo\n"
                             "expect LMDEdit2 text 20\n"
                             "click Undo\n"
                             "expect LMDEdit2 text 10\n"
                             "click Redo\n"
                             "expect LMDEdit2 text 20\n"
                             "position UpDown1 1\n"
                             "click Undo\n"
                             "expect UpDown1 position 0\n"
                             "expect PanelTT21 caption Bridgestone\n");
    EXPECT_EQ(r.status, 0) << r.err;
}

// A --game path must not be written to the settings folder. None of the three setting names
// searched for may appear in any file under it, even after choosing another archive and applying.
TEST(CliScript, GameGivenForOneRunLeavesTheSettingsUntouched) {
    Cli cli;
    TempDir game;
    VT_REQUIRE_DEMO(cli, game.str());
    // locate prints the folder it uses as one line on standard output.
    CliResult loc = cli.run({"--game", game.str(), "locate"});
    EXPECT_EQ(loc.status, 0);
    EXPECT_EQ(loc.out, game.str() + "\n");
    // The executable names the game as well as its folder.
    EXPECT_EQ(cli.run({"--game", game.file("GP4.exe"), "locate"}).out, loc.out);
    // Choosing another archive during such a run is for that run only too.
    std::filesystem::copy_file(game.file("cars.wad"), game.file("other.wad"));
    // The answer line is queued before the click, so the choice that ManualCarswad1Click asks for
    // is answered with other.wad.
    CliResult r = cli.script(game.str(), "answer file " + game.file("other.wad") +
                                             "\nclick ManualCarswad1Click\nclick ExportClick\n");
    ASSERT_EQ(r.status, 0) << r.err;
    std::string settings;
    // Concatenates every file under the private settings folder, whatever its name, so a key
    // written anywhere there is caught.
    for (auto& f : std::filesystem::recursive_directory_iterator(cli.configFolder()))
        if (f.is_regular_file()) settings += readText(f.path().string());
    EXPECT_EQ(settings.find("GP4Path"), std::string::npos) << settings;
    EXPECT_EQ(settings.find("Directory"), std::string::npos) << settings;
    EXPECT_EQ(settings.find("CarsWadPath"), std::string::npos) << settings;
    // Without --game the game is still not found.
    EXPECT_EQ(cli.run({"locate"}).status, 1);
}

} // namespace
} // namespace vt::test
