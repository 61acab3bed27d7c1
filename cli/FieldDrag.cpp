#include "FieldDrag.h"

#include "veltrano/core/StepNames.h"
#include "veltrano/core/Editor.h"
#include "veltrano/core/Paths.h"
#include "veltrano/core/ScriptedPlatform.h"
#include "veltrano/tools/FieldEditing.h"

#include <algorithm>
#include <cstdlib>

namespace vt::cli {

namespace {

// The mouse handlers the window binds to a field (empty when the field does
// not follow the mouse).
struct MouseHandlers {
    std::string down, move, up;
};

MouseHandlers handlersOf(const std::string& key) {
    auto [family, n] = ParameterStore::splitKey(key);
    std::string f = toLower(family);
    if (f == "lmdedit" && isCameraPageField(n)) return {"Clicdown", "Move", "Clicup"};
    if (f == "lmdsw" || f == "lmddb") return {"ClicdownSW", "MoveSW", "ClicupSW"};
    if (f == "lmdtp" || f == "lmdtc" || f == "lmdhp" || f == "lmdew") return {"ClicdownTP", "MoveTP", "ClicupTP"};
    return {};
}

// Where the drag starts on the screen; any point will do, the rules work on
// the distance moved.
constexpr Point kStart{400, 300};

} // namespace

bool dragField(Editor& ed, ScriptedDialogs& dialogs, const std::string& key, int dx, int dy, std::string& why) {
    MouseHandlers h = handlersOf(key);
    if (h.down.empty()) {
        why = "drag: the field " + key + " does not follow the mouse";
        return false;
    }
    for (const std::string* c : {&h.down, &h.move, &h.up})
        if (!ed.hasCommand(*c)) {
            why = "drag: no handler named \"" + *c + "\" in this build";
            return false;
        }
    const std::string name = ed.store.entry(key).name;
    // Press, moves and release are one gesture, which Undo takes back whole.
    History::Ticket drag = ed.history.beginDrag(dragStepName(name));
    dialogs.pointer = kStart;
    bool ok = ed.runCommand(h.down, name);
    // The pointer passes every pixel on the way, as a hand would move it
    // (at most 64 events).
    int steps = std::clamp(std::max(std::abs(dx), std::abs(dy)), 1, 64);
    for (int i = 1; ok && i <= steps; ++i) {
        dialogs.pointer = Point{kStart.x + dx * i / steps, kStart.y + dy * i / steps};
        ok = ed.runCommand(h.move, name);
    }
    // The button is released in every case, so that no drag stays open.
    bool released = ed.runCommand(h.up, name);
    ed.history.endDrag(drag);
    if (!ok || !released) why = "drag " + key + " ended on an error";
    return ok && released;
}

} // namespace vt::cli
