#pragma once
// Writing the car archive. Rewrites write the whole new archive into a
// temporary file of a write transaction, which puts it in place of the old
// one only once it is complete and the whole command's set is committed, so
// a failure at any point leaves the old archive intact. A layout that would
// make a damaged archive (entries outside the data area or overlapping) is
// refused with an Error before anything is written.
#include "veltrano/core/Bytes.h"
#include "veltrano/wad/WadArchive.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vt {

class GameWriteTransaction;

// An archive file kept open so that entries can be copied from it without
// loading it: the rewrite reads the kept entries straight from here.
struct WadSource {
    int fd = -1;
    std::string path;
    std::uint64_t size = 0; // the file's size when it was opened
    WadSource() = default;
    WadSource(const WadSource&) = delete;
    WadSource& operator=(const WadSource&) = delete;
    ~WadSource();
};

// Opens a file for reading as a source of entry bytes; FileError naming it
// when it cannot be opened.
std::shared_ptr<const WadSource> openWadSource(const std::string& path);
// Copies n bytes at offset of the source to the output file's current
// position: inside the kernel when it can (copy_file_range, then sendfile),
// else through a buffer of at most 1 MiB. Failures name outPath (writing) or
// the source (reading, or the source ending early).
void copyWadBytes(const WadSource& from, std::uint64_t offset, std::uint64_t n, int outFd, const std::string& outPath);

// One entry of an archive about to be written: its stored name field, the
// data offset it will have, and its bytes, held in memory (buffer) or lying
// in an open archive file (file).
struct WadItem {
    std::string rawName; // 128 bytes
    std::int32_t offset = 0;
    std::shared_ptr<const Bytes> buffer;     // holds the bytes (may be shared by many items), or
    std::shared_ptr<const WadSource> file;   // the file that holds them
    std::size_t start = 0;                   // the bytes are buffer[start, start + size) or file[start, start + size)
    std::size_t size = 0;
    // The bytes in memory; only for items with a buffer.
    std::span<const std::uint8_t> data() const { return {buffer->data() + start, size}; }
    // The bytes, read from the file when they are there.
    Bytes bytes() const;
};

// Every entry of an archive, with its bytes, in directory order.
struct WadContents {
    std::vector<WadItem> items;
};

// Opens the archive and checks that it still is what the directory describes
// (it was just read with readWadDirectory); the entries' bytes stay in the
// file until they are written or asked for. Memory: the directory alone, and
// the entries a transaction's pending patches touch (those are read with the
// patches in them).
WadContents readWadContents(const WadArchive& archive, const GameWriteTransaction* tx = nullptr);

// Insertion: the new entry goes at the end of the directory, its data first
// in the data area; every older entry's data moves by 136 + its size.
void appendWadEntry(WadContents& contents, const std::string& storedName, Bytes data);
// Removal: the entries for which doomed(index) holds leave the directory;
// every remaining entry moves down by 136 per removed record and by the size
// of each removed entry whose data lay before its own. Returns the count removed.
std::size_t removeWadEntries(WadContents& contents, const std::function<bool(std::size_t)>& doomed);

// Checks that the layout is a sound archive (every range in the data area, no
// overlaps); throws Error naming the path otherwise.
void checkWadLayout(const WadContents& contents, const std::string& path);
// The complete archive file as bytes (gaps are zero-filled).
Bytes buildWadFile(const WadContents& contents, const std::string& path);
// The count and the directory records.
Bytes wadDirectoryBytes(const WadContents& contents);
// Writes the whole archive (directory, entries in data order, zeros in any
// gap) at the current position of an open, empty output file; entries lying
// in a file are copied by the kernel from file to file, the others written
// from memory, so memory stays bounded whatever the archive's size. path names
// the archive in messages. Returns the archive's length. The layout must have
// passed checkWadLayout.
std::uint64_t writeArchiveContent(int outFd, const WadContents& contents, const std::string& path);
// The archive at path becomes the contents when tx commits; returns its new
// directory. The path need not exist yet.
WadArchive rewriteArchive(GameWriteTransaction& tx, const std::string& path, const WadContents& contents);
// The same as a transaction of its own, committed at once, keeping no
// untouched copy (for archives the program generates).
WadArchive rewriteArchive(const std::string& path, const WadContents& contents);

// Overwrites bytes of an existing entry at commit, without touching the
// directory; refused (before writing) when the range leaves that entry.
void writeInPlace(GameWriteTransaction& tx, const WadArchive& archive, std::size_t entryIndex, std::uint64_t absoluteOffset,
                  std::span<const std::uint8_t> bytes);

} // namespace vt
