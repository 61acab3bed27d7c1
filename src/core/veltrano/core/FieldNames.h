#pragma once
// The one table of human names for store keys: "page › row › column", as the
// user finds the field in the window ("Cameras › Camera 2 › X", "Teams ›
// Ferrari › Arm colour, car 1"). Everything the user reads about a field
// (pending changes, undo captions, conversion errors) names it from here.
#include <string>

namespace vt {

// The human name of a store key; for a key the table does not know, the key
// itself (so a new key shows up in the check over every key).
std::string fieldName(const std::string& key);
// The separator between the parts of a name.
extern const char* const kNameSeparator; // " › "

} // namespace vt
