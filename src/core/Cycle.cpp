#include "veltrano/core/Cycle.h"

#include "veltrano/core/CameraKeys.h"
#include "veltrano/core/Defaults2001.h"
#include "veltrano/core/Editor.h"
#include "veltrano/core/FieldCodec.h"
#include "veltrano/core/FileIO.h"
#include "veltrano/core/GameFileChanges.h"
#include "veltrano/core/ImageArrangement.h"
#include "veltrano/core/GameWrite.h"
#include "veltrano/core/WriterLock.h"
#include "veltrano/core/NumberText.h"
#include "veltrano/core/Paths.h"
#include "veltrano/core/Selection.h"
#include "veltrano/core/StoreKeys.h"

#include <algorithm>
#include <memory>
#include <filesystem>
#include <unistd.h>

namespace vt {

namespace {
void run(Editor& ed, ImportStep s) {
    auto& f = ed.importSteps[static_cast<int>(s)];
    if (f) f();
}
void run(Editor& ed, ApplyStep s) {
    auto& f = ed.applySteps[static_cast<int>(s)];
    if (f) f();
}

std::string programFolder() {
    std::error_code ec;
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return "./";
    std::string f = p.parent_path().string();
    return f.back() == '/' ? f : f + "/";
}

} // namespace

void useGameForThisRun(Editor& ed, const std::string& given) {
    std::string p = resolveCaseInsensitive(given);
    if (folderExists(p)) p = resolveCaseInsensitive(joinPath(p, "GP4.exe"));
    ed.install.overrideExecutable = p;
    ed.runSettings().isolatePaths(true);
}

namespace {
// A folder, named pipe or device where the executable should stand is not
// taken for a missing game: the user is told what stands there.
bool executableFound(Editor& ed, const std::string& exe) {
    if (fileExists(exe)) return true;
    if (std::string refusal = notAFileMessage(exe); !refusal.empty()) ed.message(refusal);
    return false;
}
} // namespace

void locateGame(Editor& ed) {
    GameInstall& in = ed.install;
    in.tried.clear();
    if (!in.overrideExecutable.empty()) {
        const std::string& exe = in.overrideExecutable;
        if (executableFound(ed, exe)) {
            in.Located = true;
            in.GameFolder = folderOf(exe);
        } else {
            in.Located = false;
            // A folder given is looked in for the executable.
            std::string why = notAFileMessage(exe);
            if (why.empty() && iequals(fileNamePart(exe), "GP4.exe") && folderExists(folderOf(exe)))
                why = folderOf(exe) + " holds no " + fileNamePart(exe);
            if (why.empty()) why = exe + ": no such file or folder";
            in.tried.push_back("the game given for this run: " + why);
        }
        return;
    }
    const std::string n = fileNamePart(ed.settings.readString("", "GP4Path").value_or("\\GP4.exe"));
    // Places that named something the game is not in: said when a later
    // place finds it, so that the user can mend or remove them.
    std::vector<std::string> passedOver;
    bool named = false;
    for (std::size_t i = 0;; ++i) {
        const std::optional<KeyPlace> read = ed.machineKey.readPlace(i);
        if (!read) break;
        const KeyPlace& place = *read;
        if (!place.directory) {
            in.tried.push_back(place.where + ": " + place.why);
            if (!place.empty) passedOver.push_back(in.tried.back());
            continue;
        }
        named = true;
        const std::string& dir = *place.directory;
        const std::string candidate = resolveCaseInsensitive(joinPath(dir, n));
        if (executableFound(ed, candidate)) {
            in.Located = true;
            in.GameFolder = folderOf(candidate);
            if (!passedOver.empty()) {
                std::string text;
                for (const auto& line : passedOver) text += line + "\n";
                ed.message(text + "The game found through " + place.where + " is used: " + in.GameFolder);
            }
            return;
        }
        std::string refusal = notAFileMessage(candidate);
        if (!refusal.empty()) in.tried.push_back(place.where + ": " + refusal);
        else if (folderExists(resolveCaseInsensitive(dir))) in.tried.push_back(place.where + ": " + dir + " holds no " + n);
        else in.tried.push_back(place.where + ": it names " + dir + ", which does not exist");
        passedOver.push_back(in.tried.back());
    }
    // A key that names nothing leaves a game found earlier in this run (one
    // chosen while the key could not be written) in use.
    if (named) in.Located = false;
}

void chooseGP4Path(Editor& ed) {
    FileDialogRequest req;
    req.title = "Choose GP4 Path";
    req.filters = {{"GP4.exe", "*.exe"}};
    if (ed.install.Located) req.initialFolder = ed.install.GameFolder;
    req.fileName = ed.settings.readString("", "GP4Path").value_or("GP4.exe");
    std::error_code ec;
    auto cwd = std::filesystem::current_path(ec);
    FileDialogResult r = ed.dialogs.openFile(req);
    if (!ec) std::filesystem::current_path(cwd, ec);
    if (r.accepted && !r.path.empty()) useChosenGame(ed, r.path);
    if (ed.install.GameFolder.empty()) {
        ed.message("Sorry but Quillon will now terminate.", {}, MessageIcon::Critical);
        if (ed.view) ed.view->terminate();
    }
}

void useChosenGame(Editor& ed, const std::string& executable) {
    if (!executableFound(ed, executable)) return;
    // The choice is kept only when the game imports: a refused executable
    // leaves the settings, the game's key and the editor as they were. The
    // import reads the chosen file directly; the key is written once it
    // succeeded.
    auto oldPath = ed.settings.readString("", "GP4Path");
    GameInstall oldInstall = ed.install;
    EditSnapshot oldState = takeSnapshot(ed);
    std::vector<Entry> oldBaseline = ed.importBaseline;
    ed.settings.writeString("", "GP4Path", executable);
    ed.install.overrideExecutable = executable;
    try {
        importAll(ed);
    } catch (const Error& e) {
        ed.settings.writeString("", "GP4Path", oldPath.value_or(""));
        ed.install = oldInstall;
        restoreSnapshot(ed, oldState);
        ed.importBaseline = std::move(oldBaseline);
        std::string why = std::string(e.what()) + "\nThe GP4 path was not changed.";
        if (!ed.install.GameFolder.empty()) throw Error(why + " The editor keeps the game it had.");
        ed.warn(why);
    }
    if (ed.install.overrideExecutable == executable) {
        // A game chosen now replaces one given for this run only; it was
        // recorded in the run's settings.
        ed.install.overrideExecutable.clear();
        ed.machineKey.writeDirectory(folderOf(executable));
    }
}

namespace {
void importGame(Editor& ed, bool endHistory) {
    auto& s = ed.store;
    // 1
    locateGame(ed);
    if (!ed.install.Located) {
        ed.message("Please choose your GP4 folder");
        chooseGP4Path(ed);
        return;
    }
    // Nothing is read while another run writes; what a stopped run left
    // is completed or removed first. A folder that cannot hold the lock
    // file cannot have been written by the editor either.
    std::vector<std::unique_ptr<GameFolderLock>> reading;
    try {
        reading = lockGameFolders(ed);
    } catch (const FileError&) {
    }
    if (!reading.empty()) recoverInterruptedWrites(ed);
    // 2
    ed.install.ProgramFolder = programFolder();
    ed.window.calculatorShown = false;
    fsData(ed.window, false, &s);
    if (ed.view) ed.view->layoutChanged();
    // 3
    s.setText("LMDEdit107", ed.settings.readString(settings_names::kSection, "PerfRatio").value_or("10.3391"));
    // 4
    ed.state.missingCarshape = false;
    ed.state.ShowMissingTextures = true;
    ed.state.LiveUpdates = 0;
    ed.state.TeamLabels.clear();
    ed.state.ImageSwapQueue.clear();
    ed.state.ImageNames = defaultImageNames();
    ed.imageFiles = defaultImageNames();
    ed.state.quickCamButton = 0;
    run(ed, ImportStep::ResetTools);
    // 5
    s.setIndex("LMDF1Year", ed.settings.readInt(settings_names::kSection, "F1Year").value_or(0));
    run(ed, ImportStep::SeasonOrder);
    s.setIndex("LMDItem", 0);
    s.setIndex("LMDEvent", 0);
    // 6 .. 13
    run(ed, ImportStep::ReadExecutable);
    run(ed, ImportStep::ReadTyrePositions);
    run(ed, ImportStep::ReadTyreBrands);
    run(ed, ImportStep::ReadSavedState);
    run(ed, ImportStep::ReadCarshapeNames);
    run(ed, ImportStep::ShowImages);
    run(ed, ImportStep::ReadArchive);
    run(ed, ImportStep::FillCockpit);
    // 14
    bool archiveAndNames = fileExists(ed.carsWadPath()) && !ed.tables.CarshapeNames[0].empty();
    for (int t = 0; t < kTeams; ++t) {
        if (ed.fillTeam) ed.fillTeam(t);
        s.setEnabled(key("PanelRC", t + 20), false);
        s.setEnabled(key("PanelAC", t + 20), false);
        std::string label = mister(ed.tables.TeamNames[t]);
        for (int base : {46, 150, 115}) s.setCaption(key("Panel", base + t), label);
        s.setCaption(key("TFormSave.Label", 1 + t), label);
        if (archiveAndNames) ed.state.TeamLabels.push_back(label);
    }
    // 15
    s.setIndex("LMDDelTeam", 0);
    // 16
    if (archiveAndNames) run(ed, ImportStep::ApplyCarshapeNames);
    // 17
    if (!ed.tables.CarshapeNames[0].empty() && ed.state.TeamLabels.size() == 11) {
        for (const char* k : {"LMDImage1", "LMDImage2", "LMDTeam1", "LMDTeam2"}) s.setItems(k, ed.state.TeamLabels);
        s.setIndex("LMDImage1", 0);
        s.setIndex("LMDTeam1", 0);
        s.setIndex("LMDImage2", 1);
        s.setIndex("LMDTeam2", 1);
    }
    // 18 .. 20
    run(ed, ImportStep::FillDrivers);
    run(ed, ImportStep::FillCameras);
    run(ed, ImportStep::BuildDriverSelectors);
    // 21
    ed.state.SelectedCamera.number = 105;
    ed.state.LiveUpdates = 1;
    ed.state.SaveSelectAll = true;
    highSelCam(ed);
    // 22
    carRefresh(ed, 0);
    // 23
    ed.setStatus("Import Done");
    if (endHistory) ed.history.clear();
    ed.importBaseline = ed.store.snapshot();
    // What was read, to tell later whether another writer changed it (still
    // under the lock the reading holds).
    recordGameFiles(ed);
}
} // namespace

void importAll(Editor& ed) { importGame(ed, true); }
void importAllKeepingHistory(Editor& ed) { importGame(ed, false); }

void applyAll(Editor& ed) {
    // Nothing is written before the one commit below, and every error on
    // the way says so (a file error from the write itself says it already).
    const std::string unchanged = std::string("\n") + (kNothingChanged + 1);
    bool merged = false;
    try {
        // Every file Apply All writes changes as one set: all old or all new.
        // What another writer changed since Import All is kept: the user's
        // changes go onto the files as they now stand.
        merged = withMergedGameWrite(ed, [&](GameWriteTransaction&) {
            run(ed, ApplyStep::CamerasToTables);
            for (int t = 0; t < kTeams; ++t)
                if (ed.teamToTables) ed.teamToTables(t);
            run(ed, ApplyStep::DriversToTables);
            run(ed, ApplyStep::WriteExecutable);
            run(ed, ApplyStep::WriteTyrePositions);
            run(ed, ApplyStep::WriteTyreBrands);
            run(ed, ApplyStep::WriteSavedState);
            run(ed, ApplyStep::SwapImages);
            run(ed, ApplyStep::AddMissingTextures);
        });
    } catch (const FileError&) {
        throw;
    } catch (const ConversionError& e) {
        throw ConversionError(e.what() + unchanged, e.key);
    } catch (const FormatError& e) {
        throw FormatError(e.what() + unchanged);
    } catch (const Error& e) {
        throw Error(e.what() + unchanged);
    }
    showWhatFilesHold(ed.store);
    ed.state.ShowMissingTextures = false;
    try {
        run(ed, ApplyStep::CheckMissingTextures);
    } catch (...) {
        ed.state.ShowMissingTextures = true;
        throw;
    }
    ed.state.ShowMissingTextures = true;
    ed.setStatus(merged ? "All game data have been updated; what another program changed meanwhile was kept."
                        : "All game data have been updated.");
    // The files now hold what the editor shows: nothing is pending.
    ed.importBaseline = ed.store.snapshot();
}

void formClose(Editor& ed) {
    using namespace settings_names;
    for (int i = 0; i < 6; ++i) ed.settings.writeString(kSection, kVirtualCam[i], ed.store.text(key("LMDEdit", 104 + 10 * i)));
    ed.settings.writeString(kSection, "PerfRatio", ed.store.text("LMDEdit107"));
    if (ed.store.index("LMDF1Year") >= 0) ed.settings.writeInt(kSection, "F1Year", ed.store.index("LMDF1Year"));
    ed.settings.sync();
}

void registerCoreCommands(Editor& ed) {
    ed.addCommand("Import", [&ed](const std::string&) { importAll(ed); });
    ed.addCommand("ImportClick", [&ed](const std::string&) { importAll(ed); });
    ed.addCommand("ExportClick", [&ed](const std::string&) { applyAll(ed); });
    ed.addCommand("ManualGP4Path1Click", [&ed](const std::string&) { chooseGP4Path(ed); });
    ed.addCommand("Quit1Click", [&ed](const std::string&) {
        if (ed.view) ed.view->closeMainWindow();
        else formClose(ed);
    });
    ed.addCommand("FormClose", [&ed](const std::string&) { formClose(ed); });
    auto about = [&ed](const std::string&) {
        if (ed.view) ed.view->showWindow("TForm2");
    };
    ed.addCommand("AboutVeltrano1Click", about);
    ed.addCommand("AboutClick", about);
    ed.addCommand("TForm2.LMDButton1Click", [&ed](const std::string&) {
        if (ed.view) ed.view->hideWindow("TForm2");
    });
    // Page change: the sender is the new page index.
    ed.addCommand("OngletsChange", [&ed](const std::string& page) {
        int p = page.empty() ? ed.window.activePage : parseInt(page);
        ongletsChange(ed.window, p, &ed.store);
        formResize(ed.window);
        if (ed.view) ed.view->layoutChanged();
    });
    ed.addCommand("Undo", [&ed](const std::string&) { ed.history.undo(); });
    ed.addCommand("ShowPendingChanges1Click", [&ed](const std::string&) {
        if (ed.view) ed.view->showWindow("PendingChanges");
    });
    ed.addCommand("Redo", [&ed](const std::string&) { ed.history.redo(); });
    ed.addCommand("FormResize", [&ed](const std::string&) {
        formResize(ed.window);
        if (ed.view) ed.view->layoutChanged();
    });
}

} // namespace vt
