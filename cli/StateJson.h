#pragma once
// The editor's whole state as one JSON object: "values" maps every store key
// to the fields that apply to its kind, and beside it the editor state that
// the store does not hold (selection, image tables, cockpit floats, the car
// archive's lists). The same fields answer the script's "expect" lines.
#include <optional>
#include <string>
#include <vector>

namespace vt {
class Editor;
struct Entry;
}

namespace vt::cli {

// One field of the state: its name, its JSON text, and its plain text
// (strings unquoted, numbers in decimal, flags as "true"/"false").
struct StateField {
    std::string name;
    std::string json;
    std::string plain;
};

// The fields of a store entry that apply to its kind, in output order.
std::vector<StateField> entryFields(const Entry& e);
// The members beside "values": status, selectedTeam, selectedCamera, ...
std::vector<StateField> editorFields(Editor& ed);
// The whole state as JSON text (one object, ending with a line break).
std::string stateJson(Editor& ed);

// Whether a field's value equals the text of an expect line: the plain text,
// the JSON text, or for flags also "1"/"0".
bool fieldMatches(const StateField& f, const std::string& expected);

} // namespace vt::cli
