/*
 * Wires the game-file steps into the editor. Import and apply steps are stored in the editor's
 * step tables by their enum index. The per-team fill and table hooks are set, and named commands
 * are added for the Images page, tyre sets and restoring originals. Every stored lambda keeps a
 * reference to the editor, so the editor must outlive them.
 */
#include "veltrano/gamefiles/Module.h"

#include "Steps.h"

#include "veltrano/core/Editor.h"
#include "veltrano/gamefiles/RestoreOriginals.h"

namespace vt {

void registerGamefiles(Editor& ed) {
    using namespace gamefiles;
    // The frames of the three pictures of the Images page.
    for (const char* k : {"Panel126", "Panel127", "Panel128"})
        if (!ed.store.has(k)) ed.store.add(k, Kind::Caption);

    // Wraps a plain function pointer in a callback that takes no arguments. Storing into the same
    // step index again replaces the earlier callback.
    auto step = [&ed](ImportStep s, void (*f)(Editor&)) { ed.importSteps[static_cast<int>(s)] = [&ed, f] { f(ed); }; };
    step(ImportStep::ReadExecutable, INCams);
    step(ImportStep::ReadTyreBrands, importTyreBrands);
    step(ImportStep::ReadSavedState, importSavedState);
    step(ImportStep::ReadCarshapeNames, GetNames);
    step(ImportStep::ShowImages, importTeamImages);
    step(ImportStep::FillCockpit, fillCockpit);
    step(ImportStep::FillDrivers, fillDrivers);
    step(ImportStep::FillCameras, fillCameras);
    // When a team is filled, its positions are filled first and then its data. teamToTables
    // follows the same order.
    ed.fillTeam = [&ed](int t) {
        fillTeamPositions(ed, t);
        fillTeamData(ed, t);
    };
    // Showing team images only refreshes the three pictures. It skips the missing-file message
    // that importTeamImages gives.
    ed.showTeamImages = [&ed] { ImportGPIs(ed); };

    auto apply = [&ed](ApplyStep s, void (*f)(Editor&)) { ed.applySteps[static_cast<int>(s)] = [&ed, f] { f(ed); }; };
    apply(ApplyStep::CamerasToTables, camerasToTables);
    apply(ApplyStep::DriversToTables, driversToTables);
    apply(ApplyStep::WriteExecutable, writeExecutable);
    apply(ApplyStep::WriteTyreBrands, writeTyreBrands);
    apply(ApplyStep::WriteSavedState, writeSavedState);
    apply(ApplyStep::SwapImages, swapImageFiles);
    ed.teamToTables = [&ed](int t) {
        teamPositionsToTables(ed, t);
        teamDataToTables(ed, t);
    };

    ed.addCommand("DefaultBrands", [&ed](const std::string&) { defaultBrands(ed); });
    // "Apply" of the Images page: swaps the images of the two chosen teams.
    ed.addCommand("LMDButton11Click", [&ed](const std::string&) { swapTeamImages(ed); });
    ed.addCommand("ChangeImagesPath1Click", [&ed](const std::string&) { changeImagesPath(ed); });
    // The sender is the path of the tyre-set file.
    ed.addCommand("LoadTyreSet", [&ed](const std::string& path) { loadTyreSet(ed, path); });
    // ImportGPIs is reachable both from this command and from the showTeamImages hook.
    ed.addCommand("ImportGPIs", [&ed](const std::string&) { ImportGPIs(ed); });
    ed.addCommand("RestoreOriginals1Click", [&ed](const std::string&) { RestoreOriginals1Click(ed); });
}

} // namespace vt
