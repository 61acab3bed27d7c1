// The Images page: showing the selected team's images, swapping the images
// of two teams, replaying the swaps on the files, choosing the folder shown.
#include "Steps.h"

#include "veltrano/core/CameraKeys.h"
#include "veltrano/core/Defaults2001.h"
#include "veltrano/core/Editor.h"
#include "veltrano/core/GameWrite.h"
#include "veltrano/core/FileIO.h"
#include "veltrano/core/ImageArrangement.h"
#include "veltrano/core/Paths.h"
#include "veltrano/core/Selection.h"
#include "veltrano/core/StoreKeys.h"
#include "veltrano/gamefiles/ImageCache.h"
#include "veltrano/gamefiles/TeamImages.h"

namespace vt::gamefiles {

namespace {
// Shows one image, or clears it and marks its frame when the file is of
// another size. A file that cannot be opened raises FileError.
void showImage(Editor& ed, const std::string& file, const char* picture, const char* frame, int w, int h) {
    std::shared_ptr<const RgbImage> img = loadGpiPicture(file, w, h);
    ed.store.setPicture(picture, img);
    ed.store.setCaption(frame, img ? "" : "Unknown Img size", false);
}
} // namespace

void ImportGPIs(Editor& ed) {
    if (!fileFound(ed.savedStatePath())) return;
    const auto& names = ed.state.ImageNames;
    if (names.size() < 33) return;
    int t = ed.state.SelectedTeam;
    auto& s = ed.store;
    s.setText("Memo1", "1st Driver :\n" + mister(s.text(key("LMDDN", 2 * t))), false);
    s.setText("Memo2", "2nd Driver :\n" + mister(s.text(key("LMDDN", 2 * t + 1))), false);
    std::string folder = ed.displayImagesFolder();
    auto file = [&](int entry) { return resolveCaseInsensitive(joinPath(folder, names[entry] + ".gpi")); };
    showImage(ed, file(2 * t), "ImageD1", "Panel126", 256, 256);
    showImage(ed, file(2 * t + 1), "ImageD2", "Panel127", 256, 256);
    showImage(ed, file(22 + t), "ImageC", "Panel128", 200, 49);
}

void swapTeamImages(Editor& ed) {
    int a = ed.store.index("LMDImage1"), b = ed.store.index("LMDImage2");
    if (a < 0 || b < 0 || a > 10 || b > 10) return;
    ed.state.LiveUpdates = 0;
    ed.state.ImageSwapQueue.emplace_back(a, b);
    if (ed.state.ImageNames.size() < 33) ed.state.ImageNames = defaultImageNames();
    exchangeImageNames(ed.state.ImageNames, {a, b});
    ed.state.LiveUpdates = 1;
    carRefresh(ed, ed.state.SelectedTeam);
}

void swapImageFiles(Editor& ed) {
    // The swaps come from what the window shows against what the files hold,
    // not from the operations made since the last Apply All: an undone swap
    // (or one redone after an Apply All) is brought to the files as well.
    std::vector<ImageSwap> swaps = imageSwapsNeeded(ed.state.ImageNames);
    ed.state.ImageSwapQueue = swaps;
    if (swaps.empty()) return;
    // Until the write commits nothing is swapped and the swaps stay queued;
    // once it has, the files hold the window's arrangement and the default
    // numbers name the files as they now are.
    withGameWrite(ed, [&](GameWriteTransaction& tx) {
        SwapGPIs(tx, ed.gameImagesFolder(), swaps);
        tx.onCommitted([&ed, swaps] {
            if (ed.imageFiles.size() != ed.state.ImageNames.size()) ed.imageFiles = defaultImageNames();
            for (auto e : swaps) exchangeImageNames(ed.imageFiles, e);
            ed.state.ImageSwapQueue.clear();
            ed.state.ImageNames = defaultImageNames();
            ImportGPIs(ed);
        });
    });
}

void changeImagesPath(Editor& ed) {
    FileDialogRequest req;
    req.title = "Choose one of the gpi of the new folder";
    req.filters = {{"GP4 Image file (*.gpi)", "*.gpi"}};
    req.initialFolder = ed.displayImagesFolder();
    FileDialogResult r = ed.dialogs.openFile(req);
    if (!r.accepted || r.path.empty()) return;
    ed.settings.writeString("", "GpiPath", folderPart(r.path));
    carRefresh(ed, ed.state.SelectedTeam);
}

} // namespace vt::gamefiles
