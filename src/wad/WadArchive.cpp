/*
 * Reads the directory of a cars wad and answers questions about its entries. readWadDirectory
 * checks the header against the file's size, reads the whole directory at once and hands it to
 * parseWadDirectory. That function validates every record and builds a WadArchive whose rawNames,
 * lookupNames and entries run in parallel by index, with carshapeNames gathered in entry order.
 * The name helpers turn a fixed-size raw name into stored, shown, lookup and carshape forms, and
 * wadRawName goes back the other way. Entry data is read only later, on request, from the file at
 * path.
 */
#include "veltrano/wad/WadArchive.h"

#include "veltrano/core/CodePage.h"
#include "veltrano/core/PrintableText.h"
#include "veltrano/core/FileIO.h"
#include "veltrano/core/Paths.h"

#include <algorithm>
#include <new>
#include <stdexcept>
#include <fcntl.h>

namespace vt {

namespace {
std::string asciiLower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

[[noreturn]] void damaged(const std::string& path, const std::string& what) {
    throw FormatError("The cars wad \"" + path + "\" is damaged: " + what);
}

void refuseEntryCount(const std::string& path, std::int32_t n) {
    if (static_cast<std::uint32_t>(n) > kMaxWadEntries)
        damaged(path, "its directory declares " + std::to_string(n) + " entries, more than the " +
                          std::to_string(kMaxWadEntries) + " any archive holds");
}
} // namespace

std::string wadStoredName(const std::string& rawName) {
    std::string out;
    out.reserve(rawName.size());
    for (char c : rawName)
        if (c != '\0') out.push_back(c);
    return out;
}

std::string wadShownName(const std::string& rawName) { return codePageToUtf8(wadStoredName(rawName)); }

std::string wadLookupName(const std::string& rawName) {
    std::string s = wadStoredName(rawName);
    auto slash = s.find_last_of('\\');
    if (slash != std::string::npos) s = s.substr(slash + 1);
    return asciiLower(s);
}

std::optional<std::string> wadCarshapeName(const std::string& lookupName) {
    static const std::string tail = "car1_lod_0.gp4";
    if (lookupName.size() < tail.size() || lookupName.compare(lookupName.size() - tail.size(), tail.size(), tail) != 0)
        return std::nullopt;
    // What stands between "car_" and "_car1_lod_0.gp4"; shorter names give
    // an empty carshape name rather than a wrong one.
    std::string name;
    // The first four characters are dropped unchecked, along with a 15-character tail: car_red
    // bull_car1_lod_0.gp4 has 27 characters, giving substr(4, 8), red bull, which the loop below
    // turns into Red Bull.
    if (lookupName.size() > 19) name = lookupName.substr(4, lookupName.size() - 19);
    bool upper = true;
    for (char& c : name) {
        if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        // A letter is raised only at the start or right after a space; every other letter keeps
        // its case.
        upper = c == ' ';
    }
    return codePageToUtf8(name);
}

std::string wadRawName(const std::string& storedName) {
    // Names longer than kWadNameSize are refused; shorter ones are padded with NULs to exactly the
    // width that checkWadLayout demands.
    if (storedName.size() > kWadNameSize)
        throw Error("The name \"" + storedName + "\" is too long for the cars wad (at most 128 characters)");
    std::string raw = storedName;
    raw.resize(kWadNameSize, '\0');
    return raw;
}

void WadArchive::clear() {
    rawNames.clear();
    lookupNames.clear();
    entries.clear();
    carshapeNames.clear();
}

std::optional<std::size_t> WadArchive::findEntry(const std::string& name) const {
    // Entry names are code-page bytes; a name the code page cannot hold names no entry.
    std::optional<std::string> bytes = utf8ToCodePage(name);
    if (!bytes) return std::nullopt;
    // Lookup names keep no folder, so only a bare file name can match; when names repeat, the
    // lowest index wins.
    std::string n = asciiLower(*bytes);
    for (std::size_t i = 0; i < lookupNames.size(); ++i)
        if (lookupNames[i] == n) return i;
    return std::nullopt;
}

Bytes WadArchive::readEntry(std::size_t index) const {
    if (index >= entries.size()) throw Error("No entry " + std::to_string(index) + " in the cars wad \"" + path + "\"");
    const WadEntry& e = entries[index];
    return readAt(path, static_cast<std::uint64_t>(e.offset), static_cast<std::size_t>(e.size));
}

WadEntryData WadArchive::openEntryAt(std::size_t index) const {
    WadEntryData d;
    // readEntry checks the index before lookupNames is indexed below, so a bad index throws
    // instead of reading past the vector.
    d.bytes = readEntry(index);
    d.source = fileNamePart(path) + ": " + printable(codePageToUtf8(lookupNames[index]));
    return d;
}

std::optional<std::size_t> WadArchive::collisionMeshEntry() const {
    for (std::size_t i = 0; i < rawNames.size(); ++i) {
        std::string s = wadStoredName(rawNames[i]);
        // Only the ending is tested, and case-sensitively: the first entry whose stored name ends
        // in .ct is taken, whatever else it is called.
        if (s.size() >= 3 && s.compare(s.size() - 3, 3, ".ct") == 0) return i;
    }
    return std::nullopt;
}

WadArchive parseWadDirectory(std::span<const std::uint8_t> head, std::uint64_t fileSize, const std::string& path) {
    if (fileSize < kWadHeaderSize || head.size() < kWadHeaderSize) damaged(path, "the file is too short to hold an entry count");
    ByteReader r(head, path);
    std::int32_t n = r.i32();
    if (n < 0) damaged(path, "negative entry count " + std::to_string(n));
    // The sum is computed in 64 bits, so even the largest count cannot wrap; the directory must
    // fit in the file before the count is held to kMaxWadEntries.
    std::uint64_t dataStart = kWadHeaderSize + static_cast<std::uint64_t>(n) * kWadRecordSize;
    if (dataStart > fileSize)
        damaged(path, "the directory of " + std::to_string(n) + " entries is longer than the file");
    refuseEntryCount(path, n);
    if (head.size() < dataStart) damaged(path, "the directory is incomplete");

    WadArchive a;
    a.path = path;
    a.rawNames.reserve(static_cast<std::size_t>(n));
    a.lookupNames.reserve(static_cast<std::size_t>(n));
    a.entries.reserve(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i) {
        auto name = r.bytes(kWadNameSize);
        std::string raw(reinterpret_cast<const char*>(name.data()), name.size());
        WadEntry e;
        e.offset = r.i32();
        e.size = r.i32();
        std::string stored = wadStoredName(raw);
        // Each entry must start at or after the directory's end and finish within the file; offset
        // and size are widened before being added.
        if (e.size < 0 || e.offset < 0 || static_cast<std::uint64_t>(e.offset) < dataStart ||
            static_cast<std::uint64_t>(e.offset) + static_cast<std::uint64_t>(e.size) > fileSize)
            damaged(path, "entry " + std::to_string(i) + " (\"" + printable(stored) + "\") lies outside the data area");
        a.lookupNames.push_back(wadLookupName(raw));
        a.rawNames.push_back(std::move(raw));
        a.entries.push_back(e);
        if (auto c = wadCarshapeName(a.lookupNames.back())) a.carshapeNames.push_back(*c);
    }

    // No two entries may share bytes (empty entries share nothing).
    std::vector<std::size_t> order(a.entries.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
        return a.entries[x].offset < a.entries[y].offset;
    });
    // In offset order, each non-empty entry must start at or after the previous non-empty one's
    // end: A at 1000 of size 50, then B at 1040, gives 1040 < 1050, and both are named.
    std::int64_t end = 0;
    std::size_t endOwner = 0;
    for (std::size_t k : order) {
        const WadEntry& e = a.entries[k];
        if (e.size == 0) continue;
        if (e.offset < end)
            damaged(path, "entries " + std::to_string(endOwner) + " and " + std::to_string(k) + " overlap");
        end = static_cast<std::int64_t>(e.offset) + e.size;
        endOwner = k;
    }
    return a;
}

