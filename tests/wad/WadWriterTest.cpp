// Rewriting the archive: the insertion and removal rules with every
// remaining entry's bytes checked, failures that must leave the old archive
// as it was, and writing in place.
#include "veltrano/core/GameWriteTransaction.h"
#include "veltrano/wad/WadWriter.h"

#include "TempDir.h"
#include "WadFixtures.h"

#include <csignal>
#include <algorithm>
#include <filesystem>
#include <random>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vt {
namespace {

// Every entry of the archive by lookup name, with its bytes.
std::map<std::string, std::string> contentsOf(const std::string& path) {
    // Keyed by lookup name, so entries sharing a lookup name would collapse into one; every
    // archive in these tests uses distinct names.
    WadArchive a = readWadDirectory(path);
    std::map<std::string, std::string> m;
    for (std::size_t i = 0; i < a.size(); ++i) m[a.lookupNames[i]] = test::text(a.readEntry(i));
    return m;
}

Bytes bytesOf(const std::string& s) { return Bytes(s.begin(), s.end()); }

// The fixture has five entries laid out in directory order after the 684-byte directory: sizes 4,
// 10, 6, 11 and 2, with the car object at 1 and its texture at 3.
class WadWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = dir.file("cars.wad");
        test::writeBytes(path, test::wadBytes({{"cars\\one.tex", "1111"},
                                               {"cars\\car_bar_car1_lod_0.gp4", "bar-object"},
                                               {"cars\\two.tex", "222222"},
                                               {"cars\\bar_body.tex", "bar-texture"},
                                               {"cars\\three.tex", "33"}}));
    }
    test::TempDir dir;
    std::string path;
};

TEST_F(WadWriterTest, TwoInsertionsPutTheNewestDataFirst) {
    WadArchive before = readWadDirectory(path);
    // D is where the original data begins: 4 + 5 × 136 = 684.
    const std::int32_t D = 4 + 136 * 5;
    WadContents c = readWadContents(before);
    appendWadEntry(c, "cars\\cp_a.tex", bytesOf("aaa"));      // size a = 3
    appendWadEntry(c, "cars\\cp_b.tex", bytesOf("bbbbbbb"));  // size b = 7
    WadArchive after = rewriteArchive(path, c);

    // The directory that rewriteArchive returns must equal a fresh read of the written file.
    EXPECT_EQ(after, readWadDirectory(path)); // the returned directory is the file's
    ASSERT_EQ(after.size(), 7u);
    EXPECT_EQ(after.lookupNames[5], "cp_a.tex");
    EXPECT_EQ(after.lookupNames[6], "cp_b.tex");
    EXPECT_EQ(after.entries[6], (WadEntry{D + 272, 7}));
    // Worked: two more records push the data start to 684 + 272 = 956. The newest entry, b (7
    // bytes), goes at 956, then a (3 bytes) at 963, and the old data follows from 966.
    EXPECT_EQ(after.entries[5], (WadEntry{D + 272 + 7, 3}));
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(after.rawNames[i], before.rawNames[i]);
        // Every old entry moves by the two new records plus both new entries: 272 + 3 + 7 = 282.
        EXPECT_EQ(after.entries[i].offset, before.entries[i].offset + 3 + 7 + 272);
    }
    auto m = contentsOf(path);
    EXPECT_EQ(m["cp_b.tex"], "bbbbbbb");
    EXPECT_EQ(m["cp_a.tex"], "aaa");
    EXPECT_EQ(m["one.tex"], "1111");
    EXPECT_EQ(m["car_bar_car1_lod_0.gp4"], "bar-object");
    EXPECT_EQ(m["two.tex"], "222222");
    EXPECT_EQ(m["bar_body.tex"], "bar-texture");
    EXPECT_EQ(m["three.tex"], "33");
}

