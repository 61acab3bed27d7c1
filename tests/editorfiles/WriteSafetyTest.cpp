// Game files are never left broken: a failure or a stop at every write,
// rename and flush of each writing command, followed by the next start,
// leaves the installation wholly old or wholly new, the untouched copies
// untouched and no stray files; two writers at once never mix.
#include "DemoEditor.h"
#include "FaultSeamChild.h"

#include "veltrano/core/FaultSeam.h"
#include "veltrano/core/FileIO.h"
#include "veltrano/core/GameWrite.h"
#include "veltrano/core/WriterLock.h"
#include "veltrano/gamefiles/SavedState.h"
#include "veltrano/wad/TyreTable.h"
#include "veltrano/wad/WadState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <map>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace vt::test {
namespace {

using Snapshot = std::map<std::string, Bytes>; // relative path -> content

Snapshot snapshot(const std::string& root) {
    Snapshot s;
    for (auto& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file()) continue;
        std::string rel = fs::relative(e.path(), root).string();
        if (rel == kLockName) continue;
        s[rel] = readFile(e.path().string());
    }
    return s;
}

bool isBackup(const std::string& rel) { return rel.size() > 9 && rel.compare(rel.size() - 9, 9, ".original") == 0; }

// Puts the installation back exactly as `s` holds it.
void restore(const std::string& root, const Snapshot& s) {
    for (auto& [rel, bytes] : snapshot(root))
        if (!s.count(rel)) fs::remove(fs::path(root) / rel);
    for (auto& [rel, bytes] : s) {
        std::string p = (fs::path(root) / rel).string();
        if (!fileExists(p) || readFile(p) != bytes) writeFileAtomic(p, bytes);
    }
}

// The game files (backups aside) of `now` are all those of `before` or all
// those of `after`; each backup holds its file's old content; nothing else
// stands in the folder; the saved-state checksum matches.
void expectOneSide(const Snapshot& now, const Snapshot& before, const Snapshot& after, const std::string& where) {
    SCOPED_TRACE(where);
    bool allOld = true, allNew = true;
    for (auto& [rel, bytes] : now) {
        if (isBackup(rel)) {
            std::string file = rel.substr(0, rel.size() - 9);
            ASSERT_TRUE(before.count(file)) << rel;
            EXPECT_TRUE(bytes == before.at(file)) << "backup changed: " << rel;
            continue;
        }
        ASSERT_TRUE(before.count(rel) || after.count(rel)) << "stray file " << rel;
        allOld = allOld && before.count(rel) && before.at(rel) == bytes;
        allNew = allNew && after.count(rel) && after.at(rel) == bytes;
    }
    for (auto& [rel, bytes] : before)
        if (!isBackup(rel)) allOld = allOld && now.count(rel);
    for (auto& [rel, bytes] : after)
        if (!isBackup(rel)) allNew = allNew && now.count(rel);
    EXPECT_TRUE(allOld || allNew) << "a mix of old and new files";
    const Bytes& sav = now.at("f1gstate.sav");
    auto sum = savedStateChecksumOf(sav);
    EXPECT_TRUE(std::equal(sum.begin(), sum.end(), sav.end() - 4)) << "checksum";
}

struct Installation : DemoEditor {
    Installation() {
        // Writers met while another holds the lock give up quickly here.
        GameFolderLock::setWait(std::chrono::milliseconds(300));
        dialogs.answers.clear();
        EXPECT_TRUE(ed.runCommand("Import")) << (dialogs.messages.empty() ? "" : dialogs.messages.back());
        dialogs.messages.clear();
    }
    // Runs the command in a child process with the seam armed; returns the
    // child's operation count (disarmed) or its exit status.
    int inChild(const std::function<void()>& prepare, const std::string& command, std::uint64_t n, int err,
                std::uint64_t* count = nullptr) {
        return test::runInChild(prepare, [&] { return ed.runCommand(command); }, n, err, count);
    }
};

struct WritingCommand {
    const char* name;
    const char* command;
    std::function<void(Installation&)> prepare;
};