WadArchive readWadDirectory(const std::string& path) {
    std::uint64_t size = fileSize(path);
    // The header checks are repeated here, before the directory is read, so the size of the read
    // below is known to fit in the file before any memory is taken.
    if (size < kWadHeaderSize) damaged(path, "the file is too short to hold an entry count");
    Bytes count = readAt(path, 0, kWadHeaderSize);
    ByteReader r(count, path);
    std::int32_t n = r.i32();
    if (n < 0) damaged(path, "negative entry count " + std::to_string(n));
    std::uint64_t dataStart = kWadHeaderSize + static_cast<std::uint64_t>(n) * kWadRecordSize;
    if (dataStart > size) damaged(path, "the directory of " + std::to_string(n) + " entries is longer than the file");
    refuseEntryCount(path, n);
    // The whole directory in one read; its size is bounded by the file's
    // size above, and running out of memory still names the archive.
    Bytes head = readAt(path, 0, static_cast<std::size_t>(dataStart));
    // Only allocation failures become a FileError naming the archive; a FormatError from the parse
    // passes through unchanged.
    try {
        return parseWadDirectory(head, size, path);
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    throw FileError("Cannot read the cars wad \"" + path + "\": not enough memory for its directory of " +
                    std::to_string(n) + " entries");
}

} // namespace vt
