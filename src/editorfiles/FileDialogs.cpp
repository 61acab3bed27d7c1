/*
 * Builds and runs the editor's file dialogs for team and performance files. editorFileRequest
 * fills a request with the dialog's title and filters, the folder of the path last remembered
 * under a setting name (or the current folder), and the filter that dialog used last.
 * chooseEditorFile shows it as an open or a save dialog and records the filter chosen. For saves,
 * it appends the chosen filter's extension when the name has none of the offered ones. Remembered
 * paths are kept in the editor's settings under one section.
 */
#include "veltrano/editorfiles/FileDialogs.h"

#include "veltrano/core/Editor.h"
#include "veltrano/core/Paths.h"

#include <filesystem>

namespace vt {

namespace {
constexpr const char* kSection = "Veltrano";

// The filter each dialog showed last, as the dialogs keep it between showings.
struct LastFilters {
    // One entry per EditorFileDialog value, indexed by its integer value; filter indices count
    // from 1, so 1 means the first filter.
    int index[4] = {1, 1, 1, 1};
};

// The folder ends in a slash; when the current folder cannot be read, "./" stands in.
std::string currentFolder() {
    std::error_code ec;
    auto p = std::filesystem::current_path(ec);
    if (ec) return "./";
    std::string f = p.string();
    return f.back() == '/' ? f : f + "/";
}
} // namespace

std::string rememberedPath(Editor& ed, const std::string& name) { return ed.settings.readString(kSection, name).value_or(""); }
void rememberPath(Editor& ed, const std::string& name, const std::string& path) { ed.settings.writeString(kSection, name, path); }

// The last three characters in lower case, so "Team.CAM" gives "cam"; a path of three characters
// or fewer is returned whole, lowered.
std::string fileKind(const std::string& path) { return toLower(path.size() <= 3 ? path : path.substr(path.size() - 3)); }

FileDialogRequest editorFileRequest(Editor& ed, EditorFileDialog which, const std::string& folderSetting,
                                    const std::string& proposedName) {
    FileDialogRequest r;
    switch (which) {
    case EditorFileDialog::LoadTeam:
        r.title = "Load CamSet";
        r.filters = {{"All readable files", "*.car;*.cam;*.tyr"},
                     {"Car datas file (*.car)", "*.car"},
                     {"Camset file (*.cam)", "*.cam"},
                     {"Tyreset file (*.tyr)", "*.tyr"},
                     {"All (*.*)", "*.*"}};
        break;
    case EditorFileDialog::SaveTeam:
        r.title = "Save CamSet";
        r.filters = {{"Car data File (*.car)", "*.car"}, {"CamSet File (*.cam)", "*.cam"}};
        r.defaultExtension = "car";
        break;
    case EditorFileDialog::LoadPerformance:
        r.title = "Choose a Performance file";
        r.filters = {{"All Performance files (*.g4p,*.txt)", "*.g4p;*.txt"},
                     {"ZA4Zururi Performance file (*.txt)", "*.txt"},
                     {"ZidiVedezo Performance file (*.g4p)", "*.g4p"},
                     {"All (*.*)", "*.*"}};
        break;
    case EditorFileDialog::SavePerformance:
        r.title = "Save Performance File to...";
        r.filters = {{"DURaru Performance file (*.txt)", "*.txt"}, {"ZidiVedezo Performance file (*.g4p)", "*.g4p"}};
        r.defaultExtension = "txt";
        break;
    }
    std::string folder = folderPart(rememberedPath(ed, folderSetting));
    // With no folder remembered under the setting, the dialog opens in the current folder.
    r.initialFolder = folder.empty() ? currentFolder() : folder;
    r.fileName = proposedName;
    r.filterIndex = ed.ext<LastFilters>().index[static_cast<int>(which)];
    return r;
}

std::optional<ChosenFile> chooseEditorFile(Editor& ed, EditorFileDialog which, FileDialogRequest request) {
    bool save = which == EditorFileDialog::SaveTeam || which == EditorFileDialog::SavePerformance;
    FileDialogResult res = save ? ed.dialogs.saveFile(request) : ed.dialogs.openFile(request);
    // A cancelled dialog changes nothing, not even the remembered filter.
    if (!res.accepted) return std::nullopt;
    int count = static_cast<int>(request.filters.size());
    // An index outside 1..count from the dialog is replaced by the requested one, so the later
    // filters[filter - 1] looks at an offered filter.
    int filter = res.filterIndex >= 1 && res.filterIndex <= count ? res.filterIndex : request.filterIndex;
    ed.ext<LastFilters>().index[static_cast<int>(which)] = filter;
    // The filter is remembered even when the dialog returns an empty path.
    if (res.path.empty()) return std::nullopt;
    std::string path = res.path;
    // A saved file takes the extension of the chosen filter unless its name
    // already ends in one the dialog offers ("CamSet File" gives ".cam").
    if (save) {
        auto endsIn = [&](const std::string& pattern) {
            std::string ext = toLower(pattern.substr(1)); // "*.cam" -> ".cam"
            std::string p = toLower(path);
            // For example, "*.cam" gives ".cam" and "team.CAM" matches it. A name that is only
            // ".cam" does not match, since the path must be longer than the extension, and "*.*"
            // never matches.
            return ext.size() > 1 && ext != ".*" && p.size() > ext.size() && p.compare(p.size() - ext.size(), ext.size(), ext) == 0;
        };
        bool offered = false;
        for (const auto& [desc, pattern] : request.filters)
            if (pattern.size() > 2 && pattern.compare(0, 2, "*.") == 0 && endsIn(pattern)) offered = true;
        const std::string& pattern = request.filters[static_cast<std::size_t>(filter - 1)].second;
        // For example, "team" saved with SaveTeam's second filter becomes "team.cam", while
        // "team.car" saved with that filter stays as it is, because ".car" is offered.
        if (!offered && pattern.size() > 2 && pattern.compare(0, 2, "*.") == 0) path += pattern.substr(1);
    }
    return ChosenFile{path, filter};
}

} // namespace vt
