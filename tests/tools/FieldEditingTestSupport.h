#pragma once
// The scripted editor with the field-editing and colour rules
// bound, live updates on, and a view that counts redraw requests.
#include "ScriptedEditor.h"

#include "veltrano/tools/ColourEditing.h"
#include "veltrano/tools/FieldEditing.h"

namespace vt::test {

struct CountingView : ViewHost {
    int redraws = 0;
    void requestRedraw() override { ++redraws; }
};

struct EditingFixture : ScriptedEditor {
    CountingView view;

    EditingFixture() {
        ed.view = &view;
        registerFieldEditing(ed);
        registerColourEditing(ed);
        // Every position field holds a number, as after an import.
        for (int i = 0; i < 3; ++i) {
            ed.store.setText("LMDSW" + std::to_string(i), "0");
            ed.store.setText("LMDDB" + std::to_string(i), "0");
        }
        for (int i = 1; i <= 12; ++i) ed.store.setText("LMDTP" + std::to_string(i), "0");
        for (int t = 0; t < 31; ++t)
            if (t <= 10 || t >= 20)
                for (const char* f : {"LMDTC", "LMDHP", "LMDEW"}) ed.store.setText(f + std::to_string(t), "0");
        ed.state.LiveUpdates = 1;
    }
    void pointer(int x, int y) { dialogs.pointer = Point{x, y}; }
};

} // namespace vt::test
