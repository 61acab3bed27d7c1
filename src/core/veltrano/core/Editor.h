#pragma once
// The editor's whole working state and the platform it runs on. The main
// window (or the CLI) owns one Editor for the program's lifetime; every
// subsystem binds its change rules, commands and Import/Apply steps to it
// through its register function, so that the window, the CLI and the tests
// run the very same rules.
#include "veltrano/core/EditorState.h"
#include "veltrano/core/GameInstall.h"
#include "veltrano/core/GameTables.h"
#include "veltrano/core/History.h"
#include "veltrano/core/ParameterStore.h"
#include "veltrano/core/Platform.h"
#include "veltrano/core/PreviewState.h"
#include "veltrano/core/WindowState.h"

#include <any>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vt {

// The steps of Import All and Apply All that the file subsystems provide.
enum class ImportStep {
    ResetTools,         // step 4: the subsystems' own start values (calculator, quick cameras)
    SeasonOrder,        // step 5: the season-order rule
    ReadExecutable,     // step 6: INCams
    ReadTyrePositions,  // step 7
    ReadTyreBrands,     // step 8
    ReadSavedState,     // step 9: saved-state file and performance table
    ReadCarshapeNames,  // step 10: GetNames
    ShowImages,         // step 11: ImportGPIs
    ReadArchive,        // step 12: readDirectory, CheckMissingTextures
    FillCockpit,        // step 13
    ApplyCarshapeNames, // step 16
    FillDrivers,        // step 18
    FillCameras,        // step 19
    BuildDriverSelectors, // step 20
    Count
};

enum class ApplyStep {
    CamerasToTables,    // step 1
    DriversToTables,    // step 3
    WriteExecutable,    // step 4
    WriteTyrePositions, // step 5
    WriteTyreBrands,    // step 6
    WriteSavedState,    // step 7
    SwapImages,         // step 8
    AddMissingTextures, // step 9
    CheckMissingTextures, // step 10
    Count
};

// The settings as one run sees them. For a game given on the command line
// the three path settings (GP4Path, CarsWadPath, GpiPath) live in memory for
// this run only, so that the user's settings stay untouched while the
// commands that change those paths still take effect.
class RunSettings : public Settings {
public:
    explicit RunSettings(Settings& base) : base_(base) {}
    void isolatePaths(bool on) { isolate_ = on; }
    std::optional<std::string> readString(const std::string& section, const std::string& name) override;
    std::optional<int> readInt(const std::string& section, const std::string& name) override;
    void writeString(const std::string& section, const std::string& name, const std::string& value) override;
    void writeInt(const std::string& section, const std::string& name, int value) override;
    void sync() override { base_.sync(); }

private:
    bool isolated(const std::string& section, const std::string& name) const;
    Settings& base_;
    bool isolate_ = false;
    std::map<std::string, std::string> paths_;
};

// The platform's dialogs as the editor shows them. Each one that takes the
// user's mouse and keys (a message, a question, a file or colour dialog)
// first tells the history, so that no drag waits for a release the dialog
// took (History::interrupt).
class GestureDialogs : public UserDialogs {
public:
    GestureDialogs(UserDialogs& base, History& history) : base_(base), history_(history) {}
    void showMessage(const std::string& text, const std::string& caption, MessageIcon icon) override;
    PendingChoice askPending(const std::string& text) override;
    ConflictChoice askConflicts(const std::string& text) override;
    bool question(const std::string& text) override;
    FileDialogResult openFile(const FileDialogRequest& request) override;
    FileDialogResult saveFile(const FileDialogRequest& request) override;
    std::optional<std::uint32_t> chooseColour(std::uint32_t initial, const std::vector<std::string>& custom) override;
    void beep() override { base_.beep(); }
    Point pointerPosition() override { return base_.pointerPosition(); }

private:
    UserDialogs& base_;
    History& history_;
};

class Editor {
    RunSettings runSettings_;
    GestureDialogs dialogs_;

public:
    Editor(Settings& settings, MachineKey& machineKey, UserDialogs& dialogs);
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    ParameterStore store;
    GameTables tables;
    EditorState state;
    GameInstall install;
    PreviewState preview;
    WindowState window;

