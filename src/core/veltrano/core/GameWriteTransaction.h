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

class GameWriteTransaction {
public:
    // keepOriginals: keep an untouched copy of every game file before its
    // first change (off only for files the program generates itself).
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
    // Keeps untouched copies, prepares, commits. Throws FileError naming the
    // file, the system's reason and what was left unchanged.
    void commit();

private:
    struct Change {
        std::string target; // with links followed
        bool loaded = false;
        Bytes before, after;
        std::string temp; // prepared whole new content
        std::vector<std::pair<std::uint64_t, Bytes>> patches;
    };
    Change& change(const std::string& path);
    void discardTemps();
    void writeJournal();
    void apply();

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

// Completes a committed set whose journal stands in journalFolder, removes
// an uncommitted one, and removes every leftover temporary file in
// journalFolder and the given folders. Call it under the writer lock.
// Returns true when there was anything to do.
bool recoverGameWrites(const std::string& journalFolder, const std::vector<std::string>& folders);
// Whether recoverGameWrites would find anything to do.
bool hasInterruptedWrites(const std::string& journalFolder, const std::vector<std::string>& folders);

} // namespace vt
