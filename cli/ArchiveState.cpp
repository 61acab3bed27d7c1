/*
 * Reads the car archive subsystem's state through wadState and returns it for the state dump,
 * either as copies of its lists or as JSON text.
 */
#include "ArchiveState.h"

#include "Json.h"

#include "veltrano/core/Editor.h"
#include "veltrano/wad/WadState.h"

namespace vt::cli {

std::vector<std::string> archiveCarshapeNames(Editor& ed) { return wadState(ed).archive.carshapeNames; }

std::vector<std::string> missingTextures(Editor& ed) { return wadState(ed).missingTextures; }

std::string tyreTableJson(Editor& ed) {
    std::string o = "[";
    const auto& pts = wadState(ed).tyres.points;
    // Each point becomes an x, y, z object whose coordinates go through jsonNumber, so a
    // non-finite one is written as null; only later points get a ", " before them.
    for (std::size_t i = 0; i < pts.size(); ++i)
        o += (i ? ", " : "") + std::string("{\"x\": ") + jsonNumber(pts[i].x) + ", \"y\": " + jsonNumber(pts[i].y) +
             ", \"z\": " + jsonNumber(pts[i].z) + "}";
    return o + "]";
}

} // namespace vt::cli
