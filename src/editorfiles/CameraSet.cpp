/*
 * Reads and writes camera set files: twelve records of 16-bit values followed by the two chase
 * camera values. writeCameraSet writes all twelve records and both chase values from the parameter
 * store, while readCameraSet picks the records a file holds from its size through cameraSetRange.
 * It loads them into the editor's tables, then shows them in the store inside one BulkUpdate and
 * asks for a redraw.
 */
#include "veltrano/editorfiles/CameraSet.h"

#include "veltrano/editorfiles/BulkUpdate.h"
#include "veltrano/core/Editor.h"
#include "veltrano/core/FieldCodec.h"
#include "veltrano/core/FileIO.h"
#include "veltrano/core/GameForms.h"

namespace vt {

// Known sizes map to fixed ranges and the rest fall back by size. For example, 210 bytes is below
// 224, so it gives records 1..9 with the chase values since 210 > 203, and 230 bytes gives records
// 0..9 with the chase values.
CameraSetRange cameraSetRange(std::size_t size) {
    switch (size) {
    case 244: return {0, 11, true};
    case 224: return {0, 10, true};
    case 204: return {1, 10, true};
    case 200: return {1, 10, false};
    default: break;
    }
    if (size < 224) return {1, 9, size > 203};
    return {0, 9, true};
}

void writeCameraSet(Editor& ed, const std::string& path) {
    ByteWriter w;
    for (int r = 0; r < 12; ++r)
        for (std::int16_t v : cameraRecordFromStore(ed.store, r)) w.i16(v);
    w.i16(static_cast<std::int16_t>(fileInt(ed.store, "LMDEdit101")));
    w.i16(static_cast<std::int16_t>(fileInt(ed.store, "LMDEdit102")));
    writeFileAtomic(path, w.data());
    ed.setStatus("All Cameras have been saved");
}

void readCameraSet(Editor& ed, const std::string& path) {
    Bytes data = readFile(path);
    CameraSetRange range = cameraSetRange(data.size());
    // The fallback ranges are chosen without checking the size, so a file too short for its range
    // is refused here, before any table changes.
    if (data.size() < range.bytesNeeded())
        throw FileError(path + ": the file is too short for a camera set (" + std::to_string(data.size()) +
                        " bytes, at least " + std::to_string(range.bytesNeeded()) + " needed)");
    ByteReader in(data, path);
    for (int r = range.first; r <= range.last; ++r)
        for (auto& v : ed.tables.CameraRecords[r]) v = in.i16();
    // The chase values follow the last record and are read only when the range says the file holds
    // them.
    if (range.chase) {
        ed.tables.ChaseY = in.i16();
        ed.tables.ChaseZ = in.i16();
    }

    {
        // The bulk scope closes before the status and redraw, so those come after every field has
        // been shown.
        BulkUpdate bulk(ed);
        for (int r = range.first; r <= range.last; ++r) showCameraRecord(ed.store, r, ed.tables.CameraRecords[r]);
        if (range.chase) {
            showFileInt(ed.store, "LMDEdit101", ed.tables.ChaseY);
            showFileInt(ed.store, "LMDEdit102", ed.tables.ChaseZ);
        }
    }
    ed.setStatus("All Camset's Datas have been loaded.");
    ed.requestRedraw();
}

} // namespace vt
