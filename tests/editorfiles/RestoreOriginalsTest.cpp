// File > "Restore Original Game Files…": after Apply All (edits, an image
// swap, a cp_ completion) and a carshape delete, the game files are given
// back byte for byte from their untouched copies, as one change of the game;
// the copies stay; a copy that is a link or a special file is refused; a
// failure or a stop at any step leaves every file old or every file restored.
#include "DemoEditor.h"
#include "FaultSeamChild.h"

#include "veltrano/core/Defaults2001.h"
#include "veltrano/core/FaultSeam.h"
#include "veltrano/core/FileIO.h"
#include "veltrano/core/GameWrite.h"
#include "veltrano/core/ImageArrangement.h"
#include "veltrano/core/WriterLock.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <tuple>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace vt::test {
namespace {

using Files = std::map<std::string, Bytes>; // relative path -> content

bool isCopy(const std::string& rel) { return rel.size() > 9 && rel.compare(rel.size() - 9, 9, ".original") == 0; }

// Every regular file under root but the lock file; copies or the others.
Files files(const std::string& root, bool copies) {
    Files out;
    for (auto& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file()) continue;
        std::string rel = fs::relative(e.path(), root).string();
        if (rel == kLockName || isCopy(rel) != copies) continue;
        out[rel] = readFile(e.path().string());
    }
    return out;
}

struct Restorable : DemoEditor {
    std::string root = dir.str();
    Restorable() {
        GameFolderLock::setWait(std::chrono::milliseconds(300));
        EXPECT_TRUE(ed.runCommand("Import")) << last();
    }
    std::string last() const { return dialogs.messages.empty() ? "" : dialogs.messages.back(); }
    // Apply All with values of all three game files changed, two teams'
    // images swapped and a carshape whose cp_ texture is completed; then a
    // carshape deleted from the archive.
    void change() {
        ed.store.setText("LMDQA0", "77");
        ed.store.setText("LMDDN0", "Restorer");
        ed.store.setIndex("lmdSlot3", 11);
        ed.store.setIndex("LMDImage1", 0);
        ed.store.setIndex("LMDImage2", 1);
        ASSERT_TRUE(ed.runCommand("LMDButton11Click")) << last();
        ASSERT_TRUE(ed.runCommand("ExportClick")) << last();
        ed.store.setIndex("LMDDelTeam", 4, false);
        dialogs.answers.clear();
        dialogs.answerYes();
        ASSERT_TRUE(ed.runCommand("LMDButton15Click")) << last();
        dialogs.answers.clear();
        dialogs.messages.clear();
        dialogs.log.clear();
    }
};

TEST(RestoreOriginals, GivesBackTheUntouchedFilesAfterApplyAllAndACarshapeDelete) {
    Restorable d;
    const std::string driver = d.ed.store.text("LMDDN0");
    Files before = files(d.root, false);
    d.change();
    if (::testing::Test::HasFatalFailure()) return;
    Files changed = files(d.root, false), copies = files(d.root, true);
    for (const char* f : {"GP4.exe", "f1gstate.sav", "cars.wad"}) {
        EXPECT_NE(changed.at(f), before.at(f)) << f;
        EXPECT_EQ(copies.at(std::string(f) + ".original"), before.at(f)) << f;
    }

    // Cancel changes nothing; the question lists every file with a copy.
    // (The slot the delete changed is pending, and asked about first.)
    d.dialogs.answerDiscard();
    d.dialogs.answerCancel();
    EXPECT_TRUE(d.ed.runCommand("RestoreOriginals1Click"));
    ASSERT_EQ(d.dialogs.log.size(), 2u);
    EXPECT_EQ(d.dialogs.log[0].rfind("unapplied: ", 0), 0u) << d.dialogs.log[0];
    const std::string& question = d.dialogs.log[1];
    EXPECT_EQ(question.rfind("question: ", 0), 0u) << question;
    for (const auto& [rel, bytes] : copies) EXPECT_NE(question.find(rel.substr(0, rel.size() - 9)), std::string::npos) << rel;
    EXPECT_EQ(files(d.root, false), changed);

    d.ed.store.setText("LMDQA1", "55"); // an edit to be dropped with the history
    d.dialogs.answerDiscard();
    d.dialogs.answerYes();
    ASSERT_TRUE(d.ed.runCommand("RestoreOriginals1Click")) << d.last();
    EXPECT_TRUE(files(d.root, false) == before) << "not byte-identical to the untouched installation";
    EXPECT_TRUE(files(d.root, true) == copies) << "the untouched copies changed";
    // The window shows the files as they now are, with no way back.
    EXPECT_EQ(d.ed.store.text("LMDDN0"), driver);
    EXPECT_EQ(d.ed.state.ImageNames, defaultImageNames());
    EXPECT_TRUE(d.ed.state.ImageSwapQueue.empty());
    EXPECT_FALSE(d.ed.history.canUndo());
    EXPECT_EQ(d.ed.status(), "Restored " + std::to_string(copies.size()) + " original game files");

    // Again: nothing differs, nothing is asked or written.
    d.dialogs.log.clear();
    EXPECT_TRUE(d.ed.runCommand("RestoreOriginals1Click"));
    ASSERT_EQ(d.dialogs.log.size(), 1u);
    EXPECT_NE(d.dialogs.log[0].find("Every game file already holds its original content"), std::string::npos) << d.dialogs.log[0];
    EXPECT_TRUE(files(d.root, false) == before);
}

