#pragma once
// Putting the game back as it was: every game file the editor has changed
// keeps an untouched copy beside it (FILE.original, made before its first
// change). Restoring writes each copy's content back over its file, all the
// files as one change of the game (all or nothing, under the writer lock),
// and keeps the copies.
#include <string>
#include <vector>

namespace vt {

class Editor;

struct OriginalCopy {
    std::string file;     // the game file (links followed: the one written)
    std::string original; // its untouched copy
    std::string shown;    // the file's name for messages: relative to the game folder when inside it
    bool same = false;    // the file already holds the copy's content
};

// The game files that have an untouched copy, in a stable order: the
// executable, the saved-state file, the car archive (wherever it lives), then
// the team images of the game's images folder by name. A copy that is a link
// or anything but a regular file, or a game file that is not a regular file,
// is refused with a FileError naming it; so is a copy that differs from its
// file and would not import as the game file (checked as Import All checks
// it: size, build, checksum, archive directory, picture size; sparse or
// oversized copies too).
std::vector<OriginalCopy> findOriginalCopies(Editor& ed);

// Writes back every copy whose file differs from it, as one transaction of
// the game-file write path; the copies stay. Returns the copies found (with
// `same` telling which files needed no writing); empty when there is none.
std::vector<OriginalCopy> restoreOriginals(Editor& ed);

// "Nothing to restore: no original copies in FOLDER".
std::string nothingToRestoreMessage(const Editor& ed);

// The question asked before restoring: the files listed, the unchanged ones
// marked.
std::string restoreQuestion(const std::vector<OriginalCopy>& copies);

// File > "Restore Original Game Files…": lists the files, asks, restores,
// then reads the game again (Import All), which clears the undo history.
void RestoreOriginals1Click(Editor& ed);

} // namespace vt