TEST_F(WadWriterTest, RemovingEntriesInTheMiddleKeepsEveryOtherEntryWhole) {
    WadArchive before = readWadDirectory(path);
    WadContents c = readWadContents(before);
    // Index 1 (10 bytes) and index 3 (11 bytes) go; removeWadEntries returns how many it removed.
    EXPECT_EQ(removeWadEntries(c, [&](std::size_t i) { return i == 1 || i == 3; }), 2u);
    WadArchive after = rewriteArchive(path, c);
    ASSERT_EQ(after.lookupNames, (std::vector<std::string>{"one.tex", "two.tex", "three.tex"}));
    // Down by 2 * 136 for the records, and by each removed entry lying before.
    EXPECT_EQ(after.entries[0].offset, before.entries[0].offset - 272);
    EXPECT_EQ(after.entries[1].offset, before.entries[2].offset - 272 - 10);
    // Worked: three.tex was at 715, and 715 − 272 − 10 − 11 = 422, which is two.tex's 416 plus its
    // 6 bytes.
    EXPECT_EQ(after.entries[2].offset, before.entries[4].offset - 272 - 10 - 11);
    auto m = contentsOf(path);
    EXPECT_EQ(m, (std::map<std::string, std::string>{{"one.tex", "1111"}, {"two.tex", "222222"}, {"three.tex", "33"}}));
    // Three records plus the remaining data of 4 + 6 + 2 bytes gives 424.
    EXPECT_EQ(std::filesystem::file_size(path), 4u + 3 * 136 + 12);
}

TEST_F(WadWriterTest, RemovalAfterInsertionFollowsTheDataNotTheDirectory) {
    // After an insertion the data no longer follows the directory order.
    WadContents c = readWadContents(readWadDirectory(path));
    appendWadEntry(c, "cars\\new.tex", bytesOf("new-data"));
    // The inserted entry's data now lies ahead of one.tex's, although one.tex is still record 0.
    WadArchive mid = rewriteArchive(path, c);
    WadContents c2 = readWadContents(mid);
    removeWadEntries(c2, [](std::size_t i) { return i == 0; }); // one.tex, whose data lies after new.tex
    rewriteArchive(path, c2);
    auto m = contentsOf(path);
    // The six entries after the insertion, less the one removed.
    EXPECT_EQ(m.size(), 5u);
    EXPECT_EQ(m["new.tex"], "new-data");
    EXPECT_EQ(m["three.tex"], "33");
    EXPECT_EQ(m["bar_body.tex"], "bar-texture");
}

TEST_F(WadWriterTest, RemovalOffsetsMatchTheRuleOnShuffledLayouts) {
    // Data in an order unrelated to the directory, entries of size zero, and
    // removals at the start, the end and in between: each remaining entry
    // moves down by 136 per removed record and by the size of every removed
    // entry whose data lay before its own.
    std::mt19937 rng(3);
    for (int round = 0; round < 20; ++round) {
        std::size_t n = 1 + rng() % 60;
        std::vector<std::size_t> sizes(n), dataOrder(n);
        for (std::size_t i = 0; i < n; ++i) {
            // About a quarter of the entries are empty, which lets several entries share one
            // offset.
            sizes[i] = rng() % 4 == 0 ? 0 : 1 + rng() % 50;
            dataOrder[i] = i;
        }
        std::shuffle(dataOrder.begin(), dataOrder.end(), rng);
        WadContents c;
        c.items.resize(n);
        // The data starts right after the directory and is packed in the shuffled order, not in
        // index order.
        std::int32_t at = static_cast<std::int32_t>(kWadHeaderSize + kWadRecordSize * n);
        for (std::size_t k : dataOrder) {
            c.items[k].rawName = wadRawName("cars\\e" + std::to_string(k));
            c.items[k].size = sizes[k];
            // Each buffer is filled with its own index, so data that ends up under the wrong entry
            // shows up in the comparison.
            c.items[k].buffer = std::make_shared<const Bytes>(Bytes(sizes[k], static_cast<std::uint8_t>(k)));
            c.items[k].offset = at;
            at += static_cast<std::int32_t>(sizes[k]);
        }
        std::vector<bool> gone(n);
        for (std::size_t i = 0; i < n; ++i) gone[i] = rng() % 3 == 0;
        std::vector<std::int32_t> want;
        std::size_t removedCount = static_cast<std::size_t>(std::count(gone.begin(), gone.end(), true));
        for (std::size_t i = 0; i < n; ++i) {
            if (gone[i]) continue;
            std::int64_t shift = static_cast<std::int64_t>(kWadRecordSize * removedCount);
            for (std::size_t j = 0; j < n; ++j)
                if (gone[j] && c.items[j].offset < c.items[i].offset) shift += static_cast<std::int64_t>(sizes[j]);
            want.push_back(static_cast<std::int32_t>(c.items[i].offset - shift));
        }
        // removeWadEntries renumbers the offsets of the remaining items in place, in their
        // original relative order.
        EXPECT_EQ(removeWadEntries(c, [&](std::size_t i) { return gone[i]; }), removedCount);
        std::vector<std::int32_t> got;
        for (const WadItem& it : c.items) got.push_back(it.offset);
        EXPECT_EQ(got, want) << "round " << round;
        // The result is a sound archive whose entries hold their own bytes.
        checkWadLayout(c, "shuffled");
        Bytes file = buildWadFile(c, "shuffled");
        // The built bytes are parsed back with their own length as the file size, so every entry
        // must fall within them.
        WadArchive back = parseWadDirectory(file, file.size(), "shuffled");
        for (std::size_t i = 0; i < back.size(); ++i)
            EXPECT_EQ(Bytes(file.begin() + back.entries[i].offset, file.begin() + back.entries[i].offset + back.entries[i].size),
                      *c.items[i].buffer);
    }
}

