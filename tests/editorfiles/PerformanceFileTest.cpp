/*
 * Saves and loads both performance formats: a CRLF text file of 97 lines and a sectioned .g4p file
 * of numbered keys. The fixture gives each team and driver values distinct enough to show which
 * line or key went where, and it replaces the PerfCalc command with a counter, so a test can see
 * whether a load ran it. Tests answer the file dialog before issuing the menu command. Round trips
 * compare performanceValues snapshots taken before saving and after a scramble and reload. Broken
 * files, the line-parsing helpers and the names that dialogs propose are covered as well.
 */
#include "EditorFixture.h"

#include "veltrano/editorfiles/PerformanceFile.h"

#include <gtest/gtest.h>

using namespace vt;
using vt::test::EditorFixture;

namespace {
struct PerfFixture : EditorFixture {
    // A fully successful load is expected to run PerfCalc once; failed and unrecognised loads run
    // it zero times.
    int perfCalcRuns = 0;
    PerfFixture() {
        fillShownValues();
        // Registering under this name takes the place of the real recalculation, so only the
        // number of runs is observed.
        ed.addCommand("PerfCalc", [this](const std::string&) { ++perfCalcRuns; });
        auto& s = ed.store;
        for (int t = 0; t < 11; ++t) {
            s.setText(key("LMDTN", t), "Team" + std::to_string(t), false);
            s.setText(key("LMDEN", t), "Engine " + std::to_string(t), false);
            s.setText(key("LMDPQ", t), std::to_string(800 + t), false);
            s.setText(key("LMDPR", t), std::to_string(790 - t), false);
            s.setText(key("LMDFA", t), std::to_string(3 * t), false);
            // Odd teams get 7 gears and even teams 6, so a team's gear line shows which team it
            // came from.
            s.setCaption(key("PanelCG", t), t % 2 ? "7" : "6", false);
            s.setPosition(key("UpDown", t + 12), t % 2 ? 7 : 6, false);
        }
        for (int d = 0; d < 22; ++d) {
            s.setText(key("LMDNB", d), std::to_string(d + 1), false);
            s.setText(key("LMDDN", d), "Driver " + std::to_string(d), false);
            // Each ability has its own base (QA 100, RA 200, QV 10, RV 20), so the field order on
            // a driver line can be checked.
            s.setText(key("LMDQA", d), std::to_string(100 + d), false);
            s.setText(key("LMDRA", d), std::to_string(200 + d), false);
            s.setText(key("LMDQV", d), std::to_string(10 + d), false);
            s.setText(key("LMDRV", d), std::to_string(20 + d), false);
        }
    }
    // Filter 1 writes the text form and filter 2 the sectioned form; the status check confirms
    // that the save completed.
    std::string save(const std::string& name, int filter) {
        std::string p = path(name);
        dialogs.answerFile(p, filter);
        EXPECT_TRUE(ed.runCommand("SavePerformancefile1Click"));
        EXPECT_EQ(ed.status(), "Performance Data saved");
        return p;
    }
    // Does not check the outcome, so that tests can examine both failed and successful loads.
    void load(const std::string& p) {
        dialogs.answerFile(p);
        ed.runCommand("LoadPerformanceFile1Click");
    }
    std::string write(const std::string& name, const std::string& text) {
        dir.write(name, text);
        return path(name);
    }
    // Builds the text from the raw bytes, keeping the CR bytes for the line-ending checks.
    static std::string text(const std::string& p) {
        auto b = bytesOf(p);
        return std::string(b.begin(), b.end());
    }
};

// Every performance field, to compare before and after a load.
std::vector<std::string> performanceValues(const ParameterStore& s) {
    std::vector<std::string> v;
    for (int t = 0; t < 11; ++t) {
        for (const char* f : {"LMDTN", "LMDEN", "LMDPQ", "LMDPR", "LMDFA"}) v.push_back(s.text(key(f, t)));
        // Caption and up-down position are joined as "caption/position", so a load that restores
        // only one of the two still shows a difference.
        v.push_back(s.caption(key("PanelCG", t)) + "/" + std::to_string(s.position(key("UpDown", t + 12))));
    }
    for (int d = 0; d < 22; ++d)
        for (const char* f : {"LMDNB", "LMDDN", "LMDQA", "LMDRA", "LMDQV", "LMDRV"}) v.push_back(s.text(key(f, d)));
    return v;
}

// Sets every performance field to "1" and the gears to 6, so that only a working load can restore
// the fixture's values.
void scramble(ParameterStore& s) {
    for (int t = 0; t < 11; ++t) {
        for (const char* f : {"LMDTN", "LMDEN", "LMDPQ", "LMDPR", "LMDFA"}) s.setText(key(f, t), "1", false);
        s.setCaption(key("PanelCG", t), "6", false);
        s.setPosition(key("UpDown", t + 12), 6, false);
    }
    for (int d = 0; d < 22; ++d)
        for (const char* f : {"LMDNB", "LMDDN", "LMDQA", "LMDRA", "LMDQV", "LMDRV"}) s.setText(key(f, d), "1", false);
}
} // namespace

