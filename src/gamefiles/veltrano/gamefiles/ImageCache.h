#pragma once
// Team pictures decoded once per file content: a picture is decoded again
// only when its file changed (path, size, modification time, inode). Import
// All and every change of the shown team read the same few files, most of
// them unchanged since the last time.
#include "veltrano/core/ParameterStore.h"

#include <memory>
#include <string>

namespace vt {

// The .gpi picture at path when the file holds exactly width x height
// pixels, else null. Throws FileError when the file cannot be opened or read.
std::shared_ptr<const RgbImage> loadGpiPicture(const std::string& path, int width, int height);

// Forgets every decoded picture (tests; memory).
void clearGpiPictures();

} // namespace vt
