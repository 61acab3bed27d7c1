/*
 * Opens and closes the single game-file write transaction kept on an Editor, and decides which
 * files and folders it covers. withGameWrite locks the game folder and any write folders outside
 * it, completes an interrupted earlier write, runs the caller's changes against a transaction
 * stored in the editor's slot, and commits only after they return. A nested call reuses the
 * transaction that is already open. recoverInterruptedWrites does the same recovery at start
 * without opening a transaction.
 */
#include "veltrano/core/GameWrite.h"

#include "veltrano/core/Defaults2001.h"
#include "veltrano/core/Editor.h"
#include "veltrano/core/Error.h"
#include "veltrano/core/FileIO.h"
#include "veltrano/core/Paths.h"
#include "veltrano/core/WriterLock.h"

#include <algorithm>
#include <memory>

namespace vt {

namespace {
struct GameWriteSlot {
    GameWriteTransaction* open = nullptr;
};

// Trailing slashes are dropped except a lone root "/", so "/games/gp4//" becomes "/games/gp4".
std::string gameFolder(const Editor& ed) {
    std::string f = ed.install.GameFolder;
    while (f.size() > 1 && f.back() == '/') f.pop_back();
    return f;
}
} // namespace

GameFileSet gameFileSet(const Editor& ed) {
    GameFileSet set;
    set.journalFolder = gameFolder(ed);
    // With no game folder, the set has neither files nor a journal folder.
    if (set.journalFolder.empty()) return set;
    set.files.push_back({"GP4.exe", ed.executablePath()});
    set.files.push_back({"f1gstate.sav", ed.savedStatePath()});
    set.files.push_back({"cars.wad", ed.carsWadPath()});
    std::string images = ed.gameImagesFolder();
    for (int n : defaults2001::kImageNumbers) {
        std::string file = std::to_string(n) + ".gpi";
        set.files.push_back({"images/" + file, resolveCaseInsensitive(joinPath(images, file))});
    }
    return set;
}

std::vector<std::string> gameWriteFolders(const Editor& ed) {
    std::vector<std::string> out;
    if (!ed.install.GameFolder.empty()) out.push_back(gameFolder(ed));
    std::string images = ed.gameImagesFolder();
    if (folderExists(images)) out.push_back(images);
    std::string wad = ed.carsWadPath();
    if (!wad.empty()) out.push_back(folderOf(followLinks(wad)));
    return out;
}

std::vector<std::unique_ptr<GameFolderLock>> lockGameFolders(const Editor& ed) {
    std::string game = gameFolder(ed);
    std::vector<std::string> folders{game};
    for (const std::string& f : gameWriteFolders(ed)) {
        std::string g = f;
        while (g.size() > 1 && g.back() == '/') g.pop_back();
        // A folder counts as inside the game folder only at a separator boundary: with game "/g",
        // "/g/images" is inside and skipped, while "/gx" is not.
        bool inside = g == game || (g.size() > game.size() && g.compare(0, game.size() + 1, game + "/") == 0);
        if (!inside && folderExists(g)) folders.push_back(g);
    }
    // The game folder stays first; the others are sorted and duplicates dropped, so every caller
    // takes the locks in one order.
    std::sort(folders.begin() + 1, folders.end());
    folders.erase(std::unique(folders.begin() + 1, folders.end()), folders.end());
    std::vector<std::unique_ptr<GameFolderLock>> locks;
    for (const auto& f : folders) locks.push_back(std::make_unique<GameFolderLock>(f));
    return locks;
}

bool gameWriteOpen(Editor& ed) { return ed.ext<GameWriteSlot>().open != nullptr; }

void withGameWrite(Editor& ed, const std::function<void(GameWriteTransaction&)>& f) {
    auto& slot = ed.ext<GameWriteSlot>();
    // A call made while a transaction is open joins it; only the outermost call commits.
    if (slot.open) {
        f(*slot.open);
        return;
    }
    std::string folder = gameFolder(ed);
    if (folder.empty()) throw Error("No game folder is chosen; nothing was written.");
    auto locks = lockGameFolders(ed);
    GameFileSet files = gameFileSet(ed);
    // Recovery runs under the locks and before the new transaction, so the new write starts from
    // completed files.
    RecoveryReport recovered = recoverGameWrites(files);
    if (!recovered.setAside.empty()) ed.warn(recovered.setAside);
    GameWriteTransaction tx(std::move(files));
    slot.open = &tx;
    // The slot is cleared on every way out, so no later call joins a transaction that no longer
    // exists.
    try {
        f(tx);
    } catch (const FileError& e) {
        // Nothing is written before the commit.
        slot.open = nullptr;
        // The FileError is extended to say that nothing changed.
        throw FileError(std::string(e.what()) + "." + kNothingChanged);
    } catch (...) {
        slot.open = nullptr;
        throw;
    }
    slot.open = nullptr;
    // Commit runs after the slot is cleared and while the locks are still held.
    tx.commit();
}

void recoverInterruptedWrites(Editor& ed) {
    std::string folder = gameFolder(ed);
    if (folder.empty() || !folderExists(folder)) return;
    GameFileSet files = gameFileSet(ed);
    // This cheap check runs unlocked; folders are locked only when something is left to recover.
    if (!hasInterruptedWrites(files)) return;
    auto locks = lockGameFolders(ed);
    RecoveryReport recovered = recoverGameWrites(gameFileSet(ed));
    if (!recovered.setAside.empty()) ed.warn(recovered.setAside);
}

} // namespace vt
