#pragma once
// The game-file writes of a command: every writing command runs its writes
// inside one GameWriteTransaction under the game folder's writer lock.
// Nested calls (the steps of Apply All) join the command's transaction, so
// Apply All commits once, as a whole.
#include "veltrano/core/GameWriteTransaction.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vt {

class Editor;

// Runs f with the command's transaction, and commits it when f is the
// outermost write of the command. Before the first write, a change an
// earlier run left unfinished is completed (or its leftovers removed).
void withGameWrite(Editor& ed, const std::function<void(GameWriteTransaction&)>& f);
// Whether a command's transaction is open (its writer lock held).
bool gameWriteOpen(Editor& ed);

// The game files the commands of the editor's installation write, by the
// names their journal gives them.
GameFileSet gameFileSet(const Editor& ed);

// The folders where the game files and their temporaries live: the game
// folder, the images folder, the archive's folder.
std::vector<std::string> gameWriteFolders(const Editor& ed);

// The writer locks of a command: the game folder's, and that of the
// archive's folder when the archive lives elsewhere (an archive shared
// between installations is written by one of them at a time). Taken in one
// order, so two commands never wait for each other.
class GameFolderLock;
std::vector<std::unique_ptr<GameFolderLock>> lockGameFolders(const Editor& ed);

// At start and before Import All reads anything: completes or removes what
// a stopped run left, under the writer lock. A journal that is not used is
// set aside with one warning naming it; the start goes on.
void recoverInterruptedWrites(Editor& ed);

} // namespace vt
