#pragma once
// The editor-file dialogs: their titles and filters, the filter each one
// showed last, and the remembered paths in the settings (section "Veltrano").
#include "veltrano/core/Platform.h"

#include <optional>
#include <string>

namespace vt {

class Editor;

enum class EditorFileDialog { LoadTeam, SaveTeam, LoadPerformance, SavePerformance };

// What the user chose: the full name and the filter (1-based).
struct ChosenFile {
    std::string path;
    int filterIndex = 1;
};

// A request for the dialog with its title, filters and default extension,
// starting in the folder part of the setting `folderSetting` (default: the
// current folder) and proposing `proposedName`.
FileDialogRequest editorFileRequest(Editor& ed, EditorFileDialog which, const std::string& folderSetting,
                                    const std::string& proposedName);
// Shows the dialog; nullopt when cancelled or the name is empty. Remembers
// the filter the user ended on for the next showing.
std::optional<ChosenFile> chooseEditorFile(Editor& ed, EditorFileDialog which, FileDialogRequest request);

// Remembered paths, "" when absent.
std::string rememberedPath(Editor& ed, const std::string& name);
void rememberPath(Editor& ed, const std::string& name, const std::string& path);
// The kind of a chosen file: its last three characters in lower case.
std::string fileKind(const std::string& path);

} // namespace vt
