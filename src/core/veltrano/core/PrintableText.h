#pragma once
// Names and texts taken from files, made safe to print on a terminal or show
// in a message: a file cannot send escape sequences through them.
#include <string>
#include <string_view>

namespace vt {

// Carriage return, line feed and tab become "\r", "\n" and "\t"; every other
// control character (C0, DEL, and C1 written in UTF-8) and every byte that is
// not part of valid UTF-8 becomes "\xNN" (two upper-case hex digits per
// byte). Everything else, backslashes included, is kept as it is, so text
// already made printable comes back unchanged.
std::string printable(std::string_view text);

} // namespace vt
