#pragma once
// The game's code page, Windows-1252 (Western): one byte a letter. The game's
// text slots and the text of team and performance files hold it; the store,
// the window and the command-line tool hold UTF-8. The five bytes the code
// page leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) are read as the
// control characters of the same number and written back unchanged, so
// every byte survives a round trip.
#include <optional>
#include <string>
#include <string_view>

namespace vt {

// The letters of code-page bytes as UTF-8; every byte has one.
std::string codePageToUtf8(std::string_view bytes);
// UTF-8 text in code-page bytes; nothing when a letter has no byte (or the
// text is not UTF-8); `refused` then receives the first such letter.
std::optional<std::string> utf8ToCodePage(std::string_view utf8, std::string* refused = nullptr);

} // namespace vt
