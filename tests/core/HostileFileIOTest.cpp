// Writes that fail half-way (here: a file-size limit, as a full disk would
// cut them): the game file and its kept original stay as they were.
#include "veltrano/core/Error.h"
#include "veltrano/core/FileIO.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>

namespace {

// Limits the size of files this process writes while it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        std::signal(SIGXFSZ, SIG_IGN); // the write fails with EFBIG instead
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit lim = old_;
        lim.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lim);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old_); }

private:
    rlimit old_{};
};

std::size_t filesIn(const std::string& folder) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) ++n;
    return n;
}

TEST(HostileFileIO, CopyOfTheOriginalCutShortIsNotKept) {
    vt::test::TempDir dir;
    const std::string game = dir.file("GP4.exe");
    const vt::Bytes contents(20000, 0x5A);
    vt::writeFileAtomic(game, contents);
    {
        FileSizeLimit limit(4096);
        EXPECT_THROW(vt::keepOriginalCopy(game), vt::FileError);
    }
    // No partial copy stands as the original, no temporary file is left,
    // and the next write keeps the complete copy.
    EXPECT_FALSE(vt::fileExists(game + ".original"));
    EXPECT_EQ(filesIn(dir.str()), 1u);
    vt::keepOriginalCopy(game);
    EXPECT_EQ(vt::readFile(game + ".original"), contents);
    // Once kept, the original is never replaced.
    vt::writeFileAtomic(game, vt::Bytes(10, 1));
    vt::keepOriginalCopy(game);
    EXPECT_EQ(vt::readFile(game + ".original"), contents);
}

TEST(HostileFileIO, WholeFileRewriteCutShortLeavesTheOldFile) {
    vt::test::TempDir dir;
    const std::string file = dir.file("team.car");
    const vt::Bytes old(100, 7);
    vt::writeFileAtomic(file, old);
    {
        FileSizeLimit limit(4096);
        EXPECT_THROW(vt::writeFileAtomic(file, vt::Bytes(20000, 9)), vt::FileError);
    }
    EXPECT_EQ(vt::readFile(file), old);
    EXPECT_EQ(filesIn(dir.str()), 1u);
}

TEST(HostileFileIO, AWholeFileWriteNeverReachesAnotherNameOrWhatALinkLeadsTo) {
    // What stands under the written name beforehand: another name of a file
    // kept elsewhere (a hard link), or a link to a file outside the folder.
    struct Case {
        const char* name;
        void (*plant)(const std::string& at, const std::string& victim);
    };
    const Case cases[] = {
        {"hard link", [](const std::string& at, const std::string& v) { std::filesystem::create_hard_link(v, at); }},
        {"symbolic link", [](const std::string& at, const std::string& v) { std::filesystem::create_symlink(v, at); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vt::test::TempDir dir, elsewhere;
        const std::string victim = elsewhere.file("victim"), out = dir.file("state.json");
        vt::writeFileAtomic(victim, vt::Bytes{'v'});
        c.plant(out, victim);
        vt::writeTextFileAtomic(out, "new");
        EXPECT_EQ(vt::readFile(victim), vt::Bytes{'v'});
        EXPECT_FALSE(std::filesystem::is_symlink(out));
        EXPECT_EQ(vt::readFile(out), (vt::Bytes{'n', 'e', 'w'}));
        EXPECT_EQ(filesIn(dir.str()), 1u); // no temporary left
    }
}

TEST(HostileFileIO, TemporaryNamesAreOnlyTheExactFormTheProgramMakes) {
    const std::pair<const char*, const char*> cases[] = {
        {".GP4.exe.vt-new-abcd1234", "GP4.exe"},
        {"..veltrano-journal.vt-new-0000zzzz", ".veltrano-journal"},
        {".cars.wad.original.vt-new-a1b2c3d4", "cars.wad.original"},
        // Look-alikes a user may own.
        {".notes.vt-new-draft", ""},
        {".thesis.vt-new-v2.odt", ""},
        {".GP4.exe.vt-new-ABCD1234", ""},
        {".GP4.exe.vt-new-abcd12345", ""},
        {"GP4.exe.vt-new-abcd1234", ""},
        {"..vt-new-abcd1234", ""},
    };
    for (auto [name, target] : cases) {
        EXPECT_EQ(vt::leftoverTarget(name), target) << name;
        EXPECT_EQ(vt::isLeftoverName(name), *target != '\0') << name;
    }
}

TEST(HostileFileIO, ASparseFileIsRefusedBeforeItsDeclaredSizeIsTaken) {
    vt::test::TempDir dir;
    const std::string file = dir.file("GP4.exe");
    vt::writeFileAtomic(file, vt::Bytes(100, 1));
    std::filesystem::resize_file(file, std::uint64_t{8} << 30);
    try {
        vt::readFile(file);
        ADD_FAILURE() << "a sparse file was read";
    } catch (const vt::FileError& e) {
        EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("sparse"), std::string::npos) << e.what();
    }
}

} // namespace
