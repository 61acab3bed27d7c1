#pragma once
// Start-up, locating the game, and the Import All / Apply All cycle.
#include <string>

namespace vt {

class Editor;

// Settings names and defaults.
namespace settings_names {
inline constexpr const char* kSection = "Veltrano";
inline constexpr const char* kVirtualCam[6] = {"VirtualCamX", "VirtualCamY", "VirtualCamZ",
                                               "VirtualCamDir", "VirtualCamPitch", "VirtualCamRoll"};
inline constexpr const char* kVirtualCamDefaults[6] = {"69", "-27", "65", "-90", "-39", "0"};
} // namespace settings_names

// LocateGame: finds the game; sets Located and GameFolder.
void locateGame(Editor& ed);
// ChooseGP4Path: lets the user pick the game executable, records it, imports.
void chooseGP4Path(Editor& ed);
// Uses a game executable the user chose: imports it, and records it (the
// settings' GP4Path and the game's key) once the import succeeded. A file
// that is not there, or that does not import, leaves the editor as it was
// (a warning says why; Error when the editor had a game before).
void useChosenGame(Editor& ed, const std::string& executable);
// Import All and Apply All.
void importAll(Editor& ed);
// Import All leaving the undo history as it is, for a caller that may put
// the editor back as it was (the merge with what other writers changed).
void importAllKeepingHistory(Editor& ed);
void applyAll(Editor& ed);
// FormClose: writes the settings.
void formClose(Editor& ed);
// Uses a game folder or executable for this run only (settings untouched).
void useGameForThisRun(Editor& ed, const std::string& folderOrExecutable);
// Binds the core commands (Import, ExportClick, ManualGP4Path1Click, Quit1Click,
// AboutVeltrano1Click, AboutClick, TForm2.LMDButton1Click, OngletsChange).
void registerCoreCommands(Editor& ed);

} // namespace vt