TEST(RestoreOriginals, AsksAboutUnappliedChangesAsQuittingDoes) {
    struct Case {
        const char* answer;
        bool restored;
    };
    const Case cases[] = {{"cancel", false}, {"discard", true}, {"apply all", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        Restorable d;
        Files before = files(d.root, false);
        d.change();
        if (::testing::Test::HasFatalFailure()) return;
        Files changed = files(d.root, false);
        d.ed.store.setText("LMDQA1", "55");
        std::string answer = c.answer;
        if (answer == "cancel") d.dialogs.answerCancel();
        if (answer == "discard") d.dialogs.answerDiscard();
        if (answer == "apply all") d.dialogs.answerYes(); // Apply All
        d.dialogs.answerYes();                           // the restore question
        EXPECT_TRUE(d.ed.runCommand("RestoreOriginals1Click")) << d.last();
        ASSERT_FALSE(d.dialogs.log.empty());
        EXPECT_EQ(d.dialogs.log[0].rfind("unapplied: ", 0), 0u) << d.dialogs.log[0];
        EXPECT_NE(d.dialogs.log[0].find("changes have not been applied to the game files yet.\\nApply All before restoring the original game files?"),
                  std::string::npos)
            << d.dialogs.log[0];
        EXPECT_EQ(files(d.root, false) == before, c.restored);
        if (!c.restored) {
            EXPECT_TRUE(files(d.root, false) == changed);
            EXPECT_EQ(d.ed.store.text("LMDQA1"), "55");
        }
    }
}

TEST(RestoreOriginals, SaysThereIsNothingToRestoreWithoutAnyCopy) {
    Restorable d;
    Files before = files(d.root, false);
    EXPECT_TRUE(d.ed.runCommand("RestoreOriginals1Click"));
    ASSERT_EQ(d.dialogs.log.size(), 1u);
    EXPECT_EQ(d.dialogs.log[0], "message: Nothing to restore: no original copies in " + d.root);
    EXPECT_TRUE(files(d.root, false) == before);
}

TEST(RestoreOriginals, ACopyThatIsALinkOrASpecialFileIsRefusedAndNothingIsWritten) {
    struct Planted {
        const char* name;
        std::function<void(const std::string& path, const std::string& elsewhere)> plant;
    };
    const Planted kinds[] = {
        {"a link to another file", [](const std::string& p, const std::string& e) { fs::create_symlink(e, p); }},
        {"a folder", [](const std::string& p, const std::string&) { fs::create_directory(p); }},
        {"a named pipe", [](const std::string& p, const std::string&) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
    };
    for (const Planted& k : kinds) {
        SCOPED_TRACE(k.name);
        Restorable d;
        d.change();
        if (::testing::Test::HasFatalFailure()) return;
        TempDir other;
        std::string elsewhere = other.file("elsewhere");
        writeFileAtomic(elsewhere, Bytes{'v'});
        // The executable's copy is replaced by the planted thing.
        std::string copy = d.root + "/GP4.exe.original";
        fs::remove(copy);
        k.plant(copy, elsewhere);
        Files changed = files(d.root, false);
        d.dialogs.answerYes();
        EXPECT_FALSE(d.ed.runCommand("RestoreOriginals1Click"));
        EXPECT_NE(d.last().find(copy), std::string::npos) << d.last();
        EXPECT_TRUE(files(d.root, false) == changed) << "a file was written";
        EXPECT_EQ(readFile(elsewhere), Bytes{'v'});
        EXPECT_FALSE(fs::exists(d.root + "/" + kJournalName));
    }
}

TEST(RestoreOriginals, ACopyThatWouldNotImportIsRefusedNamingItAndNothingIsWritten) {
    struct Bad {
        const char* name;
        const char* copy; // relative to the game folder
        std::function<void(const std::string& copy)> spoil;
        const char* says;
    };
    auto rewrite = [](const std::string& p, const std::function<void(Bytes&)>& f) {
        Bytes b = readFile(p);
        f(b);
        writeFileAtomic(p, b);
    };
    const std::string picture = "MenuData/PC/GP2001/images/" + std::to_string(defaults2001::kImageNumbers[0]) + ".gpi.original";
    const Bad cases[] = {
        {"a short executable", "GP4.exe.original", [&](const std::string& p) { rewrite(p, [](Bytes& b) { b.resize(1000); }); },
         "would not import"},
        {"another build's executable", "GP4.exe.original",
         [&](const std::string& p) { rewrite(p, [](Bytes& b) { b[312] = b[312] == 'f' ? 'e' : 'f'; }); }, "another build"},
        {"a saved state without its checksum", "f1gstate.sav.original",
         [&](const std::string& p) { rewrite(p, [](Bytes& b) { b[b.size() - 1] ^= 0x5a; }); }, "checksum"},
        {"an archive with a broken directory", "cars.wad.original",
         [&](const std::string& p) { rewrite(p, [](Bytes& b) { b[0] = 0xff, b[1] = 0xff, b[2] = 0xff, b[3] = 0x7f; }); },
         "would not import"},
        {"a sparse archive of 4 GB", "cars.wad.original",
         [](const std::string& p) { fs::resize_file(p, std::uint64_t{4} << 30); }, "larger"},
        {"a sparse executable", "GP4.exe.original",
         [](const std::string& p) { fs::resize_file(p, std::uint64_t{32} << 20); }, "sparse"},
        {"a picture of the wrong size", picture.c_str(), [&](const std::string& p) { rewrite(p, [](Bytes& b) { b.resize(1000); }); },
         "picture"},
    };
    for (const Bad& k : cases) {
        SCOPED_TRACE(k.name);
        Restorable d;
        d.change();
        if (::testing::Test::HasFatalFailure()) return;
        std::string copy = d.root + "/" + k.copy;
        if (!fs::exists(copy)) writeFileAtomic(copy, readFile(copy.substr(0, copy.size() - 9))); // a picture never swapped
        // The file itself differs from its copy, so that it would be written.
        std::string file = copy.substr(0, copy.size() - 9);
        if (readFile(file) == readFile(copy)) rewrite(file, [](Bytes& b) { b[b.size() - 2] ^= 1; });
        k.spoil(copy);
        // The copies by size, time and file: a sparse one is not read.
        auto stamps = [&] {
            std::map<std::string, std::tuple<std::uintmax_t, fs::file_time_type, std::uintmax_t>> out;
            for (auto& e : fs::recursive_directory_iterator(d.root))
                if (isCopy(e.path().string())) {
                    struct stat st {};
                    ::stat(e.path().c_str(), &st);
                    out[e.path().string()] = {e.file_size(), e.last_write_time(), st.st_ino};
                }
            return out;
        };
        Files changed = files(d.root, false);
        const auto copies = stamps();
        d.dialogs.answerYes();
        EXPECT_FALSE(d.ed.runCommand("RestoreOriginals1Click"));
        EXPECT_NE(d.last().find(copy), std::string::npos) << d.last();
        EXPECT_NE(d.last().find(k.says), std::string::npos) << d.last();
        EXPECT_TRUE(files(d.root, false) == changed) << "a file was written";
        EXPECT_TRUE(stamps() == copies) << "a copy was changed";
        EXPECT_FALSE(fs::exists(d.root + "/" + kJournalName));
    }
}

TEST(RestoreOriginals, ACopyThatIsAnotherNameOfItsFileKeepsTheOldBytesThroughAnInPlaceWrite) {
    Restorable d;
    // A copy made as a hard link of the archive: the tyre points written in
    // place would change it too, so the archive is written whole instead.
    std::string wad = d.root + "/cars.wad";
    fs::create_hard_link(wad, wad + ".original");
    Bytes old = readFile(wad);
    d.ed.store.setText("LMDTP1", "123.5");
    d.ed.runCommand("TyreTableFromKeys");
    ASSERT_TRUE(d.ed.runCommand("ExportClick")) << d.last();
    ASSERT_NE(readFile(wad), old);
    EXPECT_EQ(readFile(wad + ".original"), old);
    EXPECT_EQ(fs::hard_link_count(wad), 1u);
    // And restore gives the old archive back.
    d.dialogs.answerYes();
    ASSERT_TRUE(d.ed.runCommand("RestoreOriginals1Click")) << d.last();
    EXPECT_EQ(readFile(wad), old);
}

TEST(RestoreOriginals, ASymlinkedArchiveIsRestoredThroughTheLink) {
    Restorable d;
    TempDir shared;
    std::string real = shared.file("cars.wad");
    fs::rename(d.root + "/cars.wad", real);
    fs::create_symlink(real, d.root + "/cars.wad");
    ASSERT_TRUE(d.ed.runCommand("Import"));
    Bytes old = readFile(real);
    d.ed.store.setIndex("LMDDelTeam", 4, false);
    d.dialogs.answerYes();
    ASSERT_TRUE(d.ed.runCommand("LMDButton15Click")) << d.last();
    ASSERT_NE(readFile(real), old);

    d.dialogs.log.clear();
    d.dialogs.answerDiscard();
    d.dialogs.answerYes();
    ASSERT_TRUE(d.ed.runCommand("RestoreOriginals1Click")) << d.last();
    ASSERT_GE(d.dialogs.log.size(), 2u);
    EXPECT_NE(d.dialogs.log[1].find(real), std::string::npos) << "the archive is named where it lives";
    EXPECT_TRUE(fs::is_symlink(d.root + "/cars.wad"));
    EXPECT_EQ(readFile(real), old);
    EXPECT_EQ(readFile(real + ".original"), old);
}

// Runs the restore in a child process with the seam armed at step n (0:
// unarmed); returns the child's exit status and sets the steps it took.
int restoreInChild(Restorable& d, std::uint64_t n, int err, std::uint64_t* steps = nullptr) {
    return test::runInChild(
        [&] {
            d.dialogs.answers.clear();
            d.dialogs.answerDiscard();
            d.dialogs.answerYes();
        },
        [&] { return d.ed.runCommand("RestoreOriginals1Click") && d.dialogs.messages.empty(); }, n, err, steps);
}

void putBack(const std::string& root, const Files& changed) {
    for (auto& [rel, bytes] : files(root, false))
        if (!changed.count(rel)) fs::remove(fs::path(root) / rel);
    for (auto& [rel, bytes] : changed) {
        std::string p = (fs::path(root) / rel).string();
        if (readFile(p) != bytes) writeFileAtomic(p, bytes);
    }
}

TEST(RestoreOriginals, AFailureOrAStopAtEveryStepLeavesEveryFileChangedOrEveryFileRestored) {
    faultseam::skipPhysicalFlushes(true);
    Restorable d;
    Files untouched = files(d.root, false);
    d.change();
    if (::testing::Test::HasFatalFailure()) return;
    Files changed = files(d.root, false), copies = files(d.root, true);

    std::uint64_t steps = 0;
    ASSERT_EQ(restoreInChild(d, 0, 0, &steps), 0);
    ASSERT_TRUE(files(d.root, false) == untouched);
    ASSERT_GT(steps, 5u);
    putBack(d.root, changed);

    for (std::uint64_t n = 1; n <= steps; ++n)
        for (int err : {0, EIO}) {
            std::string where = "step " + std::to_string(n) + (err ? " fails: " + systemReason(err) : " stops the process");
            SCOPED_TRACE(where);
            int status = restoreInChild(d, n, err);
            EXPECT_EQ(status, err ? 1 : 86);
            // The next start.
            recoverInterruptedWrites(d.ed);
            Files now = files(d.root, false);
            EXPECT_TRUE(now == changed || now == untouched) << "a mix of changed and restored files, or a stray file";
            EXPECT_TRUE(files(d.root, true) == copies) << "the untouched copies changed";
            putBack(d.root, changed);
            if (::testing::Test::HasFailure()) break;
        }
    faultseam::skipPhysicalFlushes(false);
}

} // namespace
} // namespace vt::test
