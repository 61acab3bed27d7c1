/*
 * Registers the archive module with the editor. It adds a store entry, rules that fire when team
 * selectors or team-name fields change, steps the import and apply sequences run at fixed slots,
 * and named commands the view sends. Each handler captures the editor by reference, so the editor
 * must outlive them. The archive import step reads the directory before checking textures, because
 * the check uses the directory just read.
 */
#include "veltrano/wad/Module.h"

#include "veltrano/core/Editor.h"
#include "veltrano/core/GameFileChecks.h"
#include "veltrano/core/GameFileChanges.h"
#include "veltrano/core/GameWriteTransaction.h"
#include "veltrano/core/ParameterStore.h"
#include "veltrano/wad/CarshapeSlots.h"
#include "veltrano/wad/WadArchive.h"
#include "veltrano/wad/WadState.h"

namespace vt {

void registerWad(Editor& ed) {
    auto& s = ed.store;
    // The missing-textures window's list: one "texture;carshape" row per item.
    if (!s.has("LMDMissingList")) s.add("LMDMissingList", Kind::Index);

    // Each rule receives the team index t taken from the changed key.
    s.bindRule("LMDTN", Field::Text, [&ed](const std::string&, int t) { lmdSlot0Change(ed, t); });
    s.bindRule("lmdSlot", Field::Index, [&ed](const std::string&, int t) { lmdSlot9Change(ed, t); });

    // The directory that readWadDirectory returns is discarded; the check can only react to what
    // the call throws.
    ed.ext<GameFileChecks>().archive = [](const std::string& path) { readWadDirectory(path); };
    ed.importSteps[static_cast<int>(ImportStep::ReadTyrePositions)] = [&ed] { importTyrePositions(ed); };
    ed.importSteps[static_cast<int>(ImportStep::ReadArchive)] = [&ed] {
        readDirectory(ed);
        checkMissingTextures(ed);
    };
    ed.importSteps[static_cast<int>(ImportStep::ApplyCarshapeNames)] = [&ed] { applyCarshapeNames(ed); };
    ed.applySteps[static_cast<int>(ApplyStep::WriteTyrePositions)] = [&ed] { exportTyrePositions(ed); };
    ed.applySteps[static_cast<int>(ApplyStep::AddMissingTextures)] = [&ed] { addMissingCpTextures(ed); };
    ed.applySteps[static_cast<int>(ApplyStep::CheckMissingTextures)] = [&ed] { checkMissingTextures(ed); };

    ed.addCommand("DefaultTPClick", [&ed](const std::string&) { defaultTyrePositions(ed); });
    // The twelve wheel fields changed: the wheel points follow them.
    ed.addCommand("TyreTableFromKeys", [&ed](const std::string&) { tyreKeysChanged(ed); });
    // "Delete" on the Carshapes page.
    ed.addCommand("LMDButton15Click", [&ed](const std::string&) { update1Wad(ed); });
    ed.addCommand("ManualCarswad1Click", [&ed](const std::string&) { changeCarswad(ed); });
    ed.addCommand("ShowMissingTextureList1Click", [&ed](const std::string&) {
        missingTexFormShow(ed);
        if (ed.view) ed.view->showWindow("TFormMissingTex");
    });
    ed.addCommand("TFormMissingTex.FormShow", [&ed](const std::string&) { missingTexFormShow(ed); });
    // "OK" of the missing-textures window.
    ed.addCommand("TFormMissingTex.LMDButton1Click", [&ed](const std::string&) {
        if (ed.view) ed.view->hideWindow("TFormMissingTex");
    });
    ed.addCommand("ApplyCarshapeNames", [&ed](const std::string&) { applyCarshapeNames(ed); });
    ed.addCommand("CheckMissingTextures", [&ed](const std::string&) { checkMissingTextures(ed); });
    ed.addCommand("ReadDirectory", [&ed](const std::string&) { readDirectory(ed); });
    ed.addCommand("ImportTyrePositions", [&ed](const std::string&) { importTyrePositions(ed); });
    // Run on their own, they write as Apply All does: onto what other writers left.
    ed.addCommand("ExportTyrePositions", [&ed](const std::string&) {
        // The transaction argument is unused; the merged write supplies the context that
        // exportTyrePositions writes into.
        withMergedGameWrite(ed, [&ed](GameWriteTransaction&) { exportTyrePositions(ed); });
    });
    ed.addCommand("AddMissingCpTextures", [&ed](const std::string&) {
        withMergedGameWrite(ed, [&ed](GameWriteTransaction&) { addMissingCpTextures(ed); });
    });
    // Rules by name, the sender naming the control ("lmdSlot3", "LMDTN3").
    ed.addCommand("LMDSlot9Change", [&ed](const std::string& sender) {
        // splitKey's second part is the team index, so "lmdSlot3" gives 3. An empty sender is
        // treated as "lmdSlot9".
        lmdSlot9Change(ed, ParameterStore::splitKey(sender.empty() ? "lmdSlot9" : sender).second);
    });
    ed.addCommand("LMDSlot0Change", [&ed](const std::string& sender) {
        // An empty sender is treated as "LMDTN0", so it acts on team 0.
        lmdSlot0Change(ed, ParameterStore::splitKey(sender.empty() ? "LMDTN0" : sender).second);
    });
}

} // namespace vt
