// Position fields (cockpit, wheels, T-cam, helmets, external wheels): their
// mouse drag and their live conversion into the values the scene draws from;
// the tyre-brand and gear up-downs; team labels.
#include "veltrano/tools/FieldEditing.h"
#include "FieldEditingInternal.h"

#include "veltrano/core/Editor.h"
#include "veltrano/core/FieldCodec.h"
#include "veltrano/core/NumberText.h"
#include "veltrano/core/Paths.h"
#include "veltrano/core/Selection.h"
#include "veltrano/core/StoreKeys.h"

namespace vt {

int teamOfLabel(const std::string& key) {
    auto [family, n] = ParameterStore::splitKey(key);
    if (toLower(family) != "panel") return -1;
    for (int first : {46, 150, 115, 88, 72})
        if (n >= first && n <= first + 10) return n - first;
    return -1;
}

namespace {

void clicdownPos(Editor& ed, const std::string& key) {
    long double v = ed.store.floatValue(key); // not a number: no drag
    auto& d = ed.ext<FieldDragState>();
    d.fieldDragActive = true;
    d.dragOrigin = ed.dialogs.pointerPosition();
    d.dragField = ed.store.entry(key).name;
    d.dragStartValue = v;
}

void movePos(Editor& ed) {
    auto& d = ed.ext<FieldDragState>();
    if (!d.fieldDragActive || d.dragField.empty()) return;
    Point p = ed.dialogs.pointerPosition();
    ed.store.setText(d.dragField, formatFloat(roundHalfEven(d.dragStartValue + (p.x - d.dragOrigin.x), 4)));
}

// ChangeTP: the twelve wheel fields into the tyre positions, in hundredths;
// the window's "Y" column is the table's z and its "Z" column the table's y.
void changeTP(Editor& ed, const std::string& key) {
    if (!ed.state.live() || fe::textCheckFails(ed, key)) return;
    for (int i = 1; i <= 12; ++i) fileFloat(ed.store, vt::key("LMDTP", i)); // all must convert
    // The archive code keeps the tyre table; it recomputes it from the keys.
    if (ed.hasCommand("TyreTableFromKeys")) ed.call("TyreTableFromKeys");
    ed.requestRedraw();
}

// ChangeSW: the cockpit fields into the cockpit floats; the preview switches
// to the cockpit camera.
void changeSW(Editor& ed, const std::string& key) {
    if (!ed.state.live() || fe::textCheckFails(ed, key)) return;
    const std::string& text = ed.store.text(key);
    if (text.back() == '.') return;
    auto& f = ed.tables.CockpitFloats;
    std::string family = toLower(ParameterStore::splitKey(key).first);
    if (family == "lmdsw") {
        for (int i = 0; i < 3; ++i) f[static_cast<std::size_t>(i)] = fileFloat(ed.store, vt::key("LMDSW", i));
    } else if (family == "lmddb") {
        for (int i = 0; i < 3; ++i) f[static_cast<std::size_t>(3 + i)] = fileFloat(ed.store, vt::key("LMDDB", i));
        ed.preview.dashDirty = true;
    }
    ed.state.SelectedCamera.key = "LMDEdit105";
    fe::cameraByField(ed, "LMDEdit105", true);
}

// LMDChangeHelmet: a team's T-cam, helmet or external-wheel pair into the
// preview; that team becomes the previewed one.
void changeHelmet(Editor& ed, const std::string& key) {
    if (!ed.state.live() || fe::textCheckFails(ed, key)) return;
    auto [family, i] = ParameterStore::splitKey(key);
    if (family.size() != 5 || i < 0) return;
    std::string kind = toLower(family.substr(3, 2));
    int t = i <= 10 ? i : i - 20;
    if (t < 0 || t > 10) return;
    auto& s = ed.store;
    auto& p = ed.preview;
    // The preview draws what the game's files would hold.
    if (kind == "ew") {
        p.wheelBoardY = fileFloat(s, vt::key("LMDEW", t)) + ed.tables.WheelBase[0];
        p.wheelBoardZ = fileFloat(s, vt::key("LMDEW", t + 20)) + ed.tables.WheelBase[1];
    } else if (kind == "hp") {
        p.helmetY = fileFloat(s, vt::key("LMDHP", t));
        p.helmetZ = fileFloat(s, vt::key("LMDHP", t + 20));
    } else if (kind == "tc") {
        p.tcamY = static_cast<std::int16_t>(checkedShownInt(s, vt::key("LMDTC", t)));
        p.tcamZ = static_cast<std::int16_t>(checkedShownInt(s, vt::key("LMDTC", t + 20)));
        ed.state.SelectedCamera = CameraSelection{"LMDEdit106", 106};
        // Keep the row label and the quick-camera bar on the camera shown.
        ed.state.quickCamButton = 1;
        highSelCam(ed);
    } else {
        return;
    }
    if (t == ed.state.SelectedTeam) ed.requestRedraw();
    else carRefresh(ed, t);
}

void changeType(Editor& ed, const std::string& key) {
    int n = ParameterStore::splitKey(key).second;
    if (n < 1 || n > 11) return;
    int t = n - 1;
    int pos = ed.store.position(key);
    ed.store.setCaption(vt::key("PanelTT", 21 + t), pos >= 0 && pos <= 2 ? kTyreBrandNames[pos] : "");
    ed.setStatus("");
    carRefresh(ed, t);
}

void upDown12Click(Editor& ed, const std::string& key) {
    int n = ParameterStore::splitKey(key).second;
    if (n < 12 || n > 22) return;
    ed.store.setCaption(vt::key("PanelCG", n - 12), std::to_string(ed.store.position(key)));
    ed.setStatus("");
}

} // namespace

void fe::registerPositionEditing(Editor& ed) {
    auto& s = ed.store;
    s.bindRule("LMDTP", Field::Text, [&ed](const std::string& k, int) { changeTP(ed, k); });
    for (const char* f : {"LMDSW", "LMDDB"}) s.bindRule(f, Field::Text, [&ed](const std::string& k, int) { changeSW(ed, k); });
    for (const char* f : {"LMDTC", "LMDHP", "LMDEW"})
        s.bindRule(f, Field::Text, [&ed](const std::string& k, int) { changeHelmet(ed, k); });
    ed.addCommand("ChangeTP", [&ed](const std::string& k) { changeTP(ed, k.empty() ? "LMDTP1" : k); });
    ed.addCommand("ChangeSW", [&ed](const std::string& k) { changeSW(ed, k.empty() ? "LMDDB0" : k); });
    ed.addCommand("LMDChangeHelmet", [&ed](const std::string& k) { changeHelmet(ed, k.empty() ? "LMDHP0" : k); });
    for (const char* suffix : {"TP", "SW"}) {
        std::string s1(suffix);
        ed.addCommand("Clicdown" + s1, [&ed](const std::string& k) { clicdownPos(ed, k); });
        ed.addCommand("Move" + s1, [&ed](const std::string&) { movePos(ed); });
        ed.addCommand("Clicup" + s1, [&ed](const std::string&) { ed.ext<FieldDragState>().fieldDragActive = false; });
    }
    ed.addCommand("ChangeType", [&ed](const std::string& k) { changeType(ed, k); });
    ed.addCommand("UpDown12Click", [&ed](const std::string& k) { upDown12Click(ed, k); });
}

void registerFieldEditing(Editor& ed) {
    fe::registerCameraEditing(ed);
    fe::registerPositionEditing(ed);
}

} // namespace vt
