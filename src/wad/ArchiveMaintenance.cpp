#include "veltrano/wad/CarshapeSlots.h"

#include "veltrano/core/CodePage.h"
#include "veltrano/core/Editor.h"
#include "veltrano/core/FieldCodec.h"
#include "veltrano/core/FileIO.h"
#include "veltrano/core/GameFileChanges.h"
#include "veltrano/core/GameWrite.h"

#include <memory>
#include "veltrano/core/Paths.h"
#include "veltrano/core/Selection.h"
#include "veltrano/core/StoreKeys.h"
#include "veltrano/wad/WadState.h"
#include "veltrano/wad/WadWriter.h"

namespace vt {

namespace {
const char* const kNotAnArchive = "Sorry but you didn't selected a cars wad.\r\nCurrent cars wad will be used.";

// After a rewrite the state describes the new file.
void adopt(Editor& ed, WadArchive fresh) {
    WadState& w = wadState(ed);
    if (auto ct = fresh.collisionMeshEntry(); ct && w.collisionMeshOffset) w.collisionMeshOffset = fresh.entries[*ct].offset;
    w.archive = std::move(fresh);
}

// Does the carshape name stand in the lookup name as a whole part: at its
// start or after "_", and followed by "_"?
bool belongsTo(const std::string& lookupName, const std::string& lowerName) {
    std::string part = lowerName + "_";
    for (std::size_t at = lookupName.find(part); at != std::string::npos; at = lookupName.find(part, at + 1))
        if (at == 0 || lookupName[at - 1] == '_') return true;
    return false;
}
} // namespace

void changeCarswad(Editor& ed) {
    // (With a game used for this run only, the settings keep this path for
    // the run alone.)
    auto setting = ed.settings.readString("", "CarsWadPath");
    FileDialogRequest req;
    req.title = "Choose Cars wad";
    req.filters = {{"wad files", "*.wad"}};
    if (setting && !setting->empty()) {
        req.initialFolder = folderOf(*setting);
        req.fileName = fileNamePart(*setting);
    } else {
        req.initialFolder = ed.install.GameFolder;
        req.fileName = "cars.wad";
    }
    FileDialogResult r = ed.dialogs.openFile(req);
    if (!r.accepted || r.path.empty()) return;
    std::string path = resolveCaseInsensitive(r.path);

    if (fileSize(path) < kWadHeaderSize + 1 || readAt(path, kWadHeaderSize, 1)[0] != kWadSignatureByte) {
        ed.warn(kNotAnArchive);
        return;
    }
    // A damaged archive is refused before it replaces the one in use.
    try {
        readWadDirectory(path);
    } catch (const FormatError& e) {
        ed.warn(std::string(e.what()) + "\r\nCurrent cars wad will be used.");
        return;
    }
    ed.settings.writeString("", "CarsWadPath", path);
    // Another program's writes to this archive from now on are merged at
    // the next write, as those to the archive Import All read.
    recordArchiveInUse(ed);

    if (auto& names = ed.importSteps[static_cast<int>(ImportStep::ReadCarshapeNames)]) names();
    importTyrePositions(ed);
    readDirectory(ed);
    checkMissingTextures(ed);
    if (!ed.tables.CarshapeNames[0].empty()) applyCarshapeNames(ed);
    ed.preview.bodyDirty = true;
    ed.preview.wheelsDirty = true;
    // The helmet comes from the new archive too, when a preview is there to show it.
    if (ed.hasCommand("LoadHelmet")) ed.call("LoadHelmet");
    carRefresh(ed, ed.state.SelectedTeam);
}

void update1Wad(Editor& ed) {
    std::string n = ed.store.selectedItem("LMDDelTeam");
    if (n.empty()) return;
    if (!ed.dialogs.question("Warning : All " + n + " files will be deleted immediately from current cars wad." + "\n\n" +
                             "Are you sure you want to delete this carshape ?"))
        return;
    // Entry names hold the code page's bytes; a name it cannot hold has no files.
    std::optional<std::string> bytes = utf8ToCodePage(n);
    if (!bytes) return;
    std::string path = ed.carsWadPath();
    // Deleted from the archive as it stands; what other writers changed in
    // the game files since Import All is read in first.
    withMergedGameWrite(ed, [&](GameWriteTransaction& tx) {
        WadArchive a = readWadDirectory(path);
        WadContents c = readWadContents(a, &tx);
        std::string lower = toLower(*bytes);
        std::size_t removed = removeWadEntries(c, [&](std::size_t i) { return belongsTo(a.lookupNames[i], lower); });
        if (removed == 0) return;
        auto fresh = std::make_shared<WadArchive>(rewriteArchive(tx, path, c));
        tx.onCommitted([&ed, fresh] { adopt(ed, std::move(*fresh)); });
    });
    readDirectory(ed);
    checkMissingTextures(ed);
    applyCarshapeNames(ed);
    ed.store.setIndex("LMDDelTeam", 0, false);
    carRefresh(ed, ed.state.SelectedTeam);
    ed.message("All team files have been deleted");
}

void addMissingCpTextures(Editor& ed) {
    std::string path = ed.carsWadPath();
    // Without an archive there is nothing to complete; the tyre export has
    // already said that the archive is missing.
    if (!fileFound(path)) return;
    WadArchive a;
    try {
        a = readWadDirectory(path);
    } catch (const FormatError& e) {
        // A damaged archive is never rewritten; Apply All goes on.
        ed.warn(std::string(e.what()) + "\r\nMissing team textures haven't been added.");
        return;
    }
    auto cpName = [](const std::string& n) { return "cp_" + n + ".tex"; };
    bool allThere = true;
    for (const std::string& n : ed.tables.CarshapeNames)
        allThere = allThere && (n.empty() || a.findEntry(cpName(n)).has_value());
    if (allThere) {
        adopt(ed, std::move(a));
        return;
    }
    // Which teams get a copy of which default texture: planned on the
    // directory alone, so that the entries are read only when needed.
    std::vector<std::string> names = a.lookupNames; // grows with the entries added
    auto find = [&](const std::string& name) -> std::optional<std::size_t> {
        std::string l = toLower(name);
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == l) return i;
        return std::nullopt;
    };
    std::vector<std::pair<std::string, std::size_t>> additions; // new stored name, source entry
    for (int t = 0; t < kTeams; ++t) {
        const std::string& shown = ed.tables.CarshapeNames[static_cast<std::size_t>(t)];
        if (shown.empty()) continue;
        std::string n = carshapeFileText(shown, t, false); // the entry's name in the code page
        if (find(cpName(n))) continue;
        auto source = find(cpName(toLower(kTeamOrderNames[static_cast<std::size_t>(t)])));
        if (!source) continue;
        additions.emplace_back("cars\\" + cpName(n), *source);
        names.push_back(toLower(cpName(n)));
    }
    if (additions.empty()) {
        adopt(ed, std::move(a));
        return;
    }
    withGameWrite(ed, [&](GameWriteTransaction& tx) {
        WadContents c = readWadContents(a, &tx);
        for (const auto& [stored, source] : additions) {
            appendWadEntry(c, stored, c.items[source].bytes());
        }
        auto fresh = std::make_shared<WadArchive>(rewriteArchive(tx, path, c));
        tx.onCommitted([&ed, fresh] { adopt(ed, std::move(*fresh)); });
    });
}

} // namespace vt
