// Files opened by name (the command line, the file manager): each kind as
// the menu command for it opens it, without a file dialog.
#include "EditorFixture.h"

#include "veltrano/editorfiles/FileDialogs.h"

#include <gtest/gtest.h>

using namespace vt;
using vt::test::EditorFixture;

namespace {

// Writes a file of the kind through its menu command, then changes the
// values it carries.
struct Saved {
    // Where the file was written, as the path under the fixture's folder.
    std::string path;
    // A snapshot of the whole store taken just after the save; reopening must bring the changed
    // key back to its value here.
    std::vector<Entry> values;
};

// Every value the files carry, in the forms the editor shows.
void fillValues(EditorFixture& f) {
    // The shown values are filled first, then every performance field is overwritten with a value
    // distinct per team or driver.
    f.fillShownValues();
    auto& s = f.ed.store;
    for (int t = 0; t < 11; ++t) {
        s.setText(key("LMDTN", t), "Team" + std::to_string(t), false);
        s.setText(key("LMDEN", t), "Engine" + std::to_string(t), false);
        s.setText(key("LMDPQ", t), std::to_string(800 + t), false);
        s.setText(key("LMDPR", t), std::to_string(790 - t), false);
        s.setText(key("LMDFA", t), std::to_string(3 * t), false);
        // The gear caption and the gear up-down (UpDown t+12) are set together so that the two
        // agree.
        s.setCaption(key("PanelCG", t), "6", false);
        s.setPosition(key("UpDown", t + 12), 6, false);
    }
    for (int d = 0; d < 22; ++d) {
        s.setText(key("LMDNB", d), std::to_string(d + 1), false);
        s.setText(key("LMDDN", d), "Driver" + std::to_string(d), false);
        for (const char* k : {"LMDQA", "LMDRA", "LMDQV", "LMDRV"}) s.setText(key(k, d), std::to_string(10 + d), false);
    }
}

// Looks the key up without regard to case; a missing key yields "(no such key)", so a comparison
// fails rather than matching an empty text.
std::string textOf(const std::vector<Entry>& values, const std::string& k) {
    for (const Entry& e : values)
        if (iequals(e.name, k)) return e.text;
    return "(no such key)";
}

// Performance kinds (txt, g4p) are saved directly with filter 1 or 2; every other kind goes
// through the save form, with filter 2 for cam and 1 for team files.
Saved saveThroughMenu(EditorFixture& f, const std::string& name) {
    Saved s{f.path(name), {}};
    const std::string kind = fileKind(name);
    if (kind == "txt" || kind == "g4p") {
        f.dialogs.answerFile(s.path, kind == "txt" ? 1 : 2);
        EXPECT_TRUE(f.ed.runCommand("SavePerformancefile1Click"));
    } else {
        // Selects every group on the save form so that the file carries each case's changed key.
        f.ed.state.SaveSelectAll = true;
        f.ed.runCommand("SaveQuillonfile1Click");
        f.dialogs.answerFile(s.path, kind == "cam" ? 2 : 1);
        EXPECT_TRUE(f.ed.runCommand("TFormSave.LMDButton1Click"));
    }
    s.values = test::valuesOf(f.ed.store);
    return s;
}

} // namespace

// Each case saves a file, changes one value it carries to "12", then opens the file by name and
// expects the value back, the load's status, the path remembered for later dialogs, and no dialog
// or message.
TEST(OpenEditorFile, EachKindLoadsAsItsMenuCommandDoes) {
    struct Case {
        const char* name;
        const char* changedKey; // a value the file carries
        const char* status;
        const char* remembered;
    } cases[] = {
        {"team.car", "LMDTC3", "All Team settings have been loaded", "LoadTeamPath"},
        {"set.cam", "LMDEdit14", "All Camset's Datas have been loaded.", "LoadTeamPath"},
        {"field.txt", "LMDTN2", "Performance Datas loaded", "LoadPerfsPath"},
        {"field.g4p", "LMDDN5", "Performance Datas loaded", "LoadPerfsPath"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EditorFixture f;
        fillValues(f);
        const Saved saved = saveThroughMenu(f, c.name);
        f.ed.store.setText(c.changedKey, "12", false);
        // Counted before opening, so that any file dialog the open asks for would show as a new
        // request.
        const std::size_t requests = f.dialogs.fileRequests.size();

        ASSERT_TRUE(f.ed.runCommand("OpenEditorFile", saved.path));
        EXPECT_EQ(f.dialogs.fileRequests.size(), requests) << "no file dialog";
        EXPECT_TRUE(f.dialogs.messages.empty()) << f.dialogs.messages.front();
        EXPECT_EQ(f.ed.store.text(c.changedKey), textOf(saved.values, c.changedKey));
        EXPECT_EQ(f.ed.status(), c.status);
        EXPECT_EQ(f.settings.values[std::string("Veltrano/") + c.remembered], saved.path);
        // One undo step, named by the file.
        EXPECT_EQ(f.ed.history.undoName(), "Open " + fileNamePart(saved.path));
    }
}

// An unknown extension, a .txt that is not a performance file, a missing file and a one-byte team
// file: each gives exactly one message and leaves every value as it was.
TEST(OpenEditorFile, FilesItCannotOpenAreNamedAndChangeNothing) {
    struct Case {
        const char* name;
        const char* content; // nullptr: the file is not there
        const char* message; // part of the one message shown
    } cases[] = {
        {"notes.xyz", "anything", "notes.xyz\" is not a team file"},
        {"readme.txt", "just text\r\n", "This file is not a performance file"},
        {"absent.car", nullptr, "absent.car"},
        {"short.car", "\x04", "short.car"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EditorFixture f;
        fillValues(f);
        // A null content leaves the file absent.
        if (c.content) f.dir.write(c.name, c.content);
        const auto before = test::valuesOf(f.ed.store);
        f.ed.runCommand("OpenEditorFile", f.path(c.name));
        ASSERT_EQ(f.dialogs.messages.size(), 1u);
        EXPECT_NE(f.dialogs.messages[0].find(c.message), std::string::npos) << f.dialogs.messages[0];
        std::string diff;
        EXPECT_TRUE(test::sameValues(test::valuesOf(f.ed.store), before, &diff)) << diff;
    }
}
