#pragma once
// File > "Save Preview Image…": the preview as a PNG file, at the size the
// viewport has.
#include "veltrano/core/ParameterStore.h"

#include <functional>

namespace vt {

class Editor;

// SavePreviewImage1Click: asks for the file (a save dialog offering
// "preview.png" in the folder used last in this run, else the current
// folder), takes the picture from `grab` and writes it as PNG; the status
// line then says where it was saved. A cancelled dialog changes nothing.
// Throws vt::Error (a FileError naming the file and the system's reason when
// writing fails).
void savePreviewImage(Editor& ed, const std::function<RgbImage()>& grab);

} // namespace vt