    Settings& settings; // the run's view of the user's settings
    RunSettings& runSettings() { return runSettings_; }
    MachineKey& machineKey;
    UserDialogs& dialogs; // the platform's, through GestureDialogs
    ViewHost* view = nullptr; // may be null (CLI, tests)
    History history{*this};
    // The store as the last Import All left it: what "pending changes" compare with.
    std::vector<Entry> importBaseline;
    // Which picture each team image file holds, by the file that held it at
    // Import All (see ImageArrangement.h). Apply All's image swaps change it;
    // undo and redo do not: they change what the window shows.
    std::vector<std::string> imageFiles;

    // Commands: handlers by their names ("ExportClick", "DefaultCams",
    // "TFormSave.LMDButton1Click" ...); the argument names the sender control
    // where the handler needs one.
    using Command = std::function<void(const std::string& sender)>;
    void addCommand(const std::string& name, Command c);
    bool hasCommand(const std::string& name) const;
    std::vector<std::string> commandNames() const;
    // Runs a command at the command boundary: an Error ends the operation and
    // is shown in a message box. Returns false when it ended on an error.
    bool runCommand(const std::string& name, const std::string& sender = {});
    // Runs a command from inside another operation: errors propagate to the
    // caller's boundary. Throws Error when no subsystem provides the command.
    void call(const std::string& name, const std::string& sender = {});
    // Runs any edit at the boundary in the same way.
    bool guarded(const std::function<void()>& f);
    // Runs one user gesture (a field edit, a drag, a colour choice) at the
    // boundary and records it as one undo step named "name".
    bool gesture(const std::string& name, const std::string& mergeKey, const std::function<void()>& f);

    // Import/Apply steps; a step that no subsystem provides is skipped.
    std::array<std::function<void()>, static_cast<int>(ImportStep::Count)> importSteps;
    std::array<std::function<void()>, static_cast<int>(ApplyStep::Count)> applySteps;
    // Step 14 of Import All: the conversions of team t's values; step 2 of
    // Apply All: team t's values back into the tables.
    std::function<void(int team)> fillTeam;
    std::function<void(int team)> teamToTables;
    // ImportGPIs: shows the images of the selected team.
    std::function<void()> showTeamImages;

    // Per-subsystem state, created on first use (the archive directory, the
    // missing-texture list, the performance calculator's choices ...).
    // Each kind of state has a small number of its own, so that finding it
    // is one index into a short table (rules ask for theirs at every run).
    template <class T> T& ext() {
        static const std::size_t id = nextExtId();
        if (id >= ext_.size()) ext_.resize(id + 1);
        auto& slot = ext_[id];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

    // Conveniences.
    void setStatus(const std::string& text);
    const std::string& status() const;
    void message(const std::string& text) { dialogs.message(text); }
    void message(const std::string& text, const std::string& caption, MessageIcon icon) {
        dialogs.showMessage(text, caption, icon);
    }
    // A message about something that did not work as the user may expect.
    void warn(const std::string& text) { dialogs.showMessage(text, {}, MessageIcon::Warning); }
    void requestRedraw() { if (view) view->requestRedraw(); }
    // The executable every reader and writer opens.
    std::string executablePath() const;
    // The saved-state file.
    std::string savedStatePath() const;
    // The car archive (setting CarsWadPath, default GameFolder/cars.wad).
    std::string carsWadPath() const;
    // The images folder shown (GpiPath) and the one swapped in.
    std::string displayImagesFolder() const;
    std::string gameImagesFolder() const;
    // A game file resolved without regard to letter case.
    std::string gameFile(const std::string& relative) const;

private:
    std::unordered_map<std::string, Command, NoCaseHash, NoCaseEqual> commands_; // lower-case names
    std::map<std::string, std::string> commandSpelling_;
    static std::size_t nextExtId();
    std::vector<std::shared_ptr<void>> ext_; // by the number nextExtId gave the kind
    std::string lastError_;
};

} // namespace vt
