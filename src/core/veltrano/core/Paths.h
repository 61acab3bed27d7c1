#pragma once
// Paths as the game names them. The game's own texts use "\" (Windows) while
// the files live on a Linux file system: splitting accepts both separators,
// joining uses "/", and game file names are resolved without regard to letter
// case within their folder, as Wine does (foldCase).
#include <string>
#include <string_view>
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

// ASCII letters to lower case, for the program's own names (keys, commands).
std::string toLower(std::string s);
// A name's form for comparing without regard to letter case, as Wine compares
// file and registry names: every letter of the Basic Multilingual Plane in
// upper case by Unicode's simple mappings that map back ("é" and "É" meet;
// the dotless i, the long s and the final sigma keep their own form). Bytes
// that are not UTF-8 stay as they are.
std::string foldCase(std::string_view name);
// foldCase(a) == foldCase(b).
bool iequals(const std::string& a, const std::string& b);

} // namespace vt
