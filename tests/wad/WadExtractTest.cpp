// Extracting a whole archive into a folder: every entry byte for byte under
// the folders its name gives, and names that would leave the folder refused.
#include "veltrano/wad/WadExtract.h"

#include "TempDir.h"
#include "WadFixtures.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace vt {
namespace {

TEST(WadExtract, NamesMapToPathsInsideTheFolderOrAreRefused) {
    const std::pair<const char*, const char*> cases[] = {
        {"cars\\body.tex", "cars/body.tex"},
        {"cars/sub\\x.gp4", "cars/sub/x.gp4"},
        {"top.bin", "top.bin"},
        {"cars\\\\double.tex", "cars/double.tex"},
        {"cars\\.\\dot.tex", "cars/dot.tex"},
        {"a..b.tex", "a..b.tex"},
        // leaving the folder
        {"..\\evil.tex", ""},
        {"cars\\..\\..\\evil.tex", ""},
        {"cars/../x.tex", ""},
        {"\\root.tex", ""},
        {"/etc/passwd", ""},
        {"C:\\windows.tex", ""},
        {"c:relative.tex", ""},
        {"cars\\..", ""},
        {"", ""},
        {"\\\\", ""},
    };
    for (auto [stored, want] : cases) EXPECT_EQ(safeRelativePath(stored), want) << stored;
}

TEST(WadExtract, EveryEntryComesOutByteForByteAndHostileNamesStayInside) {
    test::TempDir dir;
    std::string wad = dir.file("cars.wad");
    test::writeBytes(wad, test::wadBytes({{"cars\\one.tex", "1111"},
                                          {"cars\\..\\..\\escaped.tex", "bad"},
                                          {"cars/sub\\two.gp4", std::string(300000, 't')},
                                          {"C:\\drive.tex", "bad"},
                                          {"empty.bin", ""},
                                          {"\\rooted.tex", "bad"}}));
    std::string out = dir.file("out");
    WadExtraction x = extractWadArchive(wad, out);
    EXPECT_EQ(x.written, 3u);
    ASSERT_EQ(x.problems.size(), 3u);
    EXPECT_NE(x.problems[0].find("cars\\..\\..\\escaped.tex"), std::string::npos) << x.problems[0];
    EXPECT_NE(x.problems[1].find("C:\\drive.tex"), std::string::npos) << x.problems[1];
    EXPECT_NE(x.problems[2].find("\\rooted.tex"), std::string::npos) << x.problems[2];
    EXPECT_EQ(test::text(test::readBytes(out + "/cars/one.tex")), "1111");
    EXPECT_EQ(test::text(test::readBytes(out + "/cars/sub/two.gp4")), std::string(300000, 't'));
    EXPECT_TRUE(std::filesystem::exists(out + "/empty.bin"));
    EXPECT_EQ(std::filesystem::file_size(out + "/empty.bin"), 0u);
    // Nothing beside the archive and the folder, nothing at the root.
    std::size_t beside = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.str())) ++beside;
    EXPECT_EQ(beside, 2u);
    EXPECT_FALSE(std::filesystem::exists("/rooted.tex"));

    // A link planted in the folder is not followed.
    std::filesystem::remove(out + "/cars/one.tex");
    std::filesystem::create_symlink(dir.file("target"), out + "/cars/one.tex");
    WadExtraction again = extractWadArchive(wad, out);
    EXPECT_FALSE(std::filesystem::exists(dir.file("target")));
    EXPECT_EQ(again.problems.size(), 4u);
}

TEST(WadExtract, ALinkedFolderInsideIsNotFollowedAndControlBytesAreRefusedByName) {
    test::TempDir dir, elsewhere;
    std::string wad = dir.file("cars.wad");
    test::writeBytes(wad, test::wadBytes({{"cars\\one.tex", "1111"},
                                          {"cars\\sub\\two.tex", "2222"},
                                          {"top\x01\x1b[2J.tex", "bad"},
                                          {"top\n.tex", "bad"},
                                          {"plain.tex", "ok"}}));
    std::string out = dir.file("out");
    std::filesystem::create_directories(out);
    // A folder inside the destination that is a link to elsewhere.
    std::filesystem::create_symlink(elsewhere.str(), out + "/cars");
    WadExtraction x = extractWadArchive(wad, out);
    EXPECT_EQ(x.written, 1u);
    ASSERT_EQ(x.problems.size(), 4u);
    EXPECT_NE(x.problems[0].find("cars\\one.tex"), std::string::npos) << x.problems[0];
    EXPECT_NE(x.problems[1].find("cars\\sub\\two.tex"), std::string::npos) << x.problems[1];
    for (std::size_t i : {2u, 3u}) {
        EXPECT_NE(x.problems[i].find("control"), std::string::npos) << x.problems[i];
        EXPECT_EQ(x.problems[i].find_first_of("\x01\x1b\n"), std::string::npos) << x.problems[i];
    }
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere.str()));
    std::size_t inside = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(out)) ++inside;
    EXPECT_EQ(inside, 2u); // the link and plain.tex
    EXPECT_EQ(test::text(test::readBytes(out + "/plain.tex")), "ok");
}

TEST(WadExtract, AnArchiveThatCannotBeReadIsAnError) {
    test::TempDir dir;
    EXPECT_THROW(extractWadArchive(dir.file("missing.wad"), dir.file("out")), Error);
    test::writeBytes(dir.file("short.wad"), Bytes{5, 0, 0, 0});
    EXPECT_THROW(extractWadArchive(dir.file("short.wad"), dir.file("out")), Error);
}

} // namespace
} // namespace vt
