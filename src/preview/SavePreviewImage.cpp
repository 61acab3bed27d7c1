/*
 * Asks the user for a PNG path and grabs a frame only once the dialog is accepted. The dialog
 * opens in the folder of this run's last saved picture, or else in the current directory.
 */
#include "veltrano/preview/SavePreviewImage.h"

#include "veltrano/core/Editor.h"
#include "veltrano/preview/PngImage.h"

#include <filesystem>

namespace vt {

namespace {

// The folder the last picture of this run went to.
struct PreviewImageFolder {
    // Empty until a save succeeds; kept per editor through ed.ext.
    std::string folder;
};

} // namespace

void savePreviewImage(Editor& ed, const std::function<RgbImage()>& grab) {
    FileDialogRequest r;
    r.title = "Save Preview Image";
    r.filters = {{"PNG image (*.png)", "*.png"}};
    r.defaultExtension = "png";
    r.fileName = "preview.png";
    auto& last = ed.ext<PreviewImageFolder>();
    std::error_code ec;
    // If current_path fails, ec is set and the folder is empty.
    r.initialFolder = !last.folder.empty() ? last.folder : std::filesystem::current_path(ec).string();
    const FileDialogResult chosen = ed.dialogs.saveFile(r);
    if (!chosen.accepted || chosen.path.empty()) return;
    savePng(chosen.path, grab());
    // Set only after savePng returns, so a failed save keeps the previous folder.
    last.folder = std::filesystem::path(chosen.path).parent_path().string();
    ed.setStatus("Preview image saved to " + chosen.path);
}

} // namespace vt
