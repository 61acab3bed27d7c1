#pragma once
// Paths as the game names them. The game's own texts use "\" (Windows) while
// the files live on a Linux file system: splitting accepts both separators,
// joining uses "/", and game file names are resolved without regard to letter
// case within their folder, as Wine does.
#include <string>
#include <vector>

namespace vt {

std::vector<std::string> splitPath(const std::string& path);
// Joins a folder and a relative path that may use "\" or "/".
std::string joinPath(const std::string& folder, const std::string& relative);
// Text up to and including the last separator ("" when there is none).
std::string folderPart(const std::string& path);
// Text after the last separator (the whole text when there is none).
std::string fileNamePart(const std::string& path);
// Folder part without its final separator.
std::string folderOf(const std::string& path);
// Turns every "\" into "/".
std::string toSlashes(const std::string& path);

// Resolves every component of the path without regard to letter case: an
// existing entry whose name matches case-insensitively answers for it. Where a
// component does not exist, the rest is kept as given. The result uses "/".
std::string resolveCaseInsensitive(const std::string& path);

std::string toLower(std::string s);
bool iequals(const std::string& a, const std::string& b);

} // namespace vt
