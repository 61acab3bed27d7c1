#pragma once
// The journal of a game-file write: its format, and the steps it records
// carried out. Shared by the transaction that writes a journal and the
// recovery that completes one found at the next start; nothing outside the
// write path includes it.
#include "veltrano/core/Bytes.h"

#include "veltrano/core/FileIO.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include <unistd.h>

namespace vt::journal {

inline constexpr std::uint8_t kRename = 1, kPatch = 2;
inline constexpr const char* kOriginalSuffix = ".original";

// An open descriptor, closed with its owner.
using vt::Fd;

// A journal step as written: a file by its name in the set, and either the
// suffix of the temporary that replaces it or bytes written at an offset.
struct Step {
    std::uint8_t kind = 0;
    std::string name, suffix;
    std::uint64_t offset = 0;
    Bytes bytes;
};

// A step with its file found: the folder and the plain names in it.
struct Placed {
    std::uint8_t kind = 0;
    std::string folder, file, temp; // temp: for a rename
    std::uint64_t offset = 0;
    Bytes bytes;
};

// Where a file of the set is written: its folder and plain name once links
// are followed, as every write finds it.
struct Place {
    std::string folder, file;
};
Place placeOf(const std::string& path);

// The folder of a file ("." when the path names none).
std::string folderOfFile(const std::string& p);
// The path with "." and ".." parts and doubled separators resolved as text.
std::string normal(const std::string& p);
std::string journalPath(const std::string& folder);
std::string inFolder(const std::string& folder, const std::string& name);
Fd openFolder(const std::string& folder);

// The bytes of a journal holding the steps.
Bytes encodeJournal(const std::vector<Step>& steps);
// The steps of a whole journal; nothing when it is cut short or damaged.
std::optional<std::vector<Step>> parseJournal(const Bytes& j);

// Carries the steps out, relative to each file's folder, never following a
// link, never creating a file, never writing past a file's end, and flushes
// the folders. Renames done already find their temporary gone; patches are
// written again: the steps can be repeated any number of times.
void runSteps(const std::vector<Placed>& steps);

} // namespace vt::journal
