// The car archive's directory, then the reads that follow it when the
// editor opens an archive: every entry's bytes, the collision mesh's wheel
// points and the carshape headers of the car entries.
// fuzz-libs: veltrano_wad veltrano_fuzzsupport
#include "FuzzSupport.h"

#include "veltrano/wad/CarshapeMesh.h"
#include "veltrano/wad/TyreTable.h"
#include "veltrano/wad/WadArchive.h"
#include "veltrano/wad/WadWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> bytes(data, size);
    vt::WadArchive archive;
    try {
        archive = vt::parseWadDirectory(bytes, size, "cars.wad");
    } catch (const vt::Error&) {
        return 0;
    }
    // A directory that passed the checks must describe the file soundly.
    const std::string path = vt::fuzz::scratchFolder("wad_directory") + "/cars.wad";
    vt::fuzz::writeScratch(path, bytes);
    try {
        vt::WadArchive fromFile = vt::readWadDirectory(path);
        if (!(fromFile.entries == archive.entries)) __builtin_trap();
        vt::WadContents contents = vt::readWadContents(fromFile);
        vt::checkWadLayout(contents, path);
        (void)vt::buildWadFile(contents, path);
        for (std::size_t i = 0; i < fromFile.size() && i < 64; ++i) {
            vt::WadEntryData entry = fromFile.openEntryAt(i);
            if (fromFile.lookupNames[i].size() > 4 && fromFile.lookupNames[i].ends_with(".gp4")) {
                try {
                    (void)vt::readCarshapeHeader(entry.bytes, entry.source);
                } catch (const vt::Error&) {
                }
            }
        }
        if (auto ct = fromFile.collisionMeshEntry()) {
            vt::WadEntryData mesh = fromFile.openEntryAt(*ct);
            (void)vt::readTyreTable(mesh.bytes, mesh.source);
        }
        (void)fromFile.findEntry("car_ferrari_car1_lod_0.gp4");
    } catch (const vt::Error&) {
    }
    return 0;
}
