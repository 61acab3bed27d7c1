// Every writable field family against the ends of its range and values no
// file form can hold: either the value comes back from the file as shown, or
// the write stops with an error naming the field and its range, and every
// file is left as it was. The same for Apply All, team files, camera sets and
// performance files.
#include "DemoEditor.h"
#include "TempDir.h"

#include "veltrano/core/FieldCodec.h"
#include "veltrano/core/FieldNames.h"
#include "veltrano/core/FileIO.h"
#include "veltrano/core/NumberText.h"
#include "veltrano/core/StoreKeys.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace vt::test {
namespace {

// One field of each codec, and the files that carry it.
struct Family {
    const char* key;
    bool teamFile, cameraSet, performanceFile;
};
const Family kFamilies[] = {
    {"LMDEdit3", true, true, false},   // camera X
    {"LMDEdit33", true, true, false},  // camera direction (wraps)
    {"LMDEdit73", true, true, false},  // camera detail
    {"LMDEdit115", true, true, false}, // cockpit camera Y (kept 5 lower in team files)
    {"LMDEdit101", true, true, false}, // chase camera
    {"LMDTC4", true, false, false},    // T-cam Y
    {"LMDTC24", true, false, false},   // T-cam Z
    {"LMDHP4", true, false, false},    // helmet
    {"LMDEW25", true, false, false},   // external steering wheel
    {"LMDSW1", true, false, false},    // cockpit steering wheel Y
    {"LMDDB0", true, false, false},    // dashboard X
    {"LMDDB2", true, false, false},    // dashboard Z
    {"LMDTP4", true, false, false},    // tyre position
    {"LMDPQ2", false, false, true},    // power
    {"LMDFA3", false, false, true},    // failure rate
    {"PanelCG6", false, false, true},  // gear count
    {"LMDNB4", false, false, true},    // driver number
    {"LMDQA6", false, false, true},    // ability
    {"LMDRV7", false, false, true},    // variation
};

enum class Expect { Same, SameAngle, Refused };
struct Input {
    std::string text;
    Expect expect;
};

// The inputs for a field: its range's ends, one step beyond each, and texts
// no number form holds.
std::vector<Input> inputsFor(const std::string& key) {
    const FieldCodec& c = codecOf(key);
    const long double step = c.decimals ? 0.1L : 1;
    const Expect past = c.wraps ? Expect::SameAngle : Expect::Refused;
    return {{formatFloat(c.minimum()), Expect::Same},
            {formatFloat(c.maximum()), Expect::Same},
            {formatFloat(roundHalfEven(c.minimum() - step, c.decimals)), past},
            {formatFloat(roundHalfEven(c.maximum() + step, c.decimals)), past},
            {"1e41", Expect::Refused},
            {"-1e41", Expect::Refused},
            {"inf", Expect::Refused},
            {"nan", Expect::Refused},
            {"abc", Expect::Refused}};
}

// Sets a field as typed: its rule runs, and an error it raises is shown as
// the window shows it.
void type(DemoEditor& d, const std::string& key, const std::string& text) {
    d.ed.guarded([&] {
        if (d.ed.store.entry(key).kind == Kind::Caption) d.ed.store.setCaption(key, text);
        else d.ed.store.setText(key, text);
    });
}

std::string lastMessage(const DemoEditor& d) { return d.dialogs.messages.empty() ? "" : d.dialogs.messages.back(); }

void expectNamesFieldAndRange(const DemoEditor& d, const std::string& key) {
    const std::string m = lastMessage(d);
    EXPECT_NE(m.find(fieldName(key)), std::string::npos) << m;
    EXPECT_NE(m.find(codecOf(key).rangeText()), std::string::npos) << m;
}

void expectReadBack(const DemoEditor& d, const std::string& key, const Input& in) {
    const std::string& got = d.ed.store.entry(key).text;
    if (in.expect == Expect::Same) {
        EXPECT_EQ(got, in.text) << key;
    } else {
        long long typed = parseInt(in.text), back = parseInt(got);
        EXPECT_EQ((typed - back) % 360, 0) << key << ": " << in.text << " came back as " << got;
        EXPECT_LE(std::llabs(back), 180) << key;
    }
}

struct Files {
    std::map<std::string, Bytes> bytes;
    explicit Files(const std::vector<std::string>& paths) {
        for (const auto& p : paths) bytes[p] = fileExists(p) ? readFile(p) : Bytes{};
    }
    bool unchanged() const {
        for (const auto& [p, b] : bytes)
            if ((fileExists(p) ? readFile(p) : Bytes{}) != b) return false;
        return true;
    }
};

struct Imported : DemoEditor {
    Imported() { EXPECT_TRUE(ed.runCommand("Import")) << lastMessage(*this); }
    std::vector<std::string> gameFiles() { return {ed.executablePath(), ed.savedStatePath(), ed.carsWadPath()}; }
};

TEST(FieldRange, ApplyAllWritesWhatComesBackOrRefusesNamingTheField) {
    Imported d;
    for (const Family& f : kFamilies) {
        const std::string kept = d.ed.store.entry(f.key).text;
        for (const Input& in : inputsFor(f.key)) {
            SCOPED_TRACE(std::string(f.key) + " = " + in.text);
            type(d, f.key, in.text);
            Files before(d.gameFiles());
            bool applied = d.ed.runCommand("ExportClick");
            if (in.expect == Expect::Refused) {
                EXPECT_FALSE(applied);
                expectNamesFieldAndRange(d, f.key);
                EXPECT_TRUE(before.unchanged());
            } else {
                ASSERT_TRUE(applied) << lastMessage(d);
                // The field shows what the file now holds, and the next import agrees.
                expectReadBack(d, f.key, in);
                std::string shown = d.ed.store.entry(f.key).text;
                ASSERT_TRUE(d.ed.runCommand("Import")) << lastMessage(d);
                EXPECT_EQ(d.ed.store.entry(f.key).text, shown);
            }
            type(d, f.key, kept);
        }
    }
}

// Saves through the dialog into `path` (filter 1 team file, 2 camera set) or
// as a performance file (filter 2 of its dialog, the sectioned form).
bool saveTeamOrCameras(DemoEditor& d, const std::string& path, int filter) {
    d.ed.runCommand("SaveQuillonfile1Click");
    d.dialogs.answerFile(path, filter);
    return d.ed.runCommand("TFormSave.LMDButton1Click");
}

void selectEverything(ParameterStore& s) {
    for (const Entry& e : s.entries())
        if (e.kind == Kind::Checked && (e.name.rfind("CB", 0) == 0)) s.setChecked(e.name, true, false);
}

TEST(FieldRange, EditorFilesAreNeverSavedWithAValueTheyCannotLoad) {
    struct Kind {
        const char* name;
        bool Family::*carries;
        const char* file;
        int filter;
    };
    const Kind kinds[] = {{"team file", &Family::teamFile, "set.car", 1},
                          {"camera set", &Family::cameraSet, "set.cam", 2},
                          {"performance file", &Family::performanceFile, "perf.g4p", 2}};
    Imported d;
    selectEverything(d.ed.store);
    for (const Kind& k : kinds) {
        const std::string path = d.dir.file(k.file);
        const bool performance = k.carries == &Family::performanceFile;
        auto save = [&] {
            if (!performance) return saveTeamOrCameras(d, path, k.filter);
            d.dialogs.answerFile(path, k.filter);
            return d.ed.runCommand("SavePerformancefile1Click");
        };
        auto load = [&] {
            d.dialogs.answerFile(path);
            return d.ed.runCommand(performance ? "LoadPerformanceFile1Click" : "LoadQuillonfile1Click");
        };
        ASSERT_TRUE(save()) << lastMessage(d); // a file as it stood before
        for (const Family& f : kFamilies) {
            if (!(f.*k.carries)) continue;
            const std::string kept = d.ed.store.entry(f.key).text;
            for (const Input& in : inputsFor(f.key)) {
                SCOPED_TRACE(std::string(k.name) + ": " + f.key + " = " + in.text);
                type(d, f.key, in.text);
                Files before({path});
                bool saved = save();
                if (in.expect == Expect::Refused) {
                    EXPECT_FALSE(saved);
                    expectNamesFieldAndRange(d, f.key);
                    EXPECT_TRUE(before.unchanged());
                } else {
                    ASSERT_TRUE(saved) << lastMessage(d);
                    type(d, f.key, kept);
                    ASSERT_TRUE(load()) << lastMessage(d);
                    expectReadBack(d, f.key, in);
                }
                type(d, f.key, kept);
            }
        }
    }
}

} // namespace
} // namespace vt::test
