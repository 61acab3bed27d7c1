// The archive directory: name rules, lookups, and damaged directories.
#include "veltrano/wad/WadArchive.h"

#include "TempDir.h"
#include "WadFixtures.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace vt {
namespace {

using test::FixtureEntry;

// Each case pairs a stored name with the lookup name wadLookupName derives from it and the
// carshape name wadCarshapeName derives from that lookup name. By these cases the lookup name is
// the text after the last backslash, lower-cased and with NULs removed. A carshape name appears
// only for the car1 lod_0 model names; car2 and the other names give none.
TEST(WadNames, LookupAndCarshapeNames) {
    struct Case {
        std::string stored;
        std::string lookup;
        std::optional<std::string> carshape;
    };
    // Worked example: "cars\\car_my team_car1_lod_0.gp4" drops "cars\\" to give "car_my
    // team_car1_lod_0.gp4". The team part "my team" then becomes "My Team", with each
    // space-separated word raised.
    const Case cases[] = {
        {"cars\\car_ferrari_car1_lod_0.gp4", "car_ferrari_car1_lod_0.gp4", "Ferrari"},
        {"cars\\car_my team_car1_lod_0.gp4", "car_my team_car1_lod_0.gp4", "My Team"},
        // Stored in capitals: lower-cased first, then only word starts raised.
        {"CARS\\CAR_MCLAREN MERCEDES_CAR1_LOD_0.GP4", "car_mclaren mercedes_car1_lod_0.gp4", "Mclaren Mercedes"},
        // NULs between characters join the two sides; nothing after them is lost.
        {std::string("cars\\car_ja\0\0guar_car1_lod_0.gp4", 32), "car_jaguar_car1_lod_0.gp4", "Jaguar"},
        {std::string("cars\\hi_\0body.tex", 17), "hi_body.tex", std::nullopt},
        {"cars\\sub\\dir\\cp_bar.tex", "cp_bar.tex", std::nullopt},
        {"cars\\car_ferrari_car2_lod_0.gp4", "car_ferrari_car2_lod_0.gp4", std::nullopt},
        {"no_backslash.ct", "no_backslash.ct", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lookup);
        std::string raw = c.stored;
        // A directory slot is 128 bytes padded with NULs, so the lookup must drop the trailing
        // padding. The explicit lengths 32 and 17 in the cases keep the interior NULs that a plain
        // literal would cut short.
        raw.resize(128, '\0');
        EXPECT_EQ(wadLookupName(raw), c.lookup);
        EXPECT_EQ(wadCarshapeName(c.lookup), c.carshape);
    }
}

// Two names, "cars\\Body.TEX" and "cars\\other\\body.tex", differ only in letter case and folder,
// so they share the lookup name "body.tex".
TEST(WadArchive, DirectoryLookupsAndDuplicates) {
    test::TempDir dir;
    std::string path = dir.file("cars.wad");
    test::writeBytes(path, test::wadBytes({{"cars\\car_ferrari_car1_lod_0.gp4", "F1"},
                                           {"cars\\Body.TEX", "first"},
                                           {"cars\\other\\body.tex", "second"},
                                           {"cars\\car_bar_car1_lod_0.gp4", "B"},
                                           {"cars\\car_collision_mesh.ct", "CT"}}));
    WadArchive a = readWadDirectory(path);
    EXPECT_EQ(a.path, path);
    ASSERT_EQ(a.size(), 5u);
    // rawNames keep the whole 128-byte slot as stored, including the original capitals and the NUL
    // padding.
    EXPECT_EQ(a.rawNames[1].size(), 128u);
    EXPECT_EQ(a.rawNames[1].substr(0, 13), "cars\\Body.TEX");
    // Only the two car1 lod_0 models give carshape names, in directory order. The textures and the
    // collision mesh add none.
    EXPECT_EQ(a.carshapeNames, (std::vector<std::string>{"Ferrari", "Bar"}));
    // Whatever the letter case asked for, the earlier of two equal names.
    EXPECT_EQ(a.findEntry("BODY.tex"), 1u);
    EXPECT_EQ(test::text(a.readEntry(*a.findEntry("body.tex"))), "first");
    // Lookups match the name after the last backslash, so a name that still has a folder in it
    // finds nothing.
    EXPECT_FALSE(a.findEntry("cars\\body.tex"));
    // Index 4 is the only entry here whose name ends in ".ct".
    EXPECT_EQ(a.collisionMeshEntry(), 4u);
    auto e = a.openEntryAt(3);
    EXPECT_EQ(test::text(e.bytes), "B");
    // The source text names the entry, so it can be quoted when something about that entry is
    // reported.
    EXPECT_NE(e.source.find("car_bar_car1_lod_0.gp4"), std::string::npos);
}

// The archive is only a zero count: four bytes and no records.
TEST(WadArchive, EmptyArchiveAndReadOnlyFile) {
    test::TempDir dir;
    std::string path = dir.file("cars.wad");
    test::writeBytes(path, test::wadBytes({}));
    // The archive grants read permission and nothing else, yet the directory read must still
    // succeed.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    WadArchive a = readWadDirectory(path);
    EXPECT_TRUE(a.empty());
    EXPECT_TRUE(a.carshapeNames.empty());
    EXPECT_FALSE(a.collisionMeshEntry());
    // Reading leaves the permissions as they are.
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all, std::filesystem::perms::owner_read);
}

