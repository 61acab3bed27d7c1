#pragma once
// A mouse drag on a field as the window delivers it: press on the field, move
// the pointer by dx, dy pixels, release.
#include <string>

namespace vt {
class Editor;
class ScriptedDialogs;
}

namespace vt::cli {

// Returns false with the reason when the field cannot be dragged or a rule
// ended on an error (the error was shown as a message).
bool dragField(Editor& ed, ScriptedDialogs& dialogs, const std::string& key, int dx, int dy, std::string& why);

} // namespace vt::cli
