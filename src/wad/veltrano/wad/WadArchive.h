#pragma once
// The car archive cars.wad: a count, a packed directory of 136-byte records
// (128-byte name, data offset, data size) and the data area right after it.
//
// WadArchive is the directory in memory. It is filled by readWadDirectory,
// which checks the whole directory against the file before anything uses it:
// a damaged directory (negative or oversized count, an entry outside the data
// area, overlapping entries) is refused with a FormatError naming the archive,
// so that such an archive is never read from, rewritten or written in place.
// File failures are FileErrors naming the archive.
#include "veltrano/core/Bytes.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vt {

inline constexpr std::size_t kWadNameSize = 128;
inline constexpr std::size_t kWadRecordSize = 136;
inline constexpr std::size_t kWadHeaderSize = 4;
// No real archive comes near this many entries (the game's own holds a few
// thousand): a directory declaring more is refused before it is read, so a
// sparse file cannot make the reader take gigabytes.
inline constexpr std::uint32_t kMaxWadEntries = 1u << 16;
// Byte 4 of a genuine archive: the "c" of the first name "cars\...".
inline constexpr std::uint8_t kWadSignatureByte = 99;

// Where an entry's bytes lie in the file.
struct WadEntry {
    std::int32_t offset = 0;
    std::int32_t size = 0;
    bool operator==(const WadEntry&) const = default;
};

// One entry's bytes together with a name for messages ("cars.wad: car_x.gp4").
struct WadEntryData {
    Bytes bytes;
    std::string source;
    ByteReader reader() const { return ByteReader(bytes, source); }
};

class WadArchive {
public:
    std::string path;                       // the file the directory was read from
    std::vector<std::string> rawNames;      // 128-byte name fields as stored, NULs included
    std::vector<std::string> lookupNames;   // NULs removed, after the last "\", A-Z lower-cased; code-page bytes
    std::vector<WadEntry> entries;          // parallel to rawNames and lookupNames
    std::vector<std::string> carshapeNames; // items of the carshape selectors (UTF-8), directory order

    std::size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    void clear();

    // The first entry whose lookup name equals the lower-cased name.
    std::optional<std::size_t> findEntry(const std::string& name) const;
    // Reads the entry's bytes from the archive file (FileError on failure,
    // Error when the index is out of range).
    Bytes readEntry(std::size_t index) const;
    // The entry's bytes, ready to be decoded as a stream.
    WadEntryData openEntryAt(std::size_t index) const;
    // The first entry whose stored name (NULs removed) ends in ".ct", exact case.
    std::optional<std::size_t> collisionMeshEntry() const;

    bool operator==(const WadArchive&) const = default;
};

// Reads the directory in one read after the count. Throws FileError when the
// file cannot be read and FormatError when the directory is damaged.
WadArchive readWadDirectory(const std::string& path);
// The same over bytes already in memory (the start of the file, at least the
// whole directory); fileSize is the size of the whole file.
WadArchive parseWadDirectory(std::span<const std::uint8_t> head, std::uint64_t fileSize, const std::string& path);

// Name rules.
// NULs removed anywhere, cut after the last backslash, lower-cased.
std::string wadLookupName(const std::string& rawName);
// "car_my team_car1_lod_0.gp4" -> "My Team"; nullopt for any other name.
std::optional<std::string> wadCarshapeName(const std::string& lookupName);
// A stored name: the text followed by NUL bytes up to 128 (longer text is
// refused with an Error).
std::string wadRawName(const std::string& storedName);
// The stored text of a raw name field, NULs removed.
std::string wadStoredName(const std::string& rawName);
// The stored text as letters (the game's code page read into UTF-8): how
// listings, messages and extracted files name an entry.
std::string wadShownName(const std::string& rawName);

} // namespace vt
