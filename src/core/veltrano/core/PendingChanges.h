#pragma once
// What Apply All will write: every value whose store differs from what the
// last Import All read, as rows of page, field, imported value and current value.
#include <string>
#include <utility>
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

// Every pending value, then every picture swap Apply All will make (page
// "Images", no key, empty values).
std::vector<PendingChange> pendingChanges(const Editor& ed);
// The picture swaps that bring the image files to the arrangement `names`
// (see ImageArrangement.h), named as the user chose them ("Images › Swap
// Ferrari and Mclaren pictures"), each with the image entries it moves.
struct PictureSwap {
    std::string field;
    std::vector<int> entries;
};
std::vector<PictureSwap> pendingPictureSwaps(const Editor& ed, const std::vector<std::string>& names);
// How many values differ from the files; 0 before the first Import All.
std::size_t pendingCount(const Editor& ed);
// Before a command that would lose the pending changes (Quit, Import All,
// Restore): when there are any, asks "Apply All / Discard / Cancel" with
// their count, `what` naming the command ("quitting"), and runs Apply All
// when chosen. True when the command may go on.
bool confirmLosingPending(Editor& ed, const std::string& what);
// The page of the main window that shows a key ("" for keys outside the pages).
std::string pageOfKey(const std::string& key);
// A value as one line of text, by the kind of its entry.
std::string valueText(const Entry& e);

} // namespace vt
