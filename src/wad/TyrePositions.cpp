#include "veltrano/wad/CarshapeSlots.h"

#include "veltrano/core/PrintableText.h"
#include "veltrano/core/Editor.h"
#include "veltrano/core/FileIO.h"
#include "veltrano/core/GameWrite.h"
#include "veltrano/wad/WadState.h"
#include "veltrano/wad/WadWriter.h"

namespace vt {

namespace {
const char* const kNoArchiveImport =
    "Sorry but the cars wad file can't be found.\r\nDefault tyre positions will be used.\r\n"
    "Tyre positions won't be exported to GP4.\r\nDefault positions will be stored in any .car file saved.";
const char* const kNoArchiveExport = "As cars wad file hadn't been found, tyre positions haven't been exported";
const char* const kNoCollisionMesh = "impossible to find car_collision_mesh.ct in the wad";

// The collision mesh of the archive as it stands now, refused when it is too
// short to hold the four points.
std::optional<std::size_t> collisionMesh(const WadArchive& a) {
    auto i = a.collisionMeshEntry();
    if (i && a.entries[*i].size < static_cast<std::int32_t>(kCollisionMeshMinSize))
        throw FormatError("The collision mesh \"" + printable(wadShownName(a.rawNames[*i])) + "\" in the cars wad \"" + a.path +
                          "\" is too short (" + std::to_string(a.entries[*i].size) + " bytes) to hold the tyre positions");
    return i;
}
} // namespace

void importTyrePositions(Editor& ed) {
    WadState& w = wadState(ed);
    std::string path = ed.carsWadPath();
    if (!fileFound(path)) {
        w.collisionMeshOffset.reset();
        ed.warn(kNoArchiveImport);
        defaultTyrePositions(ed);
        w.tyres = tyreTableFromKeys(ed.store);
        return;
    }
    WadArchive a;
    try {
        a = readWadDirectory(path);
    } catch (const FormatError&) {
        // The directory read reports the damage; nothing can be taken from
        // this archive, and nothing will be written into it.
        w.collisionMeshOffset.reset();
        defaultTyrePositions(ed);
        w.tyres = tyreTableFromKeys(ed.store);
        return;
    }
    std::optional<std::size_t> ct;
    try {
        ct = collisionMesh(a);
    } catch (const FormatError& e) {
        w.collisionMeshOffset.reset();
        ed.warn(e.what());
        return;
    }
    if (!ct) {
        w.collisionMeshOffset.reset();
        ed.warn(kNoCollisionMesh);
        return;
    }
    w.collisionMeshOffset = a.entries[*ct].offset;
    auto e = a.openEntryAt(*ct);
    w.tyres = readTyreTable(e.bytes, e.source);
    tyreTableToKeys(w.tyres, ed.store);
}

void exportTyrePositions(Editor& ed) {
    WadState& w = wadState(ed);
    std::string path = ed.carsWadPath();
    if (!fileFound(path)) {
        ed.warn(kNoArchiveExport);
        return;
    }
    // Nothing to write into when the import found no collision mesh.
    if (!w.collisionMeshOffset) return;
    // The collision mesh is found again in the directory as it stands, so the
    // points land in its current data even after the archive was rewritten.
    WadArchive a;
    std::optional<std::size_t> ct;
    try {
        a = readWadDirectory(path);
        ct = collisionMesh(a);
    } catch (const FormatError& e) {
        ed.warn(std::string(e.what()) + "\r\nTyre positions haven't been exported.");
        return;
    }
    if (!ct) {
        w.collisionMeshOffset.reset();
        return;
    }
    std::int32_t base = a.entries[*ct].offset;
    // The points follow their fields as they are edited; a field holding what
    // its float cannot is refused before anything is written.
    tyreTableFromKeys(ed.store);
    withGameWrite(ed, [&](GameWriteTransaction& tx) {
        for (std::size_t i = 0; i < 4; ++i)
            writeInPlace(tx, a, *ct, static_cast<std::uint64_t>(base) + kTyrePointOffsets[i], tyrePointBytes(w.tyres.points[i]));
    });
    w.collisionMeshOffset = base;
}

void defaultTyrePositions(Editor& ed) {
    tyreTableToKeys(defaultTyreTable(), ed.store);
    // The wheels follow at once, whether or not the field rules are live.
    wadState(ed).tyres = tyreTableFromKeys(ed.store);
    ed.setStatus("Default Tyre Positions");
    ed.requestRedraw();
}

void tyreKeysChanged(Editor& ed) {
    wadState(ed).tyres = tyreTableFromKeys(ed.store);
    ed.requestRedraw();
}

} // namespace vt