// The work runs in a forked child so that the peak memory measured is the child's own, unaffected
// by the test process.
TEST_F(WadWriterTest, RemovingFromALargeArchiveNeverHoldsItInMemory) {
    // 48 MB of entries; the removal runs in a child process, whose peak
    // resident memory must stay far below the archive's size.
    {
        Bytes big = test::wadBytes({{"cars\\a.tex", std::string(16 << 20, 'a')},
                                    {"cars\\b.tex", std::string(16 << 20, 'b')},
                                    {"cars\\c.tex", std::string(16 << 20, 'c')}});
        test::writeBytes(path, big);
    }
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        long size = 0, pages = 0;
        if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
            // The second field of statm is the resident page count, taken as the baseline before
            // any archive is read.
            if (std::fscanf(f, "%ld %ld", &size, &pages) != 2) pages = 0;
            std::fclose(f);
        }
        long startKiB = pages * (::sysconf(_SC_PAGESIZE) / 1024);
        long grownKiB = -1;
        try {
            WadContents c = readWadContents(readWadDirectory(path));
            removeWadEntries(c, [](std::size_t i) { return i == 1; });
            rewriteArchive(path, c);
            rusage ru{};
            ::getrusage(RUSAGE_SELF, &ru);
            // ru_maxrss is the peak resident size in KiB on Linux, so this is the peak growth over
            // the baseline.
            grownKiB = ru.ru_maxrss - startKiB;
        } catch (...) {
        }
        // _exit keeps the child from running the test framework's exit handling. grownKiB stays -1
        // if the rewrite threw.
        if (::write(fds[1], &grownKiB, sizeof grownKiB) != static_cast<ssize_t>(sizeof grownKiB)) ::_exit(1);
        ::_exit(0);
    }
    ::close(fds[1]);
    // -2 tells "nothing was received" apart from the child's -1 for a failed removal.
    long grownKiB = -2;
    ASSERT_EQ(::read(fds[0], &grownKiB, sizeof grownKiB), static_cast<ssize_t>(sizeof grownKiB));
    ::close(fds[0]);
    ::waitpid(pid, nullptr, 0);
    ASSERT_GE(grownKiB, 0) << "the removal failed";
    // Each entry is 16 MiB, so holding even one of them whole would exceed the 8 MiB limit.
    EXPECT_LT(grownKiB, 8 * 1024) << "the rewrite held " << grownKiB / 1024 << " MiB";
    auto m = contentsOf(path);
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m["a.tex"], std::string(16 << 20, 'a'));
    EXPECT_EQ(m["c.tex"], std::string(16 << 20, 'c'));
}

