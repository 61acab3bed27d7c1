#pragma once
// Extracting a whole car archive into a folder: one file per entry, folders
// from the stored names ("cars\body.tex" becomes DIR/cars/body.tex; "\" and
// "/" both separate). A name that would put its file outside the folder
// (absolute, a drive letter, a ".." part, nothing but separators) is refused
// and left out; the others are still extracted.
#include <string>
#include <vector>

namespace vt {

struct WadExtraction {
    std::size_t written = 0;
    std::vector<std::string> problems; // one line per entry not extracted, naming it
};

// The path below the folder for a stored name ("" when the name would leave it).
std::string safeRelativePath(const std::string& storedName);

// Throws FileError/FormatError when the archive cannot be read or the folder
// cannot be made; entries that fail are reported in the result.
WadExtraction extractWadArchive(const std::string& archivePath, const std::string& dir);

} // namespace vt
