#pragma once
// The captions of undo steps, as the Edit menu shows them after "Undo" and
// "Redo": commands by what they do ("Default All", "Load Team File", "Swap
// Ferrari and Mclaren", built from the operands chosen when they ran) and
// gestures by the field they changed ("typing in Cameras › Camera 2 › X").
#include <string>

namespace vt {

class Editor;

// The caption of a command run by its handler name; the sender is the
// control that ran it. Read before the command runs (the operands).
std::string commandStepName(const Editor& ed, const std::string& handler, const std::string& sender);

// Gestures on one field.
std::string typingStepName(const std::string& key);
std::string dragStepName(const std::string& key);
std::string changeStepName(const std::string& key);

} // namespace vt