const WritingCommand kCommands[] = {
    {"Apply All with an image swap and cp_ completion", "ExportClick",
     [](Installation& d) {
         d.ed.store.setText("LMDDN0", "Sweep");
         d.ed.store.setText("LMDTP1", "123.5");
         wadState(d.ed).tyres = tyreTableFromKeys(d.ed.store);
         d.ed.store.setIndex("lmdSlot3", 11); // the spare carshape, without its "cp_" texture
         if (d.ed.state.ImageSwapQueue.empty()) {
             d.ed.store.setIndex("LMDImage1", 0);
             d.ed.store.setIndex("LMDImage2", 1);
             ASSERT_TRUE(d.ed.runCommand("LMDButton11Click"));
         }
     }},
    {"carshape delete", "LMDButton15Click",
     [](Installation& d) {
         d.ed.store.setIndex("LMDDelTeam", 4, false);
         d.dialogs.answers.clear();
         d.dialogs.answerYes();
     }},
};

TEST(WriteSafety, AFailureOrAStopAtEveryStepLeavesOneSideAfterTheNextStart) {
    // Processes are stopped here, not machines: the page cache survives them.
    faultseam::skipPhysicalFlushes(true);
    for (const WritingCommand& c : kCommands) {
        SCOPED_TRACE(c.name);
        Installation d;
        std::string root = d.dir.str();
        Snapshot before = snapshot(root);
        auto prepare = [&] { c.prepare(d); };

        // The command undisturbed, in a child: how many steps it takes, and
        // the installation it leaves.
        std::uint64_t steps = 0;
        ASSERT_EQ(d.inChild(prepare, c.command, 0, 0, &steps), 0);
        Snapshot after = snapshot(root);
        ASSERT_NE(after, before);
        ASSERT_GT(steps, 5u);
        restore(root, before);

        for (std::uint64_t n = 1; n <= steps; ++n)
            for (int err : {0, EIO}) {
                std::string where = "step " + std::to_string(n) + (err ? " fails: " + systemReason(err) : " stops the process");
                int status = d.inChild(prepare, c.command, n, err);
                if (err == 0) EXPECT_EQ(status, 86) << where; // ended at the seam
                else EXPECT_EQ(status, 1) << where;           // reported as a failure
                // The next start.
                recoverInterruptedWrites(d.ed);
                expectOneSide(snapshot(root), before, after, where);
                restore(root, before);
                if (HasFatalFailure()) break;
            }
    }
    faultseam::skipPhysicalFlushes(false);
}

TEST(WriteSafety, TheNextStartOfTheCommandLineToolCompletesACommittedChange) {
    Installation d;
    std::string root = d.dir.str();
    Snapshot before = snapshot(root);
    // Stop right after the commit point: the last flush of the journal's folder
    // is followed by the first rename. Find a stop that leaves a journal.
    std::uint64_t steps = 0;
    auto prepare = [&] { kCommands[0].prepare(d); };
    ASSERT_EQ(d.inChild(prepare, "ExportClick", 0, 0, &steps), 0);
    Snapshot after = snapshot(root);
    restore(root, before);
    bool sawJournal = false;
    for (std::uint64_t n = steps; n > 0 && !sawJournal; --n) {
        d.inChild(prepare, "ExportClick", n, 0);
        sawJournal = fs::exists(fs::path(root) / kJournalName);
        if (!sawJournal) restore(root, before);
    }
    ASSERT_TRUE(sawJournal);
    // A new editor's Import All finishes the change before reading.
    DemoEditor fresh;
    fresh.ed.install.overrideExecutable.clear();
    useGameForThisRun(fresh.ed, root);
    ASSERT_TRUE(fresh.ed.runCommand("Import"));
    EXPECT_EQ(fresh.ed.store.text("LMDDN0"), "Sweep");
    expectOneSide(snapshot(root), before, after, "after Import All");
    EXPECT_FALSE(fs::exists(fs::path(root) / kJournalName));
}

