#pragma once
// Pictures of the preview as PNG files.
#include "veltrano/core/Bytes.h"
#include "veltrano/core/ParameterStore.h"

#include <string>

namespace vt {

// The image as a PNG file's bytes (8-bit RGB). Throws vt::Error for an empty
// image.
Bytes encodePng(const RgbImage& image);
// Writes the PNG safely (a failure leaves an old file intact); throws
// FileError naming the file and the system's reason.
void savePng(const std::string& path, const RgbImage& image);

} // namespace vt
