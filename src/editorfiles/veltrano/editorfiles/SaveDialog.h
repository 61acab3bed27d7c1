#pragma once
// The save-selection dialog ("Choose Datas to Save") as store keys and rules:
// its check boxes are Checked keys (CBCam1..CBCam14, CB1..CB107, CBA1..CBA101,
// CBSTWheel, CBDash, CBTyres), the toggle button's caption is the key
// "TFormSave.LMDButton2". Clicking a box (setting it, by the user or by the
// program) runs its rule; the "All" boxes cascade to their groups.
namespace vt {

class Editor;

// The dialog's own state, kept in the editor (ed.ext<SaveDialogState>()).
struct SaveDialogState {
    bool allSelected = false;      // the toggle button reads "Unselect ALL"
    bool cascadeSuppressed = false; // the program is changing an "All" box
};

// Adds the dialog's keys and binds the click rules of its boxes.
void registerSaveDialog(Editor& ed);
// FormShow: after an Import All, offers everything once.
void saveDialogFormShow(Editor& ed);
// LMDButton2Click: selects or unselects every box.
void saveDialogToggleAll(Editor& ed);

} // namespace vt