TEST(WriteSafety, TwoWritersAtOnceGiveOneAfterTheOtherOrARefusal) {
    Installation d;
    std::string root = d.dir.str();
    Snapshot before = snapshot(root);
    // Each writer alone, for reference.
    auto writer = [&](const char* name, const char* number) {
        return [&d, name, number] {
            d.ed.store.setText("LMDDN0", name);
            d.ed.store.setText("LMDNB0", number);
            d.ed.store.setText("LMDQA0", number);
        };
    };
    ASSERT_EQ(d.inChild(writer("Alpha", "11"), "ExportClick", 0, 0), 0);
    Snapshot alpha = snapshot(root);
    restore(root, before);
    ASSERT_EQ(d.inChild(writer("Bravo", "22"), "ExportClick", 0, 0), 0);
    Snapshot bravo = snapshot(root);
    restore(root, before);
    auto gameFiles = [](const Snapshot& s) {
        Snapshot g;
        for (auto& [rel, bytes] : s)
            if (!isBackup(rel)) g[rel] = bytes;
        return g;
    };

    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        pid_t a = ::fork();
        if (a == 0) {
            writer("Alpha", "11")();
            ::_exit(d.ed.runCommand("ExportClick") ? 0 : 1);
        }
        pid_t b = ::fork();
        if (b == 0) {
            writer("Bravo", "22")();
            ::_exit(d.ed.runCommand("ExportClick") ? 0 : 1);
        }
        int sa = 0, sb = 0;
        ::waitpid(a, &sa, 0);
        ::waitpid(b, &sb, 0);
        ASSERT_TRUE(WIFEXITED(sa) && WIFEXITED(sb));
        EXPECT_TRUE(WEXITSTATUS(sa) == 0 || WEXITSTATUS(sb) == 0);
        Snapshot now = gameFiles(snapshot(root));
        EXPECT_TRUE(now == gameFiles(alpha) || now == gameFiles(bravo)) << "a mix of two writers";
        restore(root, before);
    }
}

TEST(WriteSafety, ASecondWriterIsRefusedNamingTheGameFolderAndWritesNothing) {
    Installation d;
    std::string root = d.dir.str();
    Snapshot before = snapshot(root);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t holder = ::fork();
    if (holder == 0) {
        GameFolderLock lock(root);
        [[maybe_unused]] auto w = ::write(fds[1], "x", 1);
        ::sleep(3);
        ::_exit(0);
    }
    char ch;
    ASSERT_EQ(::read(fds[0], &ch, 1), 1);
    d.ed.store.setText("LMDDN0", "Refused");
    EXPECT_FALSE(d.ed.runCommand("ExportClick"));
    ASSERT_FALSE(d.dialogs.messages.empty());
    EXPECT_NE(d.dialogs.messages.back().find("Another Veltrano is writing the game files in \"" + root), std::string::npos)
        << d.dialogs.messages.back();
    EXPECT_EQ(snapshot(root), before);
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    ::close(fds[0]);
    ::close(fds[1]);
}

