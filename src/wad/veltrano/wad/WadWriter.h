#pragma once
// Writing the car archive. Rewrites write the whole new archive into a
// temporary file of a write transaction, which puts it in place of the old
// one only once it is complete and the whole command's set is committed, so
// a failure at any point leaves the old archive intact. A layout that would make a damaged archive (entries outside
// the data area or overlapping) is refused with an Error before anything is
// written.
#include "veltrano/core/Bytes.h"
#include "veltrano/wad/WadArchive.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vt {

class GameWriteTransaction;

// One entry of an archive about to be written: its stored name field, the
// data offset it will have, and its bytes.
struct WadItem {
    std::string rawName; // 128 bytes
    std::int32_t offset = 0;
    std::shared_ptr<const Bytes> buffer; // holds the bytes (may be shared by many items)
    std::size_t start = 0;               // the bytes are buffer[start, start + size)
    std::size_t size = 0;
    std::span<const std::uint8_t> data() const { return {buffer->data() + start, size}; }
};

// Every entry of an archive, with its bytes, in directory order.
struct WadContents {
    std::vector<WadItem> items;
};

// Reads every entry's bytes (one read of the whole file). The archive must
// describe the file as it stands (it was just read with readWadDirectory).
// With a transaction, its pending patches of the archive are in the bytes.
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
// Writes the whole archive file into fd (an empty file), straight from the
// entries' bytes; returns the file's size. Names path in messages.
std::uint64_t writeWadFile(int fd, const WadContents& contents, const std::string& path);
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
