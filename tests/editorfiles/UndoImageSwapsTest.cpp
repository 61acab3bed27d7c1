// Image swaps undone or redone after Apply All has swapped the files: the
// window keeps showing the pictures of the step, and the next Apply All
// brings the files to what the window shows, byte for byte.
#include "DemoEditor.h"

#include "veltrano/core/FileIO.h"
#include "veltrano/core/ImageArrangement.h"
#include "veltrano/core/Paths.h"
#include "veltrano/gamefiles/TeamImages.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace vt {
namespace {

class UndoImageSwaps : public ::testing::Test, protected test::DemoEditor {
protected:
    std::map<std::string, Bytes> original; // by image number, as imported
    const std::vector<std::string> defaults = defaultImageNames();

    UndoImageSwaps() {
        EXPECT_TRUE(ed.runCommand("Import"));
        for (const auto& n : defaults) original[n] = readFile(file(n));
    }
    std::string file(const std::string& number) {
        return resolveCaseInsensitive(joinPath(ed.gameImagesFolder(), number + ".gpi"));
    }
    void run(const std::string& name) { ASSERT_TRUE(ed.runCommand(name)) << name; }
    void pick(const char* a, int i, const char* b, int j) {
        ed.gesture("choice", "", [&] { ed.store.setIndex(a, i); });
        ed.gesture("choice", "", [&] { ed.store.setIndex(b, j); });
    }
    // The selected team's three pictures are those of the arrangement.
    void expectShown(const std::vector<std::string>& shown) {
        int t = ed.state.SelectedTeam;
        struct Picture {
            const char* key;
            int entry, w, h;
        };
        for (Picture p : {Picture{"ImageD1", 2 * t, 256, 256}, Picture{"ImageD2", 2 * t + 1, 256, 256},
                          Picture{"ImageC", 22 + t, 200, 49}}) {
            auto img = ed.store.picture(p.key);
            auto want = decodeGpi(original[shown[p.entry]], p.w, p.h);
            ASSERT_TRUE(img && want) << p.key;
            EXPECT_TRUE(img->rgb == want->rgb) << p.key << " should show " << shown[p.entry];
        }
    }
};

TEST_F(UndoImageSwaps, NextApplyAllBringsTheFilesToTheWindow) {
    // T a b: team image swap; D i j: driver image swap; S i j: driver swap
    // (data and images); A: Apply All; U: Undo; R: Redo.
    const char* const scenarios[] = {
        "T 0 1 A U A",             // undo after the files were swapped
        "T 0 1 U A R A",           // redo after undo and Apply All
        "T 0 1 A U A R A",         // back and forth, applied each time
        "T 0 1 A T 1 2 D 0 5 A U U U A",
        "T 0 3 D 0 1 A U A U A R R A",
        "S 0 2 T 0 1 A U U A R A",
    };
    for (const char* scenario : scenarios) {
        SCOPED_TRACE(scenario);
        // The pictures the window should show, by image number as imported:
        // one arrangement per step, undo and redo move between them.
        std::vector<std::vector<std::string>> steps{defaults};
        std::size_t at = 0;
        std::istringstream in(scenario);
        std::string op;
        while (in >> op) {
            int i = 0, j = 0;
            if (op == "T" || op == "D" || op == "S") {
                in >> i >> j;
                ImageSwap swap = op == "T" ? ImageSwap{i, j} : ImageSwap{20 + i, 20 + j};
                if (op == "T") pick("LMDImage1", i, "LMDImage2", j), run("LMDButton11Click");
                if (op == "D") pick("SwapD1", i, "SwapD2", j), run("LMDButton12Click");
                if (op == "S") pick("SwapDrivers1", i, "SwapDrivers2", j), run("SwapDriversButtonClick");
                steps.resize(at + 1);
                steps.push_back(steps[at]);
                exchangeImageEntries(steps.back(), swap);
                ++at;
            } else if (op == "A") {
                run("ExportClick");
            } else if (op == "U") {
                run("Undo");
                --at;
            } else if (op == "R") {
                run("Redo");
                ++at;
            }
            expectShown(steps[at]);
        }
        for (int e = 0; e < 33; ++e)
            EXPECT_TRUE(readFile(file(defaults[e])) == original[steps[at][e]])
                << defaults[e] << ".gpi should hold the picture of " << steps[at][e] << ".gpi";
        // Back to the imported files for the next scenario.
        while (ed.history.canUndo()) run("Undo");
        run("ExportClick");
        for (const auto& n : defaults) ASSERT_TRUE(readFile(file(n)) == original[n]) << n;
        ed.history.clear();
    }
}

} // namespace
} // namespace vt
