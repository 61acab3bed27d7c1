// Extracting a whole archive into a folder: every entry byte for byte under
// the folders its name gives, and names that would leave the folder refused.
#include "veltrano/wad/WadExtract.h"
#include "veltrano/core/Error.h"
#include "veltrano/wad/WadWriter.h"

#include "TempDir.h"
#include "WadFixtures.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace vt {
namespace {

// safeRelativePath gives a forward-slash path inside the destination, or "" to refuse. Both slash
// kinds separate parts, and empty and "." parts are dropped. Any ".." part refuses the name, even
// "cars/../x.tex", which would stay inside, and so do rooted names and drive letters, including
// "c:relative". In "a..b.tex" the ".." is not a whole part, so that name is kept.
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

// Three names try to leave the folder and three are ordinary, including a 300000-byte entry and an
// empty one.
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
    // Refusals do not stop the extraction. Each one adds a problem that quotes the stored name, in
    // directory order.
    ASSERT_EQ(x.problems.size(), 3u);
    EXPECT_NE(x.problems[0].find("cars\\..\\..\\escaped.tex"), std::string::npos) << x.problems[0];
    EXPECT_NE(x.problems[1].find("C:\\drive.tex"), std::string::npos) << x.problems[1];
    EXPECT_NE(x.problems[2].find("\\rooted.tex"), std::string::npos) << x.problems[2];
    EXPECT_EQ(test::text(test::readBytes(out + "/cars/one.tex")), "1111");
    EXPECT_EQ(test::text(test::readBytes(out + "/cars/sub/two.gp4")), std::string(300000, 't'));
    EXPECT_TRUE(std::filesystem::exists(out + "/empty.bin"));
    // An entry of size zero still produces a file, of zero length.
    EXPECT_EQ(std::filesystem::file_size(out + "/empty.bin"), 0u);
    // Nothing beside the archive and the folder, nothing at the root.
    std::size_t beside = 0;
    // Only cars.wad and out may exist in the temporary folder; a name escaping through "..\\..\\"
    // would have landed here.
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.str())) ++beside;
    EXPECT_EQ(beside, 2u);
    EXPECT_FALSE(std::filesystem::exists("/rooted.tex"));

    // A link planted in the folder is not followed.
    std::filesystem::remove(out + "/cars/one.tex");
    // The link points at a path that does not exist yet, so writing through it would create
    // dir/target.
    std::filesystem::create_symlink(dir.file("target"), out + "/cars/one.tex");
    WadExtraction again = extractWadArchive(wad, out);
    EXPECT_FALSE(std::filesystem::exists(dir.file("target")));
    // The second run refuses the three hostile names again and also refuses one.tex rather than
    // writing through the link.
    EXPECT_EQ(again.problems.size(), 4u);
}

// Out/cars is a link to another folder, so both entries under cars are refused. Names holding
// control bytes are refused by their name.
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
    // Only plain.tex is written; the two entries under the linked folder and the two control-byte
    // names are refused.
    EXPECT_EQ(x.written, 1u);
    ASSERT_EQ(x.problems.size(), 4u);
    EXPECT_NE(x.problems[0].find("cars\\one.tex"), std::string::npos) << x.problems[0];
    EXPECT_NE(x.problems[1].find("cars\\sub\\two.tex"), std::string::npos) << x.problems[1];
    for (std::size_t i : {2u, 3u}) {
        EXPECT_NE(x.problems[i].find("control"), std::string::npos) << x.problems[i];
        // The refusal says "control" and must not carry the raw bytes of the name.
        EXPECT_EQ(x.problems[i].find_first_of("\x01\x1b\n"), std::string::npos) << x.problems[i];
    }
    // Nothing was written through the linked folder.
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere.str()));
    std::size_t inside = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(out)) ++inside;
    EXPECT_EQ(inside, 2u); // the link and plain.tex
    EXPECT_EQ(test::text(test::readBytes(out + "/plain.tex")), "ok");
}

// Names are the game's code page in the archive and letters everywhere the
// program shows them: the extracted files, the refusals, the layout check.
TEST(WadExtract, CodePageNamesBecomeTheirLettersInFileNamesAndMessages) {
    test::TempDir dir;
    std::string wad = dir.file("cars.wad");
    // The stored names are in the archive's code page; the expected file names below give the
    // letters the test wants them to become.
    test::writeBytes(wad, test::wadBytes({{"cars\\r\xE4ikk\xF6nen.tex", "ok"},
                                          {"cars\\\x80uro.tex", "euro"},
                                          {"..\\\xE9vasion.tex", "bad"},
                                          {"unassigned\x81.tex", "bad"}}));
    std::string out = dir.file("out");
    WadExtraction x = extractWadArchive(wad, out);
    EXPECT_EQ(x.written, 2u);
    EXPECT_EQ(test::text(test::readBytes(out + "/cars/r\u00e4ikk\u00f6nen.tex")), "ok");
    EXPECT_EQ(test::text(test::readBytes(out + "/cars/\u20acuro.tex")), "euro");
    ASSERT_EQ(x.problems.size(), 2u);
    // The refusal quotes the name in converted letters, not as raw code-page bytes.
    EXPECT_NE(x.problems[0].find("..\\\u00e9vasion.tex"), std::string::npos) << x.problems[0];
    EXPECT_NE(x.problems[1].find("control"), std::string::npos) << x.problems[1];

    // Both hand-built items start at 276, just past a two-record directory, and are 8 bytes each,
    // so they overlap completely.
    WadContents c;
    for (const char* name : {"r\xE4ikk\xF6nen.gp4", "p\xE9rez.gp4"}) {
        WadItem it;
        it.rawName = wadRawName(name);
        it.offset = 4 + 2 * 136;
        it.buffer = std::make_shared<Bytes>(Bytes(8, 0));
        it.size = 8;
        c.items.push_back(it);
    }
    try {
        checkWadLayout(c, "overlapping");
        ADD_FAILURE() << "overlapping entries were accepted";
    } catch (const Error& e) {
        // The layout error quotes both names, converted to letters, in item order.
        EXPECT_NE(std::string(e.what()).find("\"r\u00e4ikk\u00f6nen.gp4\" and \"p\u00e9rez.gp4\" would overlap"), std::string::npos)
            << e.what();
    }
}

TEST(WadExtract, AnArchiveThatCannotBeReadIsAnError) {
    test::TempDir dir;
    // A missing archive and one that is only a count with no records both throw Error.
    EXPECT_THROW(extractWadArchive(dir.file("missing.wad"), dir.file("out")), Error);
    test::writeBytes(dir.file("short.wad"), Bytes{5, 0, 0, 0});
    EXPECT_THROW(extractWadArchive(dir.file("short.wad"), dir.file("out")), Error);
}

} // namespace
} // namespace vt