// Layout: a title, a blank line, then 11 team blocks of 6 lines (team 3 starts at 2 + 3·6 = 20),
// with [File] at 69, [Tyres] at 72 and [Gears] at 85, each of those followed by 11 lines.
TEST(PerformanceFile, TextFileHasNinetySevenLinesInItsOrder) {
    PerfFixture f;
    std::string all = PerfFixture::text(f.save("perf.txt", 1));
    auto lines = splitLines(all);
    ASSERT_EQ(lines.size(), 97u);
    std::size_t crlf = 0;
    for (std::size_t i = all.find("\r\n"); i != std::string::npos; i = all.find("\r\n", i + 2)) ++crlf;
    // 97 CRLF pairs over 97 lines means every line, including the last, ends in CRLF.
    EXPECT_EQ(crlf, 97u);
    EXPECT_EQ(all.substr(all.size() - 2), "\r\n");
    // The first LF directly follows a CR, so no bare LF ends an earlier line.
    EXPECT_EQ(all.find('\n'), all.find("\r\n") + 1);
    EXPECT_EQ(lines[0], "** RE3veru - Performance File **");
    EXPECT_EQ(lines[2], "[Team #00]");
    EXPECT_EQ(lines[3], "Name=Team0,Engine 0");
    EXPECT_EQ(lines[4], "Performance=790,800,0"); // race power first
    // Driver fields run: number, name, race ability, race variation, qualifying ability,
    // qualifying variation.
    EXPECT_EQ(lines[5], "First Driver=1,Driver 0,200,20,100,10");
    EXPECT_EQ(lines[6], "Second Driver=2,Driver 1,201,21,101,11");
    EXPECT_EQ(lines[20], "[Team #03]");
    EXPECT_EQ(lines[62], "[Team #10]");
    EXPECT_EQ(lines[69], "[File]");
    EXPECT_EQ(lines[70], "Version=213");
    EXPECT_EQ(lines[72], "[Tyres]");
    EXPECT_EQ(lines[73], "Team #00=0");
    EXPECT_EQ(lines[74], "Team #01=0"); // McLaren is not Michelin
    EXPECT_EQ(lines[75], "Team #02=0");
    EXPECT_EQ(lines[76], "Team #03=1");
    EXPECT_EQ(lines[83], "Team #10=0");
    EXPECT_EQ(lines[85], "[Gears]");
    EXPECT_EQ(lines[96], "Team #10=6");
    EXPECT_EQ(f.settings.values["Veltrano/SavePerfsPath"], f.path("perf.txt"));
}