TEST(WadArchive, CollisionMeshNeedsLowerCaseCtAndTheFirstWins) {
    test::TempDir dir;
    std::string path = dir.file("cars.wad");
    test::writeBytes(path, test::wadBytes({{"cars\\A.CT", "x"}, {"cars\\other.ct", "y"}, {"cars\\car_collision_mesh.ct", "z"}}));
    // "cars\\A.CT" is index 0, but its extension is in capitals, so it does not count. Index 1
    // ("other.ct") is chosen ahead of car_collision_mesh.ct because the first lower-case ".ct"
    // wins, whatever its name.
    EXPECT_EQ(readWadDirectory(path).collisionMeshEntry(), 1u);
}

// One tiny broken archive per way a directory can be damaged.
TEST(WadArchive, DamagedDirectoriesAreRefusedNamingTheArchive) {
    // The count is at 0 and the records are at 4 and 140. The data sits at 276 (a) and 280 (b), so
    // the file is 284 bytes.
    Bytes good = test::wadBytes({{"cars\\a.tex", "aaaa"}, {"cars\\b.tex", "bbbb"}});
    // A record is 136 bytes: 128 name bytes, then the offset at +128 and the size at +132.
    const std::size_t rec0 = 4, rec1 = 4 + 136;
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
    };
    // Traced against the 284-byte file: 0xFFFFFFFF read as a signed count is -1. A million records
    // need far more than 284 bytes. A size of 5 at 280 ends at 285. 0xFFFFFFFE is a size of -2.
    // Offset 8 lies inside the 276-byte directory. Offset 278 falls within a's 276..280. Three
    // bytes cannot even hold the count.
    const Case cases[] = {
        {"negative count", [](Bytes& b) { putU32(b, 0, 0xFFFFFFFF); }},
        {"count larger than the file", [](Bytes& b) { putU32(b, 0, 1000000); }},
        {"entry beyond the end", [&](Bytes& b) { putU32(b, rec1 + 132, 5); }},
        {"negative size", [&](Bytes& b) { putU32(b, rec0 + 132, 0xFFFFFFFE); }},
        {"entry inside the directory", [&](Bytes& b) { putU32(b, rec0 + 128, 8); }},
        {"overlapping entries", [&](Bytes& b) { putU32(b, rec1 + 128, static_cast<std::uint32_t>(4 + 272 + 2)); }},
        {"truncated file", [](Bytes& b) { b.resize(3); }},
    };
    test::TempDir dir;
    std::string path = dir.file("cars.wad");
    // Every case starts from a fresh copy of the good archive, so each file carries exactly one
    // fault. The error must name the archive's path.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes b = good;
        c.damage(b);
        test::writeBytes(path, b);
        try {
            readWadDirectory(path);
            ADD_FAILURE() << "accepted";
        } catch (const FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
    }
    // The undamaged bytes are accepted, so each refusal above came from its own damage.
    test::writeBytes(path, good);
    EXPECT_EQ(readWadDirectory(path).size(), 2u);
}

TEST(WadArchive, MissingFileIsAFileError) {
    test::TempDir dir;
    // A file that cannot be opened raises FileError, not the FormatError used for bad contents.
    EXPECT_THROW(readWadDirectory(dir.file("none.wad")), FileError);
}

TEST(WadArchive, ADirectoryDeclaringMoreEntriesThanAnyArchiveIsRefusedBeforeItIsRead) {
    // Sparse files large enough to hold the declared directory: only the
    // count can refuse them, and it does before any of it is read.
    for (std::uint32_t count : {kMaxWadEntries + 1, 1u << 24, 0x7fffffffu}) {
        SCOPED_TRACE(count);
        test::TempDir dir;
        std::string path = dir.file("cars.wad");
        ByteWriter w;
        w.u32(count);
        test::writeBytes(path, w.data());
        // The 64-bit product avoids 32-bit overflow: 0x7fffffff records need about 292 GB. The
        // file is resized to exactly the size the directory needs, so a size check alone cannot
        // refuse it.
        std::filesystem::resize_file(path, 4 + std::uint64_t{136} * count);
        try {
            readWadDirectory(path);
            ADD_FAILURE() << "not refused";
        } catch (const FormatError& e) {
            std::string m = e.what();
            EXPECT_NE(m.find(path), std::string::npos) << m;
            // The message must also state the limit itself.
            EXPECT_NE(m.find(std::to_string(kMaxWadEntries)), std::string::npos) << m;
        }
    }
}

} // namespace
} // namespace vt
