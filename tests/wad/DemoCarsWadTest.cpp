// The generated demo archive: a sound directory, decodable objects of the
// kinds the editor loads, the wheel points, and the textures left out.
#include "veltrano/wad/CarshapeMesh.h"
#include "veltrano/wad/DemoCarsWad.h"
#include "veltrano/wad/TyreTable.h"
#include "veltrano/wad/WadArchive.h"

#include "TempDir.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

TEST(DemoCarsWad, HoldsTheCarsAndPiecesTheEditorLoads) {
    test::TempDir dir;
    writeDemoCarsWad(dir.str(), false);
    WadArchive a = readWadDirectory(dir.file("cars.wad"));

    // Index 8 is read below, so at least nine names must be present first.
    ASSERT_GE(a.carshapeNames.size(), 9u);
    EXPECT_EQ(a.carshapeNames[0], "Ferrari");
    EXPECT_EQ(a.carshapeNames[8], "Jaguar");
    // The first stored name must begin with 'c'.
    EXPECT_EQ(a.rawNames[0][0], 'c');

    // Holds the version of every object decoded in the loop; afterwards both 4 and 7 must appear
    // among them.
    std::set<int> versions;
    for (std::string name : {"car_ferrari_car1_lod_0.gp4", "car_mclaren_car1_lod_0.gp4", "car_cockpit_00.gp4",
                             "cockpit_dash.gp4", "car_helmet_00.gp4", "car_wheel_rear_lod_0.gp4",
                             "car_wheel_front_lod_0.gp4"}) {
        SCOPED_TRACE(name);
        auto i = a.findEntry(name);
        ASSERT_TRUE(i);
        auto e = a.openEntryAt(*i);
        CarshapeMesh m = decodeCarshape(e.bytes, e.source);
        versions.insert(m.version);
        // Faces are summed over all meshes of the object, and each object must have more than 20.
        std::size_t faces = 0;
        for (auto& p : m.meshes) faces += p.faces.size();
        EXPECT_GT(faces, 20u);
        if (name.starts_with("car_ferrari")) {
            EXPECT_GE(m.meshes.size(), 2u);
            EXPECT_GE(faces, 300u);
            EXPECT_LE(faces, 5000u);
        }
        if (name.starts_with("car_wheel")) {
            // Each flag needs only one group, in any mesh, whose material or texture name matches.
            bool rim = false, brakes = false, tyre = false, tread = false;
            for (auto& p : m.meshes)
                for (auto& g : p.groups) {
                    const std::string& mat = m.materialNames[static_cast<std::size_t>(g.materialIndex)];
                    rim |= mat.ends_with("Rim");
                    brakes |= mat.ends_with("kes");
                    // The size check keeps substr(10, 4) within the name; with fewer than 10
                    // characters, substr would throw.
                    tyre |= mat.size() >= 14 && mat.substr(10, 4) == "Tyre";
                    tread |= m.textureNames[static_cast<std::size_t>(g.textureIndex)].find("michelin_tread_0_right_0") !=
                             std::string::npos;
                }
            EXPECT_TRUE(rim && brakes && tyre && tread);
        }
    }
    EXPECT_TRUE(versions.count(4) && versions.count(7));

    // The wheel-point table read from the collision mesh entry must equal the default table.
    auto ct = a.collisionMeshEntry();
    ASSERT_TRUE(ct);
    EXPECT_EQ(readTyreTable(a.readEntry(*ct), "ct"), defaultTyreTable());
    EXPECT_TRUE(a.findEntry("cp_ferrari.tex"));
    EXPECT_TRUE(a.findEntry("hi_ferrari_body.tex"));
    // One of the textures the demo archive leaves out on purpose.
    EXPECT_FALSE(a.findEntry("arrows_wings.tex"));
}

} // namespace
} // namespace vt