// Six driver sections of a header plus 22 lines (6·23 = 138), then seven team sections of a header
// plus 11 lines: 13 headers plus 6·22 + 7·11 entries.
TEST(PerformanceFile, SectionedFileHoldsRawPowersAndTeamNumbers) {
    PerfFixture f;
    f.ed.store.setText("LMDNB4", "44", false);
    auto lines = splitLines(PerfFixture::text(f.save("perf.g4p", 2)));
    ASSERT_EQ(lines.size(), 13u + 6 * 22 + 7 * 11);
    EXPECT_EQ(lines[0], "[NBR]");
    EXPECT_EQ(lines[5], "4=44");
    EXPECT_EQ(lines[23], "[Name]");
    EXPECT_EQ(lines[24], "0=Driver 0");
    EXPECT_EQ(lines[48], "1=101");  // [QP] qualifying ability
    EXPECT_EQ(lines[115], "[RA]");
    std::size_t teams = 6 * 23;
    EXPECT_EQ(lines[teams], "[TNBR]");
    // Team keys in [TNBR] start at 22, so team t is written as (22 + t)=t.
    EXPECT_EQ(lines[teams + 1], "22=0");
    EXPECT_EQ(lines[teams + 11], "32=10");
    EXPECT_EQ(lines[teams + 3 * 12], "[TQP]");
    EXPECT_EQ(lines[teams + 3 * 12 + 1], "0=33617"); // 800 BHP
    // The last line of the seventh team section holds team 10's gear count, 6 for an even team.
    EXPECT_EQ(lines[teams + 6 * 12 + 11], "10=6");
}

TEST(PerformanceFile, BothFormatsLoadBackWhatWasSaved) {
    for (auto [name, filter] : {std::pair{"round.txt", 1}, {"round.g4p", 2}}) {
        SCOPED_TRACE(name);
        PerfFixture f;
        auto saved = performanceValues(f.ed.store);
        std::string p = f.save(name, filter);
        scramble(f.ed.store);
        // Team 4's brand is cleared, so only a format that carries brands can set it again.
        f.ed.store.setPosition("UpDown4", 0, false);
        f.load(p);
        EXPECT_TRUE(f.dialogs.messages.empty()) << f.dialogs.messages.front();
        EXPECT_EQ(performanceValues(f.ed.store), saved);
        EXPECT_EQ(f.ed.status(), "Performance Datas loaded");
        EXPECT_EQ(f.perfCalcRuns, 1);
        EXPECT_EQ(f.settings.values["Veltrano/LoadPerfsPath"], p);
        if (filter == 1) {
            // The text file carries brands as a Michelin flag: McLaren comes
            // back as Bridgestone.
            EXPECT_EQ(f.ed.store.position("UpDown2"), 0);
            EXPECT_EQ(f.ed.store.caption("PanelTT22"), "Bridgestone");
            EXPECT_EQ(f.ed.store.position("UpDown4"), 1);
            EXPECT_EQ(f.ed.store.caption("PanelTT24"), "Michelin");
        } else {
            EXPECT_EQ(f.ed.store.position("UpDown2"), 2);
            EXPECT_EQ(f.ed.store.position("UpDown4"), 0); // no brands in this format
        }
    }
}

TEST(PerformanceFile, FieldHelpers) {
    // readg4p keeps everything after the first '=' and drops trailing spaces; a line with no '='
    // gives an empty value.
    EXPECT_EQ(readg4p("Name=Ferrari, Ferrari 050  "), "Ferrari, Ferrari 050");
    EXPECT_EQ(readg4p("a=b=c"), "b=c");
    EXPECT_EQ(readg4p("no value here"), "");
    // FieldBuffer splits on commas and keeps inner spaces; a field of only spaces comes back
    // empty, and so does every call past the last field.
    FieldBuffer b(" 7, Name ,12,  ");
    EXPECT_EQ(b.next(), " 7");
    EXPECT_EQ(b.next(), " Name ");
    EXPECT_EQ(b.next(), "12");
    EXPECT_EQ(b.next(), "");
    EXPECT_EQ(b.next(), "");
    // Both CRLF and bare LF end a line, and an empty line is kept.
    EXPECT_EQ(splitLines("a\r\nb\n\r\nc"), (std::vector<std::string>{"a", "b", "", "c"}));
}