TEST(WriteSafety, ALinkWhereTheBackupBelongsIsRefusedAndItsTargetNeverWritten) {
    struct Case {
        const char* name;
        std::function<void(const std::string& backup, const std::string& elsewhere)> plant;
    };
    const Case cases[] = {
        {"link to a file", [](const std::string& b, const std::string& e) { fs::create_symlink(e, b); }},
        {"dangling link", [](const std::string& b, const std::string& e) { fs::create_symlink(e + ".none", b); }},
        {"folder", [](const std::string& b, const std::string&) { fs::create_directory(b); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Installation d;
        std::string root = d.dir.str();
        std::string elsewhere = root + "/../" + fs::path(root).filename().string() + "-victim";
        writeFileAtomic(elsewhere, Bytes{'v'});
        std::string backup = root + "/GP4.exe.original";
        k.plant(backup, elsewhere);
        Bytes exe = readFile(root + "/GP4.exe");
        d.ed.store.setText("LMDQA0", "77");
        EXPECT_FALSE(d.ed.runCommand("ExportClick"));
        EXPECT_NE(d.dialogs.messages.back().find(backup), std::string::npos) << d.dialogs.messages.back();
        EXPECT_EQ(readFile(root + "/GP4.exe"), exe);
        EXPECT_EQ(readFile(elsewhere), Bytes{'v'});
        EXPECT_FALSE(fs::exists(fs::path(root + "/" + kJournalName)));
        fs::remove(elsewhere);
    }
}

TEST(WriteSafety, ASymlinkedArchiveIsWrittenThroughTheLinkAndReadingChangesNoPermission) {
    Installation d;
    std::string root = d.dir.str();
    // The archive lives in a shared folder; the game holds a link to it.
    TempDir shared;
    std::string real = shared.file("cars.wad");
    fs::rename(root + "/cars.wad", real);
    fs::create_symlink(real, root + "/cars.wad");
    // Read-only files stay read-only through Import All.
    fs::permissions(real, fs::perms::owner_read | fs::perms::group_read);
    fs::permissions(root + "/GP4.exe", fs::perms::owner_read | fs::perms::group_read);
    ASSERT_TRUE(d.ed.runCommand("Import"));
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::group_read);
    EXPECT_EQ(fs::status(root + "/GP4.exe").permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::group_read);

    Bytes old = readFile(real);
    d.ed.store.setIndex("LMDDelTeam", 4, false);
    d.dialogs.answerYes();
    ASSERT_TRUE(d.ed.runCommand("LMDButton15Click")) << d.dialogs.messages.back();
    EXPECT_TRUE(fs::is_symlink(root + "/cars.wad"));
    EXPECT_LT(fs::file_size(real), old.size());
    EXPECT_EQ(readFile(real + ".original"), old);
    // Written now, so made writable for its owner.
    EXPECT_NE(fs::status(real).permissions() & fs::perms::owner_write, fs::perms::none);
    for (auto& e : fs::directory_iterator(shared.str())) EXPECT_FALSE(isLeftoverName(e.path().filename().string()));
}

TEST(WriteSafety, LeftoversOfAnUncommittedRunAreRemovedAtTheNextStart) {
    Installation d;
    std::string root = d.dir.str();
    Snapshot before = snapshot(root);
    for (const char* name : {".GP4.exe.vt-new-abcd1234", "..veltrano-journal.vt-new-0000aaaa",
                             "MenuData/PC/GP2001/images/.33.gpi.vt-new-zz000000"})
        d.dir.write(name, "half-written");
    // A journal cut short was never committed (the program gives a journal
    // its name only once it is whole): nothing is replayed, and it is set
    // aside under a name that says so.
    d.dir.write(kJournalName, "VTJ2\x02");
    ASSERT_TRUE(d.ed.runCommand("Import"));
    Snapshot now = snapshot(root);
    EXPECT_EQ(now.count(std::string(kJournalName) + ".not-used"), 1u);
    now.erase(std::string(kJournalName) + ".not-used");
    EXPECT_EQ(now, before);
}

// A journal as the program writes it, for planting one: each step names a
// file by its journal name and renames a temporary (suffix) over it or
// writes bytes at an offset.
struct PlantedStep {
    std::string name;
    std::string suffix; // a rename when set
    std::uint64_t offset = 0;
    std::string bytes;
};
Bytes journalOf(const std::vector<PlantedStep>& steps) {
    ByteWriter w;
    w.text("VTJ2");
    w.u32(static_cast<std::uint32_t>(steps.size()));
    for (const PlantedStep& s : steps) {
        w.u8(s.suffix.empty() ? 2 : 1);
        w.u32(static_cast<std::uint32_t>(s.name.size()));
        w.text(s.name);
        if (!s.suffix.empty()) {
            w.u32(static_cast<std::uint32_t>(s.suffix.size()));
            w.text(s.suffix);
        } else {
            w.u64(s.offset);
            w.u32(static_cast<std::uint32_t>(s.bytes.size()));
            w.text(s.bytes);
        }
    }
    std::uint64_t h = 1469598103934665603ull;
    for (std::uint8_t b : w.data()) h = (h ^ b) * 1099511628211ull;
    w.u64(h);
    return w.data();
}

// The installation's own files as a user sees them: every name but the
// program's hidden ones.
Snapshot gameFilesOf(const std::string& root) {
    Snapshot out;
    for (auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file() && e.path().filename().string()[0] != '.')
            out[fs::relative(e.path(), root).string()] = readFile(e.path().string());
    return out;
}

TEST(WriteSafety, PlantedFilesMakeTheProgramWriteNothingOutsideItsOwnFilesAndTheStartGoesOn) {
    struct Planted {
        const char* name;
        // Plants in the game folder (and in outside, a folder the program
        // never writes; shared is where linked game files live).
        std::function<void(const std::string& root, const std::string& outside, const std::string& shared)> plant;
        bool journal;                   // a journal is planted: it is set aside with one warning
        std::vector<std::string> kept;  // user files that only look like the program's
        std::vector<std::string> gone;  // the program's own leftovers
    };
    auto journal = [](const std::string& root, const std::vector<PlantedStep>& steps) {
        writeFileAtomic(root + "/" + kJournalName, journalOf(steps));
    };
    auto keepCopy = [](const std::string& file) { writeFileAtomic(file + ".original", readFile(file)); };
    const Planted cases[] = {
        {"a write into a file named by its absolute path",
         [&](const std::string& r, const std::string& o, const std::string&) { journal(r, {{o + "/victim", "", 0, "owned"}}); },
         true, {}, {}},
        {"a write into a file through ..",
         [&](const std::string& r, const std::string& o, const std::string&) {
             journal(r, {{"../" + fs::path(o).filename().string() + "/victim", "", 0, "owned"}});
         },
         true, {}, {}},
        {"a write through a link in the game folder",
         [&](const std::string& r, const std::string& o, const std::string&) {
             fs::create_symlink(o, r + "/mods");
             journal(r, {{"mods/victim", "", 0, "owned"}});
         },
         true, {}, {}},
        {"a write into a name of the current folder",
         [&](const std::string& r, const std::string&, const std::string&) { journal(r, {{"victim", "", 0, "owned"}}); }, true, {}, {}},
        {"a write far beyond the end of the executable",
         [&](const std::string& r, const std::string&, const std::string&) {
             keepCopy(r + "/GP4.exe");
             journal(r, {{"GP4.exe", "", std::uint64_t{1} << 40, "grow"}});
         },
         true, {}, {}},
        {"a write into a read-only executable without an untouched copy",
         [&](const std::string& r, const std::string&, const std::string&) {
             fs::permissions(r + "/GP4.exe", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
             journal(r, {{"GP4.exe", "", 0, "owned"}});
         },
         true, {}, {}},
        {"a planted new executable without an untouched copy",
         [&](const std::string& r, const std::string&, const std::string&) {
             writeFileAtomic(r + "/.GP4.exe.vt-new-abcd1234", Bytes(100, 'x'));
             journal(r, {{"GP4.exe", "abcd1234", 0, ""}});
         },
         true, {}, {".GP4.exe.vt-new-abcd1234"}},
        {"a new executable that is a link to a file outside",
         [&](const std::string& r, const std::string& o, const std::string&) {
             keepCopy(r + "/GP4.exe");
             fs::create_symlink(o + "/victim", r + "/.GP4.exe.vt-new-abcd1234");
             journal(r, {{"GP4.exe", "abcd1234", 0, ""}});
         },
         true, {}, {}},
        {"a write into an executable with another name outside",
         [&](const std::string& r, const std::string& o, const std::string&) {
             keepCopy(r + "/GP4.exe");
             fs::create_hard_link(r + "/GP4.exe", o + "/GP4-backup.exe");
             journal(r, {{"GP4.exe", "", 0, "owned"}});
         },
         true, {}, {}},
        {"a journal that is a folder",
         [](const std::string& r, const std::string&, const std::string&) { fs::create_directory(r + "/" + kJournalName); }, true,
         {}, {}},
        {"a sparse journal of 64 GB",
         [](const std::string& r, const std::string&, const std::string&) {
             std::string j = r + "/" + kJournalName;
             writeFileAtomic(j, Bytes{'V', 'T', 'J', '2'});
             fs::resize_file(j, std::uint64_t{64} << 30);
         },
         true, {}, {}},
        {"a damaged journal",
         [](const std::string& r, const std::string&, const std::string&) {
             writeFileAtomic(r + "/" + kJournalName, Bytes(300, 0xA5));
         },
         true, {}, {}},
        {"a journal that is a link to a file outside",
         [](const std::string& r, const std::string& o, const std::string&) { fs::create_symlink(o + "/victim", r + "/" + kJournalName); },
         true, {}, {}},
        {"user files that look like temporaries, beside the game and a linked archive",
         [](const std::string& r, const std::string&, const std::string& sh) {
             fs::rename(r + "/cars.wad", sh + "/cars.wad");
             fs::create_symlink(sh + "/cars.wad", r + "/cars.wad");
             writeFileAtomic(r + "/.notes.vt-new-draft", Bytes{'n'});
             writeFileAtomic(sh + "/.thesis.vt-new-v2.odt", Bytes{'t'});
             writeFileAtomic(sh + "/.cars.wad.vt-new-0123abcd", Bytes{'h'});
         },
         false, {".notes.vt-new-draft", "shared/.thesis.vt-new-v2.odt"}, {"shared/.cars.wad.vt-new-0123abcd"}},
        {"a temporary beside a linked saved state in another folder",
         [](const std::string& r, const std::string&, const std::string& sh) {
             fs::rename(r + "/f1gstate.sav", sh + "/f1gstate.sav");
             fs::create_symlink(sh + "/f1gstate.sav", r + "/f1gstate.sav");
             writeFileAtomic(sh + "/.f1gstate.sav.vt-new-zzzz9999", Bytes{'h'});
         },
         false, {}, {"shared/.f1gstate.sav.vt-new-zzzz9999"}},
    };
    for (const Planted& k : cases) {
        SCOPED_TRACE(k.name);
        Installation d;
        TempDir outside, shared;
        std::string root = d.dir.str();
        writeFileAtomic(outside.file("victim"), Bytes{'v'});
        auto where = [&](const std::string& rel) {
            return rel.starts_with("shared/") ? shared.file(rel.substr(7)) : root + "/" + rel;
        };
        k.plant(root, outside.str(), shared.str());
        const Snapshot game = gameFilesOf(root), others = snapshot(outside.str());
        const auto mode = fs::status(root + "/GP4.exe").permissions();
        d.dialogs.messages.clear();

        ASSERT_TRUE(d.ed.runCommand("Import")) << (d.dialogs.messages.empty() ? "" : d.dialogs.messages.back());
        EXPECT_EQ(snapshot(outside.str()), others) << "a file outside the installation changed";
        EXPECT_EQ(gameFilesOf(root), game) << "a game file changed";
        EXPECT_EQ(fs::status(root + "/GP4.exe").permissions(), mode);
        std::size_t said = 0;
        for (const auto& m : d.dialogs.messages)
            if (m.find(root + "/" + kJournalName) != std::string::npos && m.find("not used") != std::string::npos) ++said;
        EXPECT_EQ(said, k.journal ? 1u : 0u);
        if (k.journal) {
            EXPECT_FALSE(fs::exists(fs::symlink_status(root + "/" + kJournalName)));
            EXPECT_TRUE(fs::exists(fs::symlink_status(root + "/" + kJournalName + ".not-used")));
        }
        for (const auto& rel : k.kept) EXPECT_TRUE(fs::exists(where(rel))) << rel;
        for (const auto& rel : k.gone) EXPECT_FALSE(fs::exists(fs::symlink_status(where(rel)))) << rel;

        // The next start works and has nothing more to say about it.
        d.dialogs.messages.clear();
        ASSERT_TRUE(d.ed.runCommand("Import"));
        for (const auto& m : d.dialogs.messages) EXPECT_EQ(m.find(kJournalName), std::string::npos) << m;
        fs::permissions(root + "/GP4.exe", fs::perms::owner_write, fs::perm_options::add);
    }
}

// Stops the first writing command right after its commit point: the journal
// stands and the files are not all in place yet.
void stopAfterTheCommitPoint(Installation& d, const Snapshot& before, Snapshot& after) {
    std::string root = d.dir.str();
    std::uint64_t steps = 0;
    auto prepare = [&] { kCommands[0].prepare(d); };
    ASSERT_EQ(d.inChild(prepare, "ExportClick", 0, 0, &steps), 0);
    after = snapshot(root);
    restore(root, before);
    for (std::uint64_t n = steps; n > 0; --n) {
        d.inChild(prepare, "ExportClick", n, 0);
        if (fs::exists(fs::path(root) / kJournalName)) return;
        restore(root, before);
    }
    FAIL() << "no stop left a journal";
}

TEST(WriteSafety, AKilledInstallationCopiedOrMovedCompletesItselfAndNothingElse) {
    Installation d;
    std::string root = d.dir.str();
    Snapshot before = snapshot(root), after;
    stopAfterTheCommitPoint(d, before, after);
    if (HasFatalFailure()) return;
    Snapshot stopped = snapshot(root);

    // A copy (a backup, a second installation) started first.
    TempDir place;
    std::string copy = place.file("copy");
    fs::copy(root, copy, fs::copy_options::recursive);
    {
        DemoEditor fresh;
        fresh.ed.install.overrideExecutable.clear();
        useGameForThisRun(fresh.ed, copy);
        ASSERT_TRUE(fresh.ed.runCommand("Import"));
        EXPECT_EQ(fresh.ed.store.text("LMDDN0"), "Sweep");
    }
    expectOneSide(snapshot(copy), before, after, "the copy");
    EXPECT_EQ(snapshot(copy), after);
    EXPECT_EQ(snapshot(root), stopped) << "the copy's start changed the installation it was copied from";

    // The installation moved elsewhere completes itself there.
    std::string moved = place.file("moved");
    fs::rename(root, moved);
    {
        DemoEditor fresh;
        fresh.ed.install.overrideExecutable.clear();
        useGameForThisRun(fresh.ed, moved);
        ASSERT_TRUE(fresh.ed.runCommand("Import")) << (fresh.dialogs.messages.empty() ? "" : fresh.dialogs.messages.back());
        EXPECT_EQ(fresh.ed.store.text("LMDDN0"), "Sweep");
    }
    EXPECT_EQ(snapshot(moved), after);
    fs::rename(moved, root);
}

TEST(WriteSafety, OtherNamesOfAGameFileKeepTheirBytesAndTheArchivesCopyIsTheOldFileItself) {
    Installation d;
    std::string root = d.dir.str();
    // A backup made with hard links ("cp -al"): every file of it is another
    // name of a game file.
    TempDir backup;
    for (const char* f : {"GP4.exe", "f1gstate.sav", "cars.wad"}) fs::create_hard_link(root + "/" + f, backup.file(f));
    Snapshot saved = snapshot(backup.str());
    // Apply All writes the archive's tyre points in place and the others whole.
    kCommands[0].prepare(d);
    ASSERT_TRUE(d.ed.runCommand("ExportClick")) << d.dialogs.messages.back();
    EXPECT_NE(readFile(root + "/cars.wad"), saved.at("cars.wad"));
    EXPECT_NE(readFile(root + "/GP4.exe"), saved.at("GP4.exe"));
    EXPECT_EQ(snapshot(backup.str()), saved) << "a write went through a hard link";

    // The first carshape delete keeps the archive it replaces as its copy:
    // the very file, not a copy of it.
    fs::remove(root + "/cars.wad.original");
    struct stat old {};
    ASSERT_EQ(::stat((root + "/cars.wad").c_str(), &old), 0);
    Bytes oldBytes = readFile(root + "/cars.wad");
    d.ed.store.setIndex("LMDDelTeam", 4, false);
    d.dialogs.answers.clear();
    d.dialogs.answerYes();
    ASSERT_TRUE(d.ed.runCommand("LMDButton15Click")) << d.dialogs.messages.back();
    struct stat copy {};
    ASSERT_EQ(::stat((root + "/cars.wad.original").c_str(), &copy), 0);
    EXPECT_EQ(copy.st_ino, old.st_ino);
    EXPECT_EQ(readFile(root + "/cars.wad.original"), oldBytes);
    EXPECT_NE(readFile(root + "/cars.wad"), oldBytes);
    EXPECT_EQ(fs::hard_link_count(root + "/cars.wad"), 1u);
}

} // namespace
} // namespace vt::test
