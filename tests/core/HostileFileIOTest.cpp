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

} // namespace