// Blocks fill teams in the order they appear, not by the number in their header: [Team #07] goes
// to team 0 and [Team #03] to team 1, while team 2 keeps its value.
TEST(PerformanceFile, TextReadingKeepsBlanksAndAssignsBlocksInFileOrder) {
    PerfFixture f;
    std::string block = "Name=Scuderia, Ferrari 050\r\nPerformance=700,710,4\r\nFirst Driver=9,Solo\r\nSecond Driver=\r\n";
    std::string text = "** RE3veru - Performance File **\r\n\r\n[Team #07]\r\n" + block + "[Team #03]\r\nName=Alone\r\n" +
                       "Performance=1,2,3\r\nFirst Driver=1,A,2,3,4,5\r\nSecond Driver=6,B,7,8,9,10\r\n" +
                       "[File]\r\nVersion=212\r\n[Gears]\r\n";
    for (int t = 0; t < 11; ++t) text += "Team #" + std::to_string(t) + "=7\r\n";
    f.load(f.write("odd.txt", text));
    ASSERT_EQ(f.dialogs.messages.size(), 1u);
    // Version 212 loads anyway, with this single warning.
    EXPECT_EQ(f.dialogs.messages[0], "File version is not 213. Some troubles can happen with this file.");
    auto& s = f.ed.store;
    EXPECT_EQ(s.text("LMDTN0"), "Scuderia");
    EXPECT_EQ(s.text("LMDEN0"), " Ferrari 050");
    EXPECT_EQ(s.text("LMDPR0"), "700");
    EXPECT_EQ(s.text("LMDPQ0"), "710");
    EXPECT_EQ(s.text("LMDFA0"), "4");
    EXPECT_EQ(s.text("LMDNB0"), "9");
    EXPECT_EQ(s.text("LMDDN0"), "Solo");
    EXPECT_EQ(s.text("LMDRA0"), "");    // a short driver line gives empty fields
    EXPECT_EQ(s.text("LMDNB1"), "");
    EXPECT_EQ(s.text("LMDTN1"), "");    // no comma: the whole value is the engine
    EXPECT_EQ(s.text("LMDEN1"), "Alone");
    EXPECT_EQ(s.text("LMDQV3"), "10");
    EXPECT_EQ(s.text("LMDTN2"), "Team2"); // untouched
    // Gear keys are not zero-padded ("Team #5"), and team 5's gears set both PanelCG5 and UpDown17
    // (5 + 12).
    EXPECT_EQ(s.caption("PanelCG5"), "7");
    EXPECT_EQ(s.position("UpDown17"), 7);
    EXPECT_EQ(f.ed.status(), "Performance Datas loaded");
}

TEST(PerformanceFile, UnrecognisedAndBrokenFiles) {
    std::string twelve;
    // Twelve team blocks, one more than there are teams; only the first eleven may be applied, so
    // team 10 keeps "E10".
    for (int t = 0; t < 12; ++t)
        twelve += "[Team #" + std::to_string(t) + "]\r\nName=T,E" + std::to_string(t) + "\r\nPerformance=1,2,3\r\nFirst Driver=1\r\nSecond Driver=2\r\n";
    // Brand 2 (McLaren) for the first two teams, Michelin for the others.
    std::string tyres = "[Tyres]\r\n";
    for (int t = 0; t < 11; ++t) tyres += "Team #" + std::to_string(t) + (t < 2 ? "=2\r\n" : "=1\r\n");
    // A load that fails says so in the status line, followed by the reason.
    static const char* const kFailed = "Load Performance File failed: ";
    struct Case {
        const char* name;
        std::string text;
        const char* message; // a part of the one message shown
        const char* status;
    } cases[] = {
        {"nofile.txt", "[Team #00]\r\nName=Read,Anyway\r\nPerformance=1,2,3\r\nFirst Driver=1\r\nSecond Driver=2\r\n",
         "This file is not a performance file (or an unknown one :)", ""},
        {"other.ini", "[File]\r\nVersion=213\r\n", "This file is not a performance file (or an unknown one :)", ""},
        {"cut.txt", "[Team #00]\r\nName=Read,Anyway\r\nPerformance=1,2", "ends inside a team block", kFailed},
        {"gears.txt", "[Gears]\r\nTeam #00=six\r\n", "six", kFailed},
        {"tyres.txt", tyres + "[File]\r\nVersion=213\r\n", "Ferrari", "Performance Datas loaded"},
        {"twelve.txt", twelve + "[File]\r\nVersion=213\r\n", nullptr, "Performance Datas loaded"},
        {"cut.g4p", "[NBR]\r\n0=1\r\n", "ends inside a section", kFailed},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        PerfFixture f;
        f.load(f.write(c.name, c.text));
        if (c.message) {
            ASSERT_EQ(f.dialogs.messages.size(), 1u);
            EXPECT_NE(f.dialogs.messages[0].find(c.message), std::string::npos) << f.dialogs.messages[0];
        } else {
            EXPECT_TRUE(f.dialogs.messages.empty());
        }
        if (c.status == kFailed) EXPECT_EQ(f.ed.status().rfind(kFailed, 0), 0u) << f.ed.status();
        else EXPECT_EQ(f.ed.status(), c.status);
        // PerfCalc runs only when the status reports a completed load.
        EXPECT_EQ(f.perfCalcRuns, std::string(c.status) == "Performance Datas loaded" ? 1 : 0);
        // What was read stays; a block cut short is not applied at all.
        if (std::string(c.name) == "nofile.txt") {
            EXPECT_EQ(f.ed.store.text("LMDEN0"), "Anyway");
        }
        if (std::string(c.name) == "cut.txt") {
            EXPECT_EQ(f.ed.store.text("LMDEN0"), "Engine 0");
        }
        if (std::string(c.name) == "tyres.txt") {
            EXPECT_EQ(f.ed.store.position("UpDown1"), 0); // Ferrari offers no brand 2
            EXPECT_EQ(f.ed.store.position("UpDown2"), 2);
            EXPECT_EQ(f.ed.store.caption("PanelTT22"), "McLaren");
        }
        if (std::string(c.name) == "twelve.txt") {
            EXPECT_EQ(f.ed.store.text("LMDEN10"), "E10");
        }
    }
}

