#pragma once
// Camera sets (".cam"): every camera record and the chase cameras in the
// game's own form (X, Y, Z doubled, angles times 182), 244 bytes. Shorter
// sets written by older tools are read by their size. The cockpit's Y is
// stored doubled with no offset, both ways, so a set round-trips exactly.
#include <string>

namespace vt {

class Editor;

// Which records a camera set of a given size holds, and whether the chase
// cameras follow them.
struct CameraSetRange {
    int first = 0, last = 11;
    bool chase = true;
    std::size_t bytesNeeded() const { return 20u * static_cast<std::size_t>(last - first + 1) + (chase ? 4u : 0u); }
};
CameraSetRange cameraSetRange(std::size_t fileSize);

// WriteCameraSet: writes the set from the store (replacing the file safely);
// status "All Cameras have been saved". Raises ConversionError for a field
// that is not a number, FileError when the file cannot be written.
void writeCameraSet(Editor& ed, const std::string& path);
// ReadCameraSet: shows the set's records and chase values; status "All
// Camset's Datas have been loaded.". A file shorter than its size row asks
// for raises FileError before anything changes.
void readCameraSet(Editor& ed, const std::string& path);

} // namespace vt
