#pragma once
// What the platform provides to the editor: settings, the game's machine-wide
// key, the user's dialogs and the window host. The Qt implementations live in
// the platform and ui layers; tests and the CLI use scripted ones.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vt {

// Per-user settings "Software\Zenoq's Tools": section "" is the key itself,
// "Veltrano" its subkey.
class Settings {
public:
    virtual ~Settings() = default;
    virtual std::optional<std::string> readString(const std::string& section, const std::string& name) = 0;
    virtual std::optional<int> readInt(const std::string& section, const std::string& name) = 0;
    virtual void writeString(const std::string& section, const std::string& name, const std::string& value) = 0;
    virtual void writeInt(const std::string& section, const std::string& name, int value) = 0;
    virtual void sync() {}
};

// One place the game's key is kept in, as read now.
struct KeyPlace {
    std::string where;                    // the place, for messages: "the Wine prefix /home/u/.wine (...)"
    std::optional<std::string> directory; // the folder it names
    std::string why;                      // when it names none: why, in a few words
    bool empty = true;                    // without a folder: nothing at all is kept there
};

// The game's machine-wide key "\Software\Infogrames\Grand Prix 4\1.00\Install Dir",
// value "Directory".
class MachineKey {
public:
    virtual ~MachineKey() = default;
    // nullopt when the key cannot be opened.
    virtual std::optional<std::string> readDirectory() = 0;
    // false when the key cannot be written.
    virtual bool writeDirectory(const std::string& folder) = 0;
    // Place i of those the key is kept in (0, 1, ... in the order they are
    // tried), read now; nullopt past the last. A place is read only when
    // asked for. By default one place, the one readDirectory() reads.
    virtual std::optional<KeyPlace> readPlace(std::size_t i) {
        if (i > 0) return std::nullopt;
        KeyPlace p{"the game's key", readDirectory(), {}, true};
        if (!p.directory) p.why = "not found";
        return p;
    }
};

struct FileDialogRequest {
    std::string title;
    // Description and pattern pairs: {"Car datas file (*.car)", "*.car"}, ...
    std::vector<std::pair<std::string, std::string>> filters;
    int filterIndex = 1; // 1-based, as the dialogs count
    std::string initialFolder;
    std::string fileName;
    std::string defaultExtension;
};

struct FileDialogResult {
    bool accepted = false;
    std::string path;
    int filterIndex = 1;
};

struct Point { int x = 0, y = 0; };

// The icon of a message box: information, or a warning or a failure.
enum class MessageIcon { Information, Warning, Critical };

// The choices when unapplied changes would be lost.
enum class PendingChoice { ApplyAll, Discard, Cancel };

// The choices for values changed both in the editor and, by another
// program, in the game files: the editor's values for all, the files'
// values for all, or stop.
enum class ConflictChoice { KeepMine, KeepTheirs, Cancel };

class UserDialogs {
public:
    virtual ~UserDialogs() = default;
    // A message box with the application title and the information icon.
    void message(const std::string& text) { showMessage(text, {}, MessageIcon::Information); }
    // A message box with its own caption ("" for the application title) and icon.
    virtual void showMessage(const std::string& text, const std::string& caption, MessageIcon icon) = 0;
    // "Apply All / Discard / Cancel" before a command that would lose the
    // unapplied changes; the text says how many there are.
    virtual PendingChoice askPending(const std::string& text) = 0;
    // "Keep Mine / Keep Theirs / Cancel" when values were changed both in
    // the editor and in the game files; the text lists them.
    virtual ConflictChoice askConflicts(const std::string& text) = 0;
    // Yes/Cancel question; true for Yes.
    virtual bool question(const std::string& text) = 0;
    virtual FileDialogResult openFile(const FileDialogRequest& request) = 0;
    virtual FileDialogResult saveFile(const FileDialogRequest& request) = 0;
    // The colour dialog, opened with the given colour and custom colours
    // ("ColorA=RRGGBB" ...); nullopt when cancelled.
    virtual std::optional<std::uint32_t> chooseColour(std::uint32_t initial, const std::vector<std::string>& customColours) = 0;
    virtual void beep() = 0;
    virtual Point pointerPosition() = 0;
};

// The window and preview as the rules see them.
class ViewHost {
public:
    virtual ~ViewHost() = default;
    virtual void requestRedraw() {}
    // Shows a window by its class name ("TForm2", "TFormSave", "TFormMissingTex").
    virtual void showWindow(const std::string& /*className*/) {}
    virtual void hideWindow(const std::string& /*className*/) {}
    virtual void closeMainWindow() {}
    // The window state (page, widths, wide mode) changed.
    virtual void layoutChanged() {}
    // Shows a field: its page, focused; `problem`: its value could not be
    // used, and the field is marked until the next edit.
    virtual void showField(const std::string& /*key*/, bool /*problem*/ = true) {}
    // The program must end now (no game located).
    virtual void terminate() {}
};

} // namespace vt
