// The archive commands on the demo car archive and on damaged copies of it.
#include "CliRunner.h"
#include "JsonReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <sstream>

namespace vt::test {
namespace {

// One line of wad list output: the entry's position in the directory, its byte offset and length
// in the archive, then its name.
struct Listed {
    std::size_t index;
    std::int64_t offset, size;
    std::string name;
};

// Reads each line as three numbers, skips the one separator after them, and takes the rest of the
// line as the name, so names holding spaces stay whole.
std::vector<Listed> parseList(const std::string& out) {
    std::vector<Listed> v;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        std::istringstream l(line);
        Listed e;
        l >> e.index >> e.offset >> e.size;
        l.get();
        std::getline(l, e.name);
        v.push_back(e);
    }
    return v;
}

// Overwrites bytes in place. Opening for both reading and writing keeps the file's existing
// content, so only the given range changes.
void patch(const std::string& path, std::size_t at, const std::string& bytes) {
    std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(static_cast<std::streamoff>(at));
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Encodes v little-endian: le32(0x01020304) gives the bytes 04 03 02 01.
std::string le32(std::uint32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[i] = static_cast<char>(v >> (8 * i));
    return s;
}

// Each test gets its own demo installation and work folder. SetUp lists the archive once, the
// tests compare against that listing, and more than nine entries are required.
class CliWad : public ::testing::Test {
protected:
    void SetUp() override {
        VT_REQUIRE_DEMO(cli, game.str());
        wad = game.file("cars.wad");
        if (!std::filesystem::exists(wad)) GTEST_SKIP() << "the demo car archive is not available";
        CliResult r = cli.run({"wad", "list", wad});
        ASSERT_EQ(r.status, 0) << r.err;
        entries = parseList(r.out);
        ASSERT_GT(entries.size(), 9u);
    }
    // Copies the archive afresh, replacing any earlier copy, so each call starts from an undamaged
    // file.
    std::string damagedCopy() {
        std::string copy = work.file("damaged.wad");
        std::filesystem::copy_file(wad, copy, std::filesystem::copy_options::overwrite_existing);
        return copy;
    }
    Cli cli;
    TempDir game, work;
    std::string wad;
    std::vector<Listed> entries;
};

// Checks that every listed range lies inside the file, then that extract returns exactly those
// bytes for a few entries.
TEST_F(CliWad, ListAndExtractDescribeTheFileAsItIs) {
    std::string file = readText(wad);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].index, i);
        ASSERT_GE(entries[i].offset, 0);
        ASSERT_LE(entries[i].offset + entries[i].size, static_cast<std::int64_t>(file.size())) << entries[i].name;
    }
    // The first, a carshape object and the last entry come out byte for byte.
    std::vector<Listed> picks{entries.front(), entries.back()};
    // Adds the first entry whose name contains .gp4, if there is one.
    for (auto& e : entries)
        if (e.name.find(".gp4") != std::string::npos) {
            picks.push_back(e);
            break;
        }
    for (const auto& e : picks) {
        std::string out = work.file("entry.bin");
        CliResult r = cli.run({"wad", "extract", wad, e.name, out});
        ASSERT_EQ(r.status, 0) << e.name << r.err;
        EXPECT_EQ(readText(out), file.substr(static_cast<std::size_t>(e.offset), static_cast<std::size_t>(e.size))) << e.name;
    }
    // Extracting a name that is not in the directory fails and creates no output file.
    CliResult missing = cli.run({"wad", "extract", wad, "no such entry", work.file("x")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_FALSE(std::filesystem::exists(work.file("x")));
}

TEST_F(CliWad, ExtractingTheWholeArchiveWritesEveryEntryUnderItsFolders) {
    std::string file = readText(wad);
    std::string dir = work.file("all");
    CliResult r = cli.run({"wad", "extract", wad, dir});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(std::to_string(entries.size()) + " entries extracted"), std::string::npos) << r.out;
    for (const auto& e : entries) {
        std::string rel = e.name;
        // Entry names use backslashes as separators; on extraction they become subfolders.
        std::replace(rel.begin(), rel.end(), '\\', '/');
        EXPECT_EQ(readText(dir + "/" + rel), file.substr(static_cast<std::size_t>(e.offset), static_cast<std::size_t>(e.size)))
            << e.name;
    }
    // A name leading out of the folder is refused, named, and the rest still comes out.
    std::string copy = damagedCopy();
    // By the offsets these tests use, the directory starts at byte 4. This overwrites the first
    // entry's name with one that climbs two folders up, ended by a NUL.
    patch(copy, 4, std::string("..\\..\\x.tex") + std::string(1, '\0'));
    CliResult bad = cli.run({"wad", "extract", copy, work.file("some")});
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("..\\..\\x.tex"), std::string::npos) << bad.err;
    EXPECT_FALSE(std::filesystem::exists(work.file("x.tex")));
    // The last entry is still extracted despite the refused one.
    EXPECT_TRUE(std::filesystem::exists(work.file("some") + "/" + [&] {
        std::string rel = entries.back().name;
        std::replace(rel.begin(), rel.end(), '\\', '/');
        return rel;
    }()));
}

