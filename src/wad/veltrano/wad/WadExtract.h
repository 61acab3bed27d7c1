#pragma once
// Extracting a whole car archive into a folder: one file per entry, folders
// from the stored names ("cars\body.tex" becomes DIR/cars/body.tex; "\" and
// "/" both separate), named with the letters `wad list` shows (the game's
// code page read into UTF-8). A name that would put its file outside the folder
// (absolute, a drive letter, a ".." part, nothing but separators) or that
// holds control characters is refused by name and left out; the others are
// still extracted. Each folder is made and opened relative to its parent
// without following links, and each file is written whole through a new
// hidden file renamed into place; a link or folder standing under an
// entry's name (or along its folders) refuses that entry. Like a copy tool,
// it does not wait for the disk to store new files (the archive still holds
// them); when it replaced files already there, it flushes the file system
// once before it returns.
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
