// Hostile things where the editor expects a file: named pipes, folders and
// devices under a file's name, team files whose floats no field can show, an
// archive whose directory claims more than the file holds. Each is refused
// at once with a message naming it, and neither the editor's values nor any
// file of the installation changes.
#include "DemoEditor.h"
#include "EditorFixture.h"

#include "veltrano/core/Bytes.h"
#include "veltrano/core/Defaults2001.h"
#include "veltrano/core/FileIO.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <limits>
#include <map>
#include <sys/stat.h>
#include <thread>

using namespace vt;
namespace fs = std::filesystem;

namespace {

// Every file of the installation, by path, with its bytes: what "nothing
// changed on disk" is checked against (no stray files either).
std::map<std::string, Bytes> filesUnder(const std::string& folder) {
    std::map<std::string, Bytes> out;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        if (e.is_symlink() || !e.is_regular_file()) out[e.path().string()] = {};
        else out[e.path().string()] = readFile(e.path().string());
    }
    return out;
}

// Runs f on its own thread; a call still blocked after a generous delay
// means a read waited on a pipe, and the test program is ended (the
// blocked thread could not be stopped otherwise).
void runPromptly(const std::string& what, const std::function<void()>& f) {
    std::packaged_task<void()> task(f);
    auto done = task.get_future();
    std::thread(std::move(task)).detach();
    if (done.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        std::fprintf(stderr, "%s is still blocked after 20 seconds\n", what.c_str());
        std::fflush(stderr);
        std::_Exit(1);
    }
    done.get();
}

enum class Stand { Pipe, Folder, Device };

// Replaces whatever stands at path by the hostile thing.
void plant(const std::string& path, Stand kind) {
    fs::remove_all(path);
    fs::create_directories(fs::path(path).parent_path());
    switch (kind) {
    case Stand::Pipe: ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0) << path; break;
    case Stand::Folder: fs::create_directory(path); break;
    case Stand::Device: fs::create_symlink("/dev/null", path); break;
    }
}

Bytes withFloatAt(Bytes b, std::size_t at, float v) {
    std::memcpy(b.data() + at, &v, 4);
    return b;
}

// Old layout: 240 bytes of cameras, 4 of chase, 44 of T-cams, then the
// helmets (Z, Y per team) at 288, colours, tyre positions at 464, tyre codes
// at 512; a 580-byte file has the dashboard and steering wheel at 556.
constexpr std::size_t kOldHelmets = 288, kOldTyres = 464, kOldCockpit = 556;

// A version-4 file with the cockpit camera and the tyre positions: the
// camera is read first, the bad tyre value last.
Bytes versionedWithBadTyre() {
    ByteWriter w;
    w.u16(4);
    for (std::uint16_t mask : {1, 0, 0, 0, 0, 0, 8, 0, 0}) w.u16(mask); // camera 0; misc: tyre positions
    for (int i = 0; i < 10; ++i) w.i16(static_cast<std::int16_t>(100 + i));
    for (int i = 0; i < 12; ++i) w.f32(i == 11 ? std::numeric_limits<float>::quiet_NaN() : 0.5f);
    return w.data();
}

struct Case {
    const char* name;
    // Makes the hostile thing inside the installation's folder; returns its path.
    std::function<std::string(test::DemoEditor&, const std::string& loose)> make;
    // The command that meets it.
    void (*run)(test::DemoEditor&, const std::string& path);
    const char* says; // part of the message besides the path
};

void loadTeamMenu(test::DemoEditor& d, const std::string& p) {
    d.dialogs.answerFile(p);
    d.ed.runCommand("LoadQuillonfile1Click");
}
void loadPerformanceMenu(test::DemoEditor& d, const std::string& p) {
    d.dialogs.answerFile(p);
    d.ed.runCommand("LoadPerformanceFile1Click");
}
void importAll(test::DemoEditor& d, const std::string&) { d.ed.runCommand("Import"); }

std::function<std::string(test::DemoEditor&, const std::string&)> loose(const char* name, Stand kind) {
    return [name, kind](test::DemoEditor&, const std::string& folder) {
        std::string p = folder + "/" + name;
        plant(p, kind);
        return p;
    };
}
std::function<std::string(test::DemoEditor&, const std::string&)> looseBytes(const char* name, Bytes b) {
    return [name, b](test::DemoEditor&, const std::string& folder) {
        std::string p = folder + "/" + name;
        writeFileAtomic(p, b);
        return p;
    };
}
std::function<std::string(test::DemoEditor&, const std::string&)> inGame(std::string rel, Stand kind) {
    return [rel, kind](test::DemoEditor& d, const std::string&) {
        std::string p = d.dir.file(rel);
        plant(p, kind);
        return p;
    };
}

