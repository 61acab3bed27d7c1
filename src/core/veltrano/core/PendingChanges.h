#pragma once
// What Apply All will write: every value whose store differs from what the
// last Import All read, as rows of page, field, imported value and current value.
#include <string>
#include <vector>

namespace vt {

class Editor;
struct Entry;

struct PendingChange {
    std::string page;  // "Cameras", "Positions", "Teams", "Drivers", "Images", "Details", "Carshapes"
    std::string field; // the field's human name ("Cameras › Camera 2 › X")
    std::string key;   // the store key
    std::string imported;
    std::string current;
};

std::vector<PendingChange> pendingChanges(const Editor& ed);
// How many values differ from the files; 0 before the first Import All.
std::size_t pendingCount(const Editor& ed);
// The page of the main window that shows a key ("" for keys outside the pages).
std::string pageOfKey(const std::string& key);
// A value as one line of text, by the kind of its entry.
std::string valueText(const Entry& e);

} // namespace vt
