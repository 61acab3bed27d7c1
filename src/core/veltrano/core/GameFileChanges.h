#pragma once
// The game files as Import All read them, and what a writing command does
// when another writer (a second editor, a script, the game itself) changed
// them since: the files are read again and the user's own changes (each
// value from what Import All read to what the editor shows, and the picture
// swaps) are carried onto their new content, so that what the other writer
// wrote and the user did not touch is kept. A value both changed, to
// different values, is a conflict the user settles for all at once.
#include "veltrano/core/FileFingerprint.h"

#include <functional>
#include <string>
#include <vector>

namespace vt {

class Editor;
class GameWriteTransaction;

// Every game file a writing command may write, in a fixed order: the
// executable, the saved-state file, the archive, then the 33 team images
// by entry (see ImageArrangement.h).
std::vector<std::string> gameFilesToWatch(const Editor& ed);

// Records the fingerprints of the game files: at the end of Import All and
// once a writing command committed, under the writer lock. afterOwnWrite:
// a file whose size and time the write left as recorded keeps its recorded
// hash instead of being read again (no other writer can have changed it
// under the lock; a wrong guess only makes the next write read the game
// again).
void recordGameFiles(Editor& ed, bool afterOwnWrite = false);
// Once another archive is chosen and read: its fingerprint is recorded as
// Import All would have recorded it; the other files keep theirs.
void recordArchiveInUse(Editor& ed);
// The game files whose fingerprint differs from the recorded one (quick:
// size and time only). Empty before the first record.
std::vector<std::string> gameFilesChanged(const Editor& ed, bool quick = false);

// Called by each writing command under the writer lock before it writes:
// when a game file changed since Import All, reads the game again and puts
// the user's changes onto it. Values both changed are listed by their human
// names and asked about (keep mine / keep theirs for all); a cancel leaves
// the editor as it was and throws Error naming every conflicting field.
// Returns true when the files were read again.
bool catchUpWithGameFiles(Editor& ed);

// A writing command's writes (see withGameWrite): under the writer lock it
// first catches up with the game files (catchUpWithGameFiles), then runs f,
// and once the writes are committed records the files as they now stand.
// Returns whether the files had to be read again.
bool withMergedGameWrite(Editor& ed, const std::function<void(GameWriteTransaction&)>& f);

// Import All keeping the pending changes: the same merge, outside a write.
// Returns false when the files were as Import All read them.
bool importKeepingChanges(Editor& ed);

} // namespace vt
