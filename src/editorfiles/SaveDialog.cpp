#include "veltrano/editorfiles/SaveDialog.h"

#include "veltrano/core/Editor.h"
#include "veltrano/core/StoreKeys.h"

namespace vt {

namespace {
constexpr const char* kToggleCaption = "TFormSave.LMDButton2";
constexpr const char* kGlobalBoxes[3] = {"CBSTWheel", "CBDash", "CBTyres"};

// Changes an "All" box without letting its own rule cascade back.
void setQuietly(Editor& ed, const std::string& box, bool on) {
    auto& st = ed.ext<SaveDialogState>();
    st.cascadeSuppressed = true;
    try {
        ed.store.setChecked(box, on);
    } catch (...) {
        st.cascadeSuppressed = false;
        throw;
    }
    st.cascadeSuppressed = false;
}

// The row "All" box of a team box CB<n>: the number with its last digit 1.
int rowOf(int n) { return n / 10; }

void cbCam14Click(Editor& ed) {
    if (ed.ext<SaveDialogState>().cascadeSuppressed) return;
    // Taken once: every box set below unchecks "All" on its way, and only the
    // last one checks it again.
    bool on = ed.store.checked("CBCam14");
    for (int i = 1; i <= 13; ++i) ed.store.setChecked(key("CBCam", i), on);
}

void cbCamClick(Editor& ed) {
    auto& s = ed.store;
    bool all = true;
    for (int i = 1; i <= 13; ++i) all = all && s.checked(key("CBCam", i));
    setQuietly(ed, "CBCam14", all);
}

void cbaClick(Editor& ed, int n) {
    if (ed.ext<SaveDialogState>().cascadeSuppressed) return;
    int t = rowOf(n);
    bool on = ed.store.checked(key("CBA", n));
    for (int c = 1; c <= 7; ++c) ed.store.setChecked(key("CB", 10 * t + c), on);
}

void cbDatasClick(Editor& ed, int n) {
    int t = rowOf(n);
    bool all = true;
    for (int c = 1; c <= 7; ++c) all = all && ed.store.checked(key("CB", 10 * t + c));
    setQuietly(ed, key("CBA", 10 * t + 1), all);
}

void selectEverything(Editor& ed) {
    auto& s = ed.store;
    s.setChecked("CBCam14", true);
    for (int t = 0; t < 11; ++t) s.setChecked(key("CBA", 10 * t + 1), true);
    for (const char* b : kGlobalBoxes) s.setChecked(b, true);
}
} // namespace

void registerSaveDialog(Editor& ed) {
    auto& s = ed.store;
    for (int i = 1; i <= 14; ++i) s.add(key("CBCam", i), Kind::Checked);
    for (int t = 0; t < 11; ++t) {
        for (int c = 1; c <= 7; ++c) s.add(key("CB", 10 * t + c), Kind::Checked);
        s.add(key("CBA", 10 * t + 1), Kind::Checked);
    }
    for (const char* b : kGlobalBoxes) s.add(b, Kind::Checked);
    s.add(kToggleCaption, Kind::Caption);
    s.setCaption(kToggleCaption, "Select ALL", false);

    // The masks are computed from the boxes whenever they are needed, so a
    // click only has to keep the "All" boxes in step.
    s.bindRule("CBCam", Field::Checked, [&ed](const std::string&, int) { cbCamClick(ed); });
    s.bindRule("CBCam14", Field::Checked, [&ed](const std::string&, int) { cbCam14Click(ed); });
    s.bindRule("CB", Field::Checked, [&ed](const std::string&, int n) { cbDatasClick(ed, n); });
    s.bindRule("CBA", Field::Checked, [&ed](const std::string&, int n) { cbaClick(ed, n); });
}

void saveDialogFormShow(Editor& ed) {
    if (ed.state.SaveSelectAll) {
        selectEverything(ed);
        ed.ext<SaveDialogState>().allSelected = true;
        ed.store.setCaption(kToggleCaption, "Unselect ALL", false);
    }
    ed.state.SaveSelectAll = false;
}

void saveDialogToggleAll(Editor& ed) {
    auto& st = ed.ext<SaveDialogState>();
    auto& s = ed.store;
    if (st.allSelected) {
        for (int i = 1; i <= 13; ++i) s.setChecked(key("CBCam", i), false);
        for (int t = 0; t < 11; ++t)
            for (int c = 1; c <= 7; ++c) s.setChecked(key("CB", 10 * t + c), false);
        for (const char* b : kGlobalBoxes) s.setChecked(b, false);
        s.setCaption(kToggleCaption, "Select ALL", false);
    } else {
        selectEverything(ed);
        s.setCaption(kToggleCaption, "Unselect ALL", false);
    }
    st.allSelected = !st.allSelected;
}

} // namespace vt
