/*
 * Writes a demo cars.wad into a game directory. It generates each object mesh, encodes it,
 * collects the textures the meshes name, and adds texture entries for them, leaving a few out on
 * purpose. Builder queues entries in order. Its finish lays them out one after another after the
 * header and record table, computing each offset. The large flag adds extra detail levels, second
 * cars and sponsor decals.
 */
#include "veltrano/wad/DemoCarsWad.h"

#include "DemoCarModel.h"
#include "veltrano/core/FileIO.h"
#include "veltrano/core/Paths.h"
#include "veltrano/core/StoreKeys.h"
#include "veltrano/wad/WadWriter.h"

#include <set>

namespace vt {

namespace {

// Textures left out on purpose, so that the missing-texture list has content.
const std::set<std::string> kLeftOut = {"arrows_wings.tex", "hi_minardi_sidepod.tex", "hi_orion_body.tex"};

// A carshape that no team of the demo game uses, without its "cp_" texture.
const char* const kSpareCarshape = "orion";

struct Builder {
    WadContents contents;
    std::vector<std::pair<std::string, Bytes>> pending;

    // Every entry gets the "cars\" prefix in its stored name.
    void add(const std::string& lookupName, Bytes data) { pending.emplace_back("cars\\" + lookupName, std::move(data)); }

    WadContents finish() {
        WadContents c;
        // Data starts after the header and one record per entry. With three entries, the first
        // starts at kWadHeaderSize + 3 × kWadRecordSize, and each later entry starts at the
        // previous offset plus the previous size.
        std::int64_t at = static_cast<std::int64_t>(kWadHeaderSize + kWadRecordSize * pending.size());
        for (auto& [name, data] : pending) {
            WadItem it;
            it.rawName = wadRawName(name);
            it.offset = static_cast<std::int32_t>(at);
            it.size = data.size();
            it.buffer = std::make_shared<const Bytes>(std::move(data));
            at += static_cast<std::int64_t>(it.size);
            c.items.push_back(std::move(it));
        }
        return c;
    }
};

std::string textureEntry(const std::string& textureName) {
    // Replaces the last three characters with "tex", so "seat.tga" becomes "seat.tex".
    return textureName.substr(0, textureName.size() - 3) + "tex";
}

} // namespace

void writeDemoCarsWad(const std::string& gameDir, bool large) {
    Builder b;
    std::vector<std::string> teams;
    // Team names are lowercased, so entry names match the lowercase texture names built from them.
    for (const char* t : kTeamOrderNames) teams.push_back(toLower(t));
    std::set<std::string> textures;
    auto object = [&](const std::string& lookupName, const CarshapeMesh& m) {
        for (const std::string& t : m.textureNames) textures.insert(t);
        b.add(lookupName, encodeCarshape(m));
    };

    // Carshapes in team order, so that the ninth (the default carshape) is a team's own.
    std::vector<std::string> shapes = teams;
    // The spare carshape comes after the teams and so never shifts a team's position.
    shapes.push_back(kSpareCarshape);
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        // Versions alternate 7, 4, 7, ... by position, so the archive holds both encodings.
        int version = i % 2 == 0 ? 7 : 4;
        object("car_" + shapes[i] + "_car1_lod_0.gp4", demo::carBody(shapes[i], version, 3));
    }
    object("car_cockpit_00.gp4", demo::cockpitBody(7));
    object("cockpit_dash.gp4", demo::dashboard(5));
    object("car_helmet_00.gp4", demo::helmet(6));
    object("car_wheel_rear_lod_0.gp4", demo::wheel(false, 7));
    object("car_wheel_front_lod_0.gp4", demo::wheel(true, 4));
    b.add("car_collision_mesh.ct", demo::collisionMesh());

    if (large) {
        // The other detail levels and the second car of every team.
        for (std::size_t i = 0; i < shapes.size(); ++i)
            for (int lod = 1; lod <= 3; ++lod) {
                int version = i % 2 == 0 ? 7 : 4;
                // lod L uses detail 4 - L, and carBody names that detail lod_L, so the car1 entry
                // name and its object name agree.
                object("car_" + shapes[i] + "_car1_lod_" + std::to_string(lod) + ".gp4", demo::carBody(shapes[i], version, 4 - lod));
                object("car_" + shapes[i] + "_car2_lod_" + std::to_string(lod) + ".gp4", demo::carBody(shapes[i], version, 4 - lod));
            }
    }

    // Hi-resolution textures are twice the plain size: 2048 and 4096 bytes, or 48 KiB and 96 KiB
    // when large.
    const std::size_t plainSize = large ? 48 * 1024 : 2048, hiSize = large ? 96 * 1024 : 4096;
    auto texture = [&](const std::string& entry, std::size_t size) {
        // Only exact entry names are skipped. Leaving out a plain texture keeps its hi_ variant,
        // and the reverse.
        if (!kLeftOut.count(entry)) b.add(entry, demo::textureBytes(entry, size));
    };
    // textures is a set, so a texture shared by several objects, such as carbon_fibre.tga, gets
    // one entry pair, added in sorted order.
    for (const std::string& t : textures) {
        texture(textureEntry(t), plainSize);
        texture("hi_" + textureEntry(t), hiSize);
    }
    // One cp_ texture per team, and none for the spare carshape.
    for (const std::string& team : teams) texture("cp_" + team + ".tex", plainSize);
    if (large) {
        // Sponsor decals: the bulk of a full-size archive.
        for (const std::string& team : teams)
            for (int k = 0; k < 60; ++k) {
                // Decal numbers are padded to two digits: k = 7 gives "_decal_07".
                std::string name = team + "_decal_" + (k < 10 ? "0" : "") + std::to_string(k) + ".tex";
                texture(name, plainSize);
                texture("hi_" + name, hiSize);
            }
    }

    WadContents c = b.finish();
    std::string path = joinPath(gameDir, "cars.wad");
    // An existing file is made owner-writable before it is rewritten.
    if (fileExists(path)) makeOwnerWritable(path);
    rewriteArchive(path, c);
}

} // namespace vt