TEST_F(WadWriterTest, AFailureHalfwayLeavesTheOldArchiveUntouched) {
    // A big archive, and a file-size limit that stops the write in the middle.
    Bytes big = test::wadBytes({{"cars\\a.tex", std::string(200000, 'a')}, {"cars\\b.tex", std::string(200000, 'b')}});
    test::writeBytes(path, big);
    WadContents c = readWadContents(readWadDirectory(path));
    removeWadEntries(c, [](std::size_t i) { return i == 0; });
    appendWadEntry(c, "cars\\c.tex", Bytes(300000, 'c'));

    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // SIGXFSZ is ignored so that exceeding the limit makes the write fail with an error instead of
    // killing the test.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // The new archive needs about 500000 bytes of data, so the write stops well past its start,
    // after 100000 bytes.
    small.rlim_cur = 100000;
    setrlimit(RLIMIT_FSIZE, &small);
    EXPECT_THROW(rewriteArchive(path, c), FileError);
    // The limit and handler are restored before the file is read back below.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(test::readBytes(path), big);
    std::size_t files = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.str())) ++files;
    // The archive must still be the only file, so the partly written replacement has to be removed
    // on failure.
    EXPECT_EQ(files, 1u) << "the unfinished new archive was left behind";
}

TEST_F(WadWriterTest, UnsoundLayoutsAndChangedFilesAreRefusedBeforeWriting) {
    Bytes original = test::readBytes(path);
    WadArchive a = readWadDirectory(path);
    WadContents c = readWadContents(a);
    // A later read only sees rejection, so the checks run on a copy whose offsets were edited,
    // rebuilt from a each time.
    c.items[1].offset = c.items[0].offset + 1; // overlaps entry 0
    EXPECT_THROW(rewriteArchive(path, c), Error);
    c = readWadContents(a);
    c.items[0].offset = 10; // inside the directory
    EXPECT_THROW(rewriteArchive(path, c), Error);
    // Neither refused rewrite changed a byte of the file.
    EXPECT_EQ(test::readBytes(path), original);

    // The archive changed on disk since its directory was read.
    test::writeBytes(path, test::wadBytes({{"cars\\other.tex", "x"}}));
    // Contents read through the stale directory a are refused once the file on disk no longer
    // matches it.
    EXPECT_THROW(readWadContents(a), Error);
}

TEST_F(WadWriterTest, WriteInPlaceStaysInsideItsEntry) {
    WadArchive a = readWadDirectory(path);
    Bytes original = test::readBytes(path);
    // two.tex is index 2: 6 bytes at offset 698.
    auto two = *a.findEntry("two.tex");
    std::uint64_t at = static_cast<std::uint64_t>(a.entries[two].offset);
    {
        GameWriteTransaction tx(std::filesystem::path(path).parent_path().string());
        writeInPlace(tx, a, two, at + 2, bytesOf("XY"));
        // Writes made through the transaction only reach the file at commit.
        EXPECT_EQ(test::readBytes(path), original); // nothing before the commit
        tx.commit();
    }
    Bytes now = test::readBytes(path);
    Bytes expected = original;
    expected[at + 2] = 'X';
    expected[at + 3] = 'Y';
    EXPECT_EQ(now, expected);
    GameWriteTransaction tx(std::filesystem::path(path).parent_path().string());
    // Writing 2 bytes at at + 5 ends at at + 7, past the entry's 6 bytes.
    EXPECT_THROW(writeInPlace(tx, a, two, at + 5, bytesOf("XY")), Error); // would run into bar_body.tex
    EXPECT_THROW(writeInPlace(tx, a, two, at - 1, bytesOf("X")), Error);
    tx.commit();
    // Both refused writes left the file as the first commit made it.
    EXPECT_EQ(test::readBytes(path), expected);
}

} // namespace
} // namespace vt