// The raw power 33617 stands for 800; storing 33618 must come back as the value the field shows,
// 801, not as the raw number.
TEST(PerformanceFile, SectionedPowersShowTheirDisplayValue) {
    PerfFixture f;
    std::string p = f.save("x.g4p", 2);
    std::string text = PerfFixture::text(p);
    auto at = text.find("[TQP]\r\n0=33617");
    ASSERT_NE(at, std::string::npos);
    // 14 is the length of "[TQP]\r\n0=33617".
    text.replace(at, 14, "[TQP]\r\n0=33618");
    f.load(f.write("y.g4p", text));
    EXPECT_EQ(f.ed.store.text("LMDPQ0"), "801");
}

// With no save path remembered, both dialogs propose the last loaded file: the save dialog offers
// only its base name with the txt extension, and the load dialog offers its folder and full name.
// Cancelling stores no path and changes neither the status nor the messages.
TEST(PerformanceFile, DialogsProposeTheLastLoadedName) {
    PerfFixture f;
    f.settings.values["Veltrano/LoadPerfsPath"] = "/data/perf/season.g4p";
    f.dialogs.answerCancel();
    f.ed.runCommand("SavePerformancefile1Click");
    f.dialogs.answerCancel();
    f.ed.runCommand("LoadPerformanceFile1Click");
    ASSERT_EQ(f.dialogs.fileRequests.size(), 2u);
    const auto& save = f.dialogs.fileRequests[0];
    EXPECT_EQ(save.title, "Save Performance File to...");
    EXPECT_EQ(save.fileName, "season");
    EXPECT_EQ(save.defaultExtension, "txt");
    EXPECT_EQ(save.filters.at(1).first, "ZidiVedezo Performance file (*.g4p)");
    const auto& load = f.dialogs.fileRequests[1];
    EXPECT_EQ(load.title, "Choose a Performance file");
    EXPECT_EQ(load.initialFolder, "/data/perf/");
    EXPECT_EQ(load.fileName, "season.g4p");
    EXPECT_EQ(load.filters.at(0).second, "*.g4p;*.txt");
    EXPECT_FALSE(f.settings.values.count("Veltrano/SavePerfsPath"));
    EXPECT_EQ(f.ed.status(), "");
    EXPECT_TRUE(f.dialogs.messages.empty());
}
