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

#include <algorithm>

namespace vt::gamefiles {

namespace {
// Shows one image, or clears it and says in its frame why: a file of
// another size, a missing or an unreadable file. Pictures are only shown,
// never written, so none of this stops the editor.
void showImage(Editor& ed, const FolderFiles::File& file, const char* picture, const char* frame, int w, int h) {
    std::shared_ptr<const RgbImage> img;
    std::string why;
    if (!file.notAFile.empty()) {
        why = "Unreadable " + fileNamePart(file.path);
    } else if (!file.regular) {
        why = "Missing " + fileNamePart(file.path);
    } else {
        try {
            img = loadGpiPicture(file.path, w, h);
            if (!img) why = "Unknown Img size";
        } catch (const Error&) {
            why = "Unreadable " + fileNamePart(file.path);
        }
    }
    ed.store.setPicture(picture, img);
    ed.store.setCaption(frame, why, false);
}

// The entries of the image list one queued swap exchanges.
std::vector<int> swappedEntries(std::pair<int, int> e) {
    std::vector<std::string> names;
    for (int i = 0; i < 33; ++i) names.push_back(std::to_string(i));
    try {
        exchangeImageNames(names, e);
    } catch (const std::exception&) {
        return {};
    }
    std::vector<int> moved;
    for (int i = 0; i < 33; ++i)
        if (names[i] != std::to_string(i)) moved.push_back(i);
    return moved;
}

std::string listOf(const std::vector<std::string>& files) {
    std::string s;
    for (const auto& f : files) s += "\n" + f;
    return s;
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
    const FolderFiles files(ed.displayImagesFolder());
    auto file = [&](int entry) { return files.find(names[entry] + ".gpi"); };
    showImage(ed, file(2 * t), "ImageD1", "Panel126", 256, 256);
    showImage(ed, file(2 * t + 1), "ImageD2", "Panel127", 256, 256);
    showImage(ed, file(22 + t), "ImageC", "Panel128", 200, 49);
}

void importTeamImages(Editor& ed) {
    ImportGPIs(ed);
    if (!fileExists(ed.savedStatePath()) || ed.state.ImageNames.size() < 33) return;
    // One message names every picture that cannot be shown; the rest of
    // the game imports as usual.
    std::string folder = ed.displayImagesFolder();
    if (!folderExists(folder)) {
        ed.message("The images folder \"" + folder + "\" is missing: the team pictures stay blank.", {},
                   MessageIcon::Warning);
        return;
    }
    std::vector<std::string> missing, refused;
    const FolderFiles files(folder);
    for (const auto& n : ed.state.ImageNames) {
        FolderFiles::File f = files.find(n + ".gpi");
        if (!f.notAFile.empty()) refused.push_back(f.notAFile);
        else if (!f.regular) missing.push_back(f.path);
    }
    std::string text;
    if (!missing.empty()) text = "These team pictures are missing and stay blank:" + listOf(missing);
    if (!refused.empty()) text += (text.empty() ? "" : "\n") + std::string("These team pictures are not files and stay blank:") + listOf(refused);
    if (!text.empty()) ed.message(text, {}, MessageIcon::Warning);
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
    // Swaps that involve a missing file are dropped with one message; the
    // others are carried out.
    std::string folder = ed.gameImagesFolder();
    std::vector<std::string> missing;
    std::vector<ImageSwap> kept;
    for (auto e : swaps) {
        bool complete = true;
        for (int entry : swappedEntries(e)) {
            std::string f = resolveCaseInsensitive(joinPath(folder, defaultImageFile(entry)));
            if (fileExists(f)) continue;
            complete = false;
            if (std::find(missing.begin(), missing.end(), f) == missing.end()) missing.push_back(f);
        }
        if (complete) kept.push_back(e);
    }
    if (!missing.empty()) {
        swaps = kept;
        ed.message("Some image swaps were skipped, these files are missing:" + listOf(missing), {},
                   MessageIcon::Warning);
    }
    ed.state.ImageSwapQueue = swaps;
    if (swaps.empty()) {
        if (!missing.empty()) {
            ed.state.ImageNames = defaultImageNames();
            ImportGPIs(ed);
        }
        return;
    }
    // Until the write commits nothing is swapped and the swaps stay queued;
    // once it has, the files hold the window's arrangement and the default
    // numbers name the files as they now are.
    withGameWrite(ed, [&](GameWriteTransaction& tx) {
        SwapGPIs(tx, folder, swaps);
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
    // A folder that does not exist is refused: the setting stays as it was.
    if (!fileExists(resolveCaseInsensitive(r.path))) {
        ed.message("Cannot open file \"" + r.path + "\": No such file or directory.\nCurrent images folder will be used.", {},
                   MessageIcon::Warning);
        return;
    }
    ed.settings.writeString("", "GpiPath", folderPart(r.path));
    carRefresh(ed, ed.state.SelectedTeam);
}

} // namespace vt::gamefiles