TEST_F(CliWad, CheckPassesTheDemoArchive) {
    CliResult r = cli.run({"wad", "check", wad});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.out.find("problem:"), std::string::npos) << r.out;
}

TEST_F(CliWad, CheckReportsADamagedDirectory) {
    // The last entry's size reaches past the end of the file.
    std::string copy = damagedCopy();
    // By these offsets, directory records are 136 bytes long and start at byte 4, with the size at
    // byte 132 of each. With 10 entries this writes at 4 + 136 × 9 + 132 = 1360, the last record's
    // size.
    patch(copy, 4 + 136 * (entries.size() - 1) + 132, le32(0x7ffffff0));
    CliResult r = cli.run({"wad", "check", copy});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("problem: "), std::string::npos) << r.out << r.err;
    EXPECT_NE(r.out.find("damaged.wad"), std::string::npos) << r.out;
}

// Only .gp4 entries larger than 64 bytes are chosen, and every byte of the first two is then set
// to 0xff.
TEST_F(CliWad, CheckReportsEachDamagedCarshapeObject) {
    std::vector<Listed> objects;
    for (auto& e : entries)
        if (e.name.size() > 4 && e.name.substr(e.name.size() - 4) == ".gp4" && e.size > 64) objects.push_back(e);
    ASSERT_GE(objects.size(), 2u);
    std::string copy = damagedCopy();
    // Two objects whose insides are overwritten with counts and offsets far
    // beyond their data.
    for (int k : {0, 1}) patch(copy, static_cast<std::size_t>(objects[k].offset), std::string(static_cast<std::size_t>(objects[k].size), '\xff'));
    CliResult r = cli.run({"wad", "check", copy});
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    for (int k : {0, 1}) {
        // The report is matched on the base name, after the last backslash.
        std::string base = objects[k].name.substr(objects[k].name.find_last_of('\\') + 1);
        EXPECT_NE(r.out.find(base), std::string::npos) << "each damaged object is named: " << base << "\n" << r.out;
    }
}

TEST_F(CliWad, ACodePageCarshapeNameReadsTheSameInTheListAndTheDump) {
    // Ferrari's body renamed in place: "f", the code page's e-acute, "rrari".
    auto body = std::find_if(entries.begin(), entries.end(),
                             [](const Listed& e) { return e.name == "cars\\car_ferrari_car1_lod_0.gp4"; });
    ASSERT_NE(body, entries.end());
    // The name starts at the record's first byte, and "cars\\car_f" is ten characters, so byte 10
    // is the 'e' of ferrari. This patches the fixture's own archive, not a copy, so the dump below
    // reads the renamed entry too.
    patch(wad, 4 + 136 * body->index + 10, "\xE9");
    CliResult list = cli.run({"wad", "list", wad});
    ASSERT_EQ(list.status, 0) << list.err;
    EXPECT_EQ(parseList(list.out)[body->index].name, "cars\\car_f\u00E9rrari_car1_lod_0.gp4");
    CliResult r = cli.run({"--game", game.str(), "dump", "--out", work.file("state.json")});
    ASSERT_EQ(r.status, 0) << r.err;
    Json items = JsonReader::parse(readText(work.file("state.json")))["values"]["lmdSlot0"]["items"];
    bool shown = false;
    // The slot list shows the car as "Férrari", capitalised, so the match is on that form.
    for (const Json& i : items.array) shown = shown || i.string == "F\u00E9rrari";
    EXPECT_TRUE(shown) << readText(work.file("state.json")).substr(0, 2000);
}
} // namespace
} // namespace vt::test