std::string firstTeamImage() {
    return "MenuData/PC/GP2001/images/" + std::to_string(defaults2001::kImageNumbers[0]) + ".gpi";
}

TEST(HostileFiles, AreRefusedAtOnceNamingThemAndChangeNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const Bytes old556(556, 0), old580(580, 0);
    const Case cases[] = {
        // Chosen in the load dialogs.
        {"team file as a pipe", loose("team.car", Stand::Pipe), loadTeamMenu, "named pipe"},
        {"team file as a folder", loose("team.car", Stand::Folder), loadTeamMenu, "folder"},
        {"team file as a device", loose("team.car", Stand::Device), loadTeamMenu, "device"},
        {"camera set as a pipe", loose("set.cam", Stand::Pipe), loadTeamMenu, "named pipe"},
        {"tyre set as a pipe", loose("brands.tyr", Stand::Pipe), loadTeamMenu, "named pipe"},
        {"performance text as a pipe", loose("perf.txt", Stand::Pipe), loadPerformanceMenu, "named pipe"},
        {"sectioned performance as a pipe", loose("perf.g4p", Stand::Pipe), loadPerformanceMenu, "named pipe"},
        // Old-layout team files holding what no field can show.
        {"old layout, NaN helmet", looseBytes("nan.car", withFloatAt(old556, kOldHelmets + 5 * 8 + 4, nan)), loadTeamMenu,
         "NaN"},
        {"old layout, infinite dashboard", looseBytes("inf.car", withFloatAt(old580, kOldCockpit + 4, -inf)), loadTeamMenu,
         "infinity"},
        {"old layout, helmet too large to show", looseBytes("big.car", withFloatAt(old556, kOldHelmets, 1e30f)),
         loadTeamMenu, "helmet"},
        {"old layout, NaN tyre position", looseBytes("tyre.car", withFloatAt(old556, kOldTyres + 40, nan)), loadTeamMenu,
         "tyre 4"},
        // Found bad only after values that could have been shown.
        {"versioned file bad in its last section", looseBytes("late.car", versionedWithBadTyre()), loadTeamMenu, "tyre 4"},
        // Found where Import All looks for the game's files.
        {"executable as a pipe", inGame("GP4.exe", Stand::Pipe), importAll, "named pipe"},
        {"saved state as a pipe", inGame("f1gstate.sav", Stand::Pipe), importAll, "named pipe"},
        {"saved state as a folder", inGame("f1gstate.sav", Stand::Folder), importAll, "folder"},
        {"archive as a pipe", inGame("cars.wad", Stand::Pipe), importAll, "named pipe"},
        {"archive as a device", inGame("cars.wad", Stand::Device), importAll, "device"},
        {"picture as a pipe", inGame(firstTeamImage(), Stand::Pipe), importAll, "named pipe"},
        {"archive directory longer than the file",
         [](test::DemoEditor& d, const std::string&) {
             std::string p = d.dir.file("cars.wad");
             Bytes b = readFile(p);
             b[0] = b[1] = b[2] = 0xFF; // about 16 million entries of 136 bytes
             b[3] = 0x00;
             writeFileAtomic(p, b);
             return p;
         },
         importAll, "longer than the file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::DemoEditor d;
        test::TempDir elsewhere;
        ASSERT_TRUE(d.ed.runCommand("Import"));
        const std::string path = c.make(d, elsewhere.str());
        const auto values = test::valuesOf(d.ed.store);
        const GameTables tables = d.ed.tables;
        const auto game = filesUnder(d.dir.str()), others = filesUnder(elsewhere.str());
        d.dialogs.messages.clear();

        runPromptly(c.name, [&] { c.run(d, path); });

        std::string said;
        for (const auto& m : d.dialogs.messages)
            if (m.find(path) != std::string::npos) said = m;
        if (said.empty()) {
            ADD_FAILURE() << "no message names " << path;
            continue;
        }
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        EXPECT_EQ(filesUnder(d.dir.str()), game);
        EXPECT_EQ(filesUnder(elsewhere.str()), others);
        // A load that is refused leaves every value as it was (Import All
        // starts by resetting the tools, so only its files are compared).
        if (c.run != importAll) {
            std::string diff;
            EXPECT_TRUE(test::sameValues(test::valuesOf(d.ed.store), values, &diff)) << diff;
            EXPECT_TRUE(d.ed.tables == tables);
        }
        EXPECT_EQ(d.ed.state.LiveUpdates, 1);
    }
}

} // namespace
