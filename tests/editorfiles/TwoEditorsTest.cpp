// Two editors on one installation, both imported before either applies:
// the second Apply All keeps what the first wrote. Fields only one of them
// changed are merged, a field both changed is asked about (and refused
// without an answer, nothing written), picture swaps go onto the pictures
// as they now stand, and the carshape delete catches up the same way.
#include "DemoEditor.h"

#include "veltrano/core/FieldNames.h"
#include "veltrano/core/FileIO.h"
#include "veltrano/core/GameFileChanges.h"
#include "veltrano/core/ImageArrangement.h"
#include "veltrano/core/Paths.h"
#include "veltrano/core/PendingChanges.h"
#include "veltrano/core/WriterLock.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <map>
#include <sys/file.h>
#include <unistd.h>
#include <memory>

namespace vt::test {
namespace {

// A second editor on the first one's installation.
struct OtherEditor : ScriptedEditor {
    explicit OtherEditor(const std::string& game) {
        registerSubsystems(ed);
        useGameForThisRun(ed, game);
        EXPECT_TRUE(ed.runCommand("Import"));
    }
};

struct TwoEditors : DemoEditor {
    std::unique_ptr<OtherEditor> other;
    TwoEditors() {
        GameFolderLock::setWait(std::chrono::milliseconds(300));
        EXPECT_TRUE(ed.runCommand("Import"));
        other = std::make_unique<OtherEditor>(dir.str());
    }
    // What a fresh Import All reads now.
    std::string inFiles(const std::string& key) { return OtherEditor(dir.str()).ed.store.text(key); }
    std::string last() const { return dialogs.messages.empty() ? "" : dialogs.messages.back(); }
    // Every image file's bytes by entry.
    std::vector<Bytes> pictures() {
        std::vector<Bytes> v;
        for (const auto& n : defaultImageNames()) v.push_back(readFile(resolveCaseInsensitive(joinPath(ed.gameImagesFolder(), n + ".gpi"))));
        return v;
    }
    static void swapTeams(Editor& e, int a, int b) {
        e.store.setIndex("LMDImage1", a);
        e.store.setIndex("LMDImage2", b);
        ASSERT_TRUE(e.runCommand("LMDButton11Click"));
    }
};

constexpr const char* kCameraX = "LMDEdit3";  // Cameras › Camera 2 › X
constexpr const char* kDriver = "LMDDN0";     // the first driver's name
constexpr const char* kAbility = "LMDQA3";    // a driver's qualifying ability

TEST(TwoEditors, ValuesOnlyOneOfThemChangedAreBothKept) {
    TwoEditors t;
    t.other->ed.store.setText(kCameraX, "7");
    ASSERT_TRUE(t.other->ed.runCommand("ExportClick"));
    // Values written through what their edits derive (the archive's wheel
    // points, the cockpit floats) as well as values written as shown.
    const std::pair<const char*, const char*> mine[] = {
        {kDriver, "Merged"}, {kAbility, "61"}, {"LMDTP1", "33"}, {"LMDSW0", "12"}};
    for (auto [k, v] : mine) t.ed.store.setText(k, v);
    // A tyre brand: its arrows hold the value, the caption shows it.
    const int brand = t.ed.store.position("UpDown4") == 0 ? 1 : 0;
    t.ed.store.setPosition("UpDown4", brand);
    t.ed.call("ChangeType", "UpDown4");
    const std::string brandName = t.ed.store.text("PanelTT24");
    ASSERT_TRUE(t.ed.runCommand("ExportClick")) << t.last();
    EXPECT_EQ(t.inFiles(kCameraX), "7");
    for (auto [k, v] : mine) EXPECT_EQ(t.inFiles(k), v) << k;
    EXPECT_EQ(t.inFiles("PanelTT24"), brandName);
    // The editor shows what the files hold, and nothing is pending.
    EXPECT_EQ(t.ed.store.text(kCameraX), "7");
    EXPECT_EQ(pendingCount(t.ed), 0u);
    EXPECT_NE(t.ed.status().find("another program changed meanwhile was kept"), std::string::npos) << t.ed.status();
    EXPECT_TRUE(gameFilesChanged(t.ed).empty());
}

TEST(TwoEditors, AValueBothChangedIsAskedAboutAndRefusedWithoutAnAnswer) {
    struct Case {
        const char* answer; // queued for the question: "" none, "mine", "theirs"
        bool written;
        const char* camera; // what the files then hold
    };
    const Case cases[] = {{"", false, "7"}, {"mine", true, "9"}, {"theirs", true, "7"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("answer: ") + c.answer);
        TwoEditors t;
        t.other->ed.store.setText(kCameraX, "7");
        t.other->ed.store.setText(kAbility, "40");
        ASSERT_TRUE(t.other->ed.runCommand("ExportClick"));
        t.ed.store.setText(kCameraX, "9");
        t.ed.store.setText(kAbility, "40"); // the same change on both sides is no conflict
        ASSERT_TRUE(t.ed.gesture("typing", "", [&] { t.ed.store.setText(kDriver, "Mine"); }));
        if (std::string(c.answer) == "mine") t.dialogs.answerMine();
        if (std::string(c.answer) == "theirs") t.dialogs.answerTheirs();
        t.dialogs.messages.clear();
        // While the question is open, another writer could take the lock.
        bool lockFreeWhileAsked = false;
        t.dialogs.echo = [&](const std::string& line) {
            if (line.rfind("conflicts: ", 0) != 0) return;
            int fd = ::open((t.dir.str() + "/" + kLockName).c_str(), O_RDWR | O_CLOEXEC);
            lockFreeWhileAsked = fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) == 0;
            if (fd >= 0) ::close(fd);
        };
        EXPECT_EQ(t.ed.runCommand("ExportClick"), c.written);
        ASSERT_FALSE(t.dialogs.log.empty());
        auto asked = std::find_if(t.dialogs.log.begin(), t.dialogs.log.end(),
                                  [](const std::string& l) { return l.rfind("conflicts: ", 0) == 0; });
        ASSERT_NE(asked, t.dialogs.log.end());
        EXPECT_NE(asked->find(fieldName(kCameraX) + ": here 9, in the files 7"), std::string::npos) << *asked;
        EXPECT_TRUE(lockFreeWhileAsked);
        // Asked once: nothing changed again between the question and the write.
        EXPECT_EQ(std::count_if(t.dialogs.log.begin(), t.dialogs.log.end(),
                                [](const std::string& l) { return l.rfind("conflicts: ", 0) == 0; }),
                  1);
        EXPECT_EQ(asked->find(fieldName(kAbility)), std::string::npos) << *asked;
        EXPECT_EQ(t.inFiles(kCameraX), c.camera);
        EXPECT_EQ(t.inFiles(kDriver), c.written ? "Mine" : t.other->ed.store.text(kDriver));
        if (!c.written) {
            // One message names the field with both values; the editor keeps
            // the user's changes as they were, still pending.
            ASSERT_EQ(t.dialogs.messages.size(), 1u);
            EXPECT_NE(t.last().find(fieldName(kCameraX) + " (here 9, in the files 7)"), std::string::npos) << t.last();
            EXPECT_EQ(t.ed.store.text(kCameraX), "9");
            EXPECT_EQ(t.ed.store.text(kDriver), "Mine");
            EXPECT_EQ(pendingCount(t.ed), 3u);
            EXPECT_EQ(t.ed.history.undoName(), "typing");
        } else {
            EXPECT_EQ(t.ed.store.text(kCameraX), c.camera);
            EXPECT_EQ(pendingCount(t.ed), 0u);
        }
    }
    EXPECT_EQ(fieldName(kCameraX), "Cameras › Camera 2 › X");
}

TEST(TwoEditors, PictureSwapsGoOntoThePicturesAsTheyNowStand) {
    struct Case {
        const char* name;
        std::pair<int, int> first, second; // team swaps of the other editor, then of this one
        std::vector<std::pair<int, int>> expected; // team swaps that bring the imported pictures to the result
        bool conflict;
    };
    const Case cases[] = {
        {"different teams", {0, 1}, {2, 3}, {{0, 1}, {2, 3}}, false},
        {"the same swap on both sides is made once", {0, 1}, {0, 1}, {{0, 1}}, false},
        {"two swaps of one team", {0, 1}, {0, 2}, {{0, 1}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TwoEditors t;
        const std::vector<Bytes> before = t.pictures();
        TwoEditors::swapTeams(t.other->ed, c.first.first, c.first.second);
        ASSERT_TRUE(t.other->ed.runCommand("ExportClick"));
        TwoEditors::swapTeams(t.ed, c.second.first, c.second.second);
        std::vector<PendingChange> rows = pendingChanges(t.ed);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].field.rfind("Images › Swap ", 0), 0u) << rows[0].field;
        if (c.conflict) t.dialogs.answerTheirs();
        ASSERT_TRUE(t.ed.runCommand("ExportClick")) << t.last();
        bool asked = std::any_of(t.dialogs.log.begin(), t.dialogs.log.end(),
                                 [](const std::string& l) { return l.rfind("conflicts: ", 0) == 0; });
        EXPECT_EQ(asked, c.conflict);
        std::vector<std::string> arrangement = defaultImageNames();
        for (auto s : c.expected) exchangeImageEntries(arrangement, s);
        std::vector<Bytes> now = t.pictures();
        const std::vector<std::string> files = defaultImageNames();
        for (std::size_t e = 0; e < now.size(); ++e) {
            std::size_t from = static_cast<std::size_t>(std::find(files.begin(), files.end(), arrangement[e]) - files.begin());
            EXPECT_TRUE(now[e] == before[from]) << "image entry " << e << " should hold the picture of " << arrangement[e];
        }
        EXPECT_EQ(pendingCount(t.ed), 0u);
    }
}

TEST(TwoEditors, TheCarshapeDeleteKeepsWhatTheOtherWrote) {
    TwoEditors t;
    t.other->ed.store.setText(kCameraX, "7");
    ASSERT_TRUE(t.other->ed.runCommand("ExportClick"));
    t.ed.store.setText(kDriver, "Mine");
    t.ed.store.setIndex("LMDDelTeam", 4, false);
    t.dialogs.answerYes();
    ASSERT_TRUE(t.ed.runCommand("LMDButton15Click")) << t.last();
    // The editor read the other's change in; Apply All then keeps it.
    EXPECT_EQ(t.ed.store.text(kCameraX), "7");
    EXPECT_EQ(t.ed.store.text(kDriver), "Mine");
    ASSERT_TRUE(t.ed.runCommand("ExportClick")) << t.last();
    EXPECT_EQ(t.inFiles(kCameraX), "7");
    EXPECT_EQ(t.inFiles(kDriver), "Mine");
}

TEST(TwoEditors, AnArchiveChosenAfterImportAllIsMergedAsTheOneItRead) {
    TwoEditors t;
    TempDir shared;
    const std::string second = shared.file("cars.wad");
    std::filesystem::copy_file(t.ed.carsWadPath(), second);
    t.dialogs.answerFile(second);
    ASSERT_TRUE(t.ed.runCommand("ManualCarswad1Click")) << t.last();
    t.other->dialogs.answerFile(second);
    ASSERT_TRUE(t.other->ed.runCommand("ManualCarswad1Click"));
    ASSERT_EQ(t.ed.carsWadPath(), second);
    // The other editor writes a wheel point into the shared archive.
    t.other->ed.store.setText("LMDTP1", "33");
    ASSERT_TRUE(t.other->ed.runCommand("ExportClick"));
    t.ed.store.setText(kDriver, "Mine");
    ASSERT_TRUE(t.ed.runCommand("ExportClick")) << t.last();
    EXPECT_EQ(t.ed.store.text("LMDTP1"), "33");
    OtherEditor reader(t.dir.str());
    reader.dialogs.answerFile(second);
    ASSERT_TRUE(reader.ed.runCommand("ManualCarswad1Click"));
    EXPECT_EQ(reader.ed.store.text("LMDTP1"), "33");
    EXPECT_EQ(reader.ed.store.text(kDriver), "Mine");
}

TEST(TwoEditors, ImportKeepingChangesShowsTheFilesWithTheUsersChangesPending) {
    TwoEditors t;
    EXPECT_FALSE(importKeepingChanges(t.ed));
    t.ed.store.setText(kDriver, "Mine");
    t.other->ed.store.setText(kCameraX, "7");
    ASSERT_TRUE(t.other->ed.runCommand("ExportClick"));
    EXPECT_FALSE(gameFilesChanged(t.ed, true).empty());
    ASSERT_TRUE(importKeepingChanges(t.ed));
    EXPECT_EQ(t.ed.store.text(kCameraX), "7");
    std::vector<PendingChange> rows = pendingChanges(t.ed);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].key, kDriver);
    EXPECT_TRUE(gameFilesChanged(t.ed, true).empty());
}

} // namespace
} // namespace vt::test
