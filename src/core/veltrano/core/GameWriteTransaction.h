#pragma once
// One writing command's changes to the game files, committed as a whole.
//
// The new content of every file is prepared beside it under a hidden
// temporary name and flushed to the disk; small patches of a big file are
// kept as byte ranges. Commit then records the set in a small journal in the
// game folder (written, flushed, and given its name in one rename: the
// commit point), puts every new file in place by a rename, writes the
// patches, flushes, and removes the journal. A stop before the commit point
// leaves every file old (the temporaries are leftovers); a stop after it is
// completed by recoverGameWrites at the next start. Either way every file
// ends wholly old or wholly new, all from the same side.
#include "veltrano/core/Bytes.h"

#include <cstdint>
#include <functional>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace vt {

// The game files one installation's commands write, each with the name its
// journal gives it ("GP4.exe", "images/33.gpi"): a journal names these files
// only, never a path, so that a copied or moved installation completes its
// own files and a journal found on disk can make the program write nothing
// else. Each path is the file as the program names it; where it is a link,
// the file it leads to is written.
struct GameFileSet {
    std::string journalFolder; // the game folder: the journal stands here
    struct File {
        std::string name; // in the journal
        std::string path;
    };
    std::vector<File> files;
};

class GameWriteTransaction {
public:
    // keepOriginals: keep an untouched copy of every game file before its
    // first change (off only for files the program generates itself). A
    // change of a file outside the set is refused at commit, before anything
    // is written.
    explicit GameWriteTransaction(GameFileSet files, bool keepOriginals = true);
    // For files that stand in journalFolder itself, each named in the
    // journal by its file name.
    explicit GameWriteTransaction(std::string journalFolder, bool keepOriginals = true);
    ~GameWriteTransaction();
    GameWriteTransaction(const GameWriteTransaction&) = delete;
    GameWriteTransaction& operator=(const GameWriteTransaction&) = delete;

    // The file's new content, to be edited in memory: read from the file at
    // first use. A file whose content ends equal to what was read is not
    // written at all.
    Bytes& content(const std::string& path);
    // The file's new content written by produce into an open, empty
    // temporary file beside it (the descriptor; the path names the file in
    // messages). Pending patches of the same file are dropped: the producer
    // must have taken them in (see withPatches).
    void replace(const std::string& path, const std::function<void(int fd, const std::string& path)>& produce);
    // Bytes written in place at commit (for small changes of a big file).
    void patch(const std::string& path, std::uint64_t offset, Bytes bytes);
    // The bytes this transaction will write in place into the file at
    // commit, as (offset, bytes) in the order they were asked for.
    std::vector<std::pair<std::uint64_t, Bytes>> pendingPatches(const std::string& path) const;

    // Runs once the whole set is committed and in place.
    void onCommitted(std::function<void()> f);
    // Keeps untouched copies, prepares, commits. A file with other names
    // (hard links) is never written in place: its new content is written
    // whole, so that the other names keep their bytes. The untouched copy of
    // a file replaced whole is the old file itself, given the name
    // "<file>.original" before the new one takes its place; that of a file
    // written in place is a copy. Throws FileError naming the file, the
    // system's reason and what was left unchanged.
    void commit();

private:
    struct Change {
        std::string target; // with links followed
        std::string name;   // in the journal
        bool loaded = false;
        Bytes before, after;
        std::string temp; // prepared whole new content
        std::vector<std::pair<std::uint64_t, Bytes>> patches;
    };
    Change& change(const std::string& path);
    void discardTemps();
    void writeJournal();
    void apply();
    std::string journalName(const std::string& target) const;

    GameFileSet files_;
    std::string folder_;
    std::deque<Change> changes_; // stable references for content()
    std::vector<std::function<void()>> committed_;
    bool keepOriginals_ = true;
    bool done_ = false;
};

// Said after a write error that left every game file as it was.
inline constexpr const char* kNothingChanged = " Nothing was changed: every game file keeps its old content.";

// The hidden names in the game folder.
inline constexpr const char* kJournalName = ".veltrano-journal";
// A journal is a list of renames and small patches: none written by this
// program comes near this size; a larger file is not read.
inline constexpr std::uint64_t kMaxJournalBytes = 16u << 20;

struct RecoveryReport {
    bool any = false;     // there was anything to do
    std::string setAside; // when a journal was not used: the message saying so
};

// Completes a committed set whose journal stands in the set's journal
// folder, and removes every leftover temporary this program made for the
// set's files (and nothing else). A journal that is damaged, not a regular
// file, too large, or that names anything but the set's files, a temporary
// that is not a plain file of its own, a write beyond a file's end or a file
// with other names, is not used at all: it is renamed to
// ".veltrano-journal.not-used" (numbered when taken) and the report says so.
// Call it under the writer lock. Throws FileError when a step of a trusted
// journal cannot be done (the journal stays for the next start).
RecoveryReport recoverGameWrites(const GameFileSet& files);
// Whether recoverGameWrites would find anything to do.
bool hasInterruptedWrites(const GameFileSet& files);

} // namespace vt
