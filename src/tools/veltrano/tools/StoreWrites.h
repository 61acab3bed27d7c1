#pragma once
// Small writing helpers shared by the tools' operations.
#include <string>

namespace vt {

class Editor;
class ParameterStore;

// Sets a field's text and runs its change rule only when the text differs,
// the way an edit field fires its change event only on a real change.
// Errors of the rule propagate.
void setTextIfChanged(ParameterStore& store, const std::string& key, const std::string& text);

// Holds LiveUpdates at 0 for a bulk write and puts it to 1 afterwards, also
// when the write ends on an error.
class LiveUpdatesOff {
public:
    explicit LiveUpdatesOff(Editor& ed);
    ~LiveUpdatesOff();
    LiveUpdatesOff(const LiveUpdatesOff&) = delete;
    LiveUpdatesOff& operator=(const LiveUpdatesOff&) = delete;
    // Turns the rules back on now (the destructor then does nothing more).
    void release();

private:
    Editor& ed_;
    bool released_ = false;
};

// The team position rule of the position fields (T-cam, helmet, external
// wheel) run for `key`: selects that field's team for the preview.
void runTeamPositionRule(Editor& ed, const std::string& key);
// The swatch rule run for `key` ("PanelAC0"): selects the swatch's team.
void runSwatchRule(Editor& ed, const std::string& key);

} // namespace vt
