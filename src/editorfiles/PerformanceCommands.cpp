/*
 * Runs the load and save commands for performance files. Saving proposes the name last loaded,
 * copies the fields into the tables, and writes the text or the sectioned layout depending on the
 * chosen filter. Loading picks the reader from the file's extension. Both remember the path in the
 * settings, and a file's bytes are turned from the game's code page into UTF-8 before they are
 * split into lines.
 */
#include "veltrano/editorfiles/PerformanceFile.h"

#include "veltrano/editorfiles/FileDialogs.h"

#include "veltrano/core/CodePage.h"
#include "veltrano/core/Editor.h"
#include "veltrano/core/FileIO.h"
#include "veltrano/core/Paths.h"

namespace vt {

namespace {
// The file's text is in the game's code page; the fields hold Unicode.
std::vector<std::string> linesOf(const std::string& path) {
    Bytes b = readFile(path);
    return splitLines(codePageToUtf8(std::string_view(reinterpret_cast<const char*>(b.data()), b.size())));
}
} // namespace

void savePerformanceFile(Editor& ed) {
    std::string lastLoaded = fileNamePart(rememberedPath(ed, "LoadPerfsPath"));
    // Drops the last four characters (the extension with its dot), so "perf.txt" proposes "perf";
    // a name of four characters or fewer proposes nothing.
    std::string proposed = lastLoaded.size() > 4 ? lastLoaded.substr(0, lastLoaded.size() - 4) : std::string();
    auto req = editorFileRequest(ed, EditorFileDialog::SavePerformance, "SavePerfsPath", proposed);
    auto chosen = chooseEditorFile(ed, EditorFileDialog::SavePerformance, req);
    if (!chosen) return;
    rememberPath(ed, "SavePerfsPath", chosen->path);
    performanceToTables(ed);
    // Filter 2 of the save dialog is the .g4p one; any other filter gives the text layout.
    std::string text = chosen->filterIndex == 2 ? sectionedPerformanceFile(ed.tables)
                                                : textPerformanceFile(ed.tables, michelinFlags(ed.store));
    writeTextFileAtomic(chosen->path, text);
    ed.setStatus("Performance Data saved");
}

void loadPerformanceFile(Editor& ed) {
    std::string last = rememberedPath(ed, "LoadPerfsPath");
    auto req = editorFileRequest(ed, EditorFileDialog::LoadPerformance, "LoadPerfsPath", fileNamePart(last));
    auto chosen = chooseEditorFile(ed, EditorFileDialog::LoadPerformance, req);
    if (!chosen) return;
    loadPerformanceFileAt(ed, chosen->path);
}

void loadPerformanceFileAt(Editor& ed, const std::string& path) {
    // Remembered before reading, so a file that fails to read is still proposed next time.
    rememberPath(ed, "LoadPerfsPath", path);
    std::string kind = fileKind(path);
    bool recognised = false;
    if (kind == "g4p") {
        readSectionedPerformanceFile(ed, path, linesOf(path));
        recognised = true;
    } else if (kind == "txt") {
        // The text reader reports whether it found a [File] section; a .g4p file counts as
        // recognised once it reads without throwing.
        recognised = readTextPerformanceFile(ed, path, linesOf(path));
    }
    if (!recognised) {
        ed.warn("This file is not a performance file (or an unknown one :)");
        return;
    }
    ed.setStatus("Performance Datas loaded");
    // The recalculation runs only when a PerfCalc command has been registered.
    if (ed.hasCommand("PerfCalc")) ed.call("PerfCalc");
}

} // namespace vt
