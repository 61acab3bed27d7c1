#include "veltrano/core/Editor.h"

#include "veltrano/core/FileIO.h"
#include "veltrano/core/Paths.h"
#include "veltrano/core/StepNames.h"
#include "veltrano/core/StoreKeys.h"

#include <algorithm>
#include <atomic>
#include <new>
#include <stdexcept>

namespace vt {

bool RunSettings::isolated(const std::string& section, const std::string& name) const {
    return isolate_ && section.empty() && (name == "GP4Path" || name == "CarsWadPath" || name == "GpiPath");
}
std::optional<std::string> RunSettings::readString(const std::string& section, const std::string& name) {
    if (!isolated(section, name)) return base_.readString(section, name);
    auto it = paths_.find(name);
    if (it == paths_.end()) return std::nullopt;
    return it->second;
}
std::optional<int> RunSettings::readInt(const std::string& section, const std::string& name) {
    return base_.readInt(section, name);
}
void RunSettings::writeString(const std::string& section, const std::string& name, const std::string& value) {
    if (isolated(section, name)) paths_[name] = value;
    else base_.writeString(section, name, value);
}
void RunSettings::writeInt(const std::string& section, const std::string& name, int value) {
    base_.writeInt(section, name, value);
}

std::size_t Editor::nextExtId() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

void GestureDialogs::showMessage(const std::string& text, const std::string& caption, MessageIcon icon) {
    history_.interrupt();
    base_.showMessage(text, caption, icon);
}
PendingChoice GestureDialogs::askPending(const std::string& text) {
    history_.interrupt();
    return base_.askPending(text);
}
ConflictChoice GestureDialogs::askConflicts(const std::string& text) {
    history_.interrupt();
    return base_.askConflicts(text);
}
bool GestureDialogs::question(const std::string& text) {
    history_.interrupt();
    return base_.question(text);
}
FileDialogResult GestureDialogs::openFile(const FileDialogRequest& request) {
    history_.interrupt();
    return base_.openFile(request);
}
FileDialogResult GestureDialogs::saveFile(const FileDialogRequest& request) {
    history_.interrupt();
    return base_.saveFile(request);
}
std::optional<std::uint32_t> GestureDialogs::chooseColour(std::uint32_t initial, const std::vector<std::string>& custom) {
    history_.interrupt();
    return base_.chooseColour(initial, custom);
}

// The dialogs keep a reference to the history, which is built after them;
// they reach it only when a dialog opens.
Editor::Editor(Settings& s, MachineKey& k, UserDialogs& d)
    : runSettings_(s), dialogs_(d, history), settings(runSettings_), machineKey(k), dialogs(dialogs_) {
    registerStoreKeys(store);
}

void Editor::addCommand(const std::string& name, Command c) {
    commands_[toLower(name)] = std::move(c);
    commandSpelling_[toLower(name)] = name;
}

bool Editor::hasCommand(const std::string& name) const { return commands_.find(std::string_view(name)) != commands_.end(); }

std::vector<std::string> Editor::commandNames() const {
    std::vector<std::string> v;
    for (auto& [k, n] : commandSpelling_) v.push_back(n);
    return v;
}

namespace {
// Commands that change the files the state was read from, or read other
// files: they cannot be undone and end the history.
bool endsHistory(const std::string& lower) {
    static const char* const names[] = {"import", "importclick", "manualgp4path1click", "manualcarswad1click",
                                        "lmdbutton15click", "changeimagespath1click", "restoreoriginals1click"};
    for (const char* n : names)
        if (lower == n) return true;
    return false;
}
// Commands that change no value: no step of their own.
bool recordsNoStep(const std::string& lower) {
    static const char* const names[] = {"undo", "redo", "exportclick", "formclose", "quit1click", "aboutclick",
                                        "aboutveltrano1click", "tform2.lmdbutton1click", "ongletschange", "formresize",
                                        "savequillonfile1click", "tformsave.lmdbutton1click", "saveperformancefile1click", "showmissingtexturelist1click",
                                        "tformmissingtex.lmdbutton1click", "tformmissingtex.formshow", "tformsave.formshow",
                                        "showpendingchanges1click"};
    for (const char* n : names)
        if (lower == n) return true;
    return false;
}
// The operation buttons: each run is an action of its own, a step even when
// it leaves every value as it was (a default on values already at their
// defaults), so that Undo never takes back the action before it instead.
bool isOperation(const std::string& lower) {
    if (lower.rfind("default", 0) == 0) return true;
    static const char* const names[] = {"lmdapplyclick",    "swapdriversbuttonclick", "lmdbutton11click",
                                        "lmdbutton12click", "lmdbutton13click",       "lmdbutton14click"};
    for (const char* n : names)
        if (lower == n) return true;
    return false;
}
} // namespace

namespace {
// A gesture that ends however its command leaves (an exception that no
// boundary catches included), so that no gesture stays open behind it.
class GestureScope {
public:
    GestureScope(History& h, bool on, const std::string& name, const std::string& mergeKey = {}) : h_(on ? &h : nullptr) {
        if (h_) h_->begin(name, mergeKey);
    }
    ~GestureScope() {
        if (h_) h_->end();
    }
    GestureScope(const GestureScope&) = delete;
    GestureScope& operator=(const GestureScope&) = delete;

private:
    History* h_;
};
} // namespace

bool Editor::runCommand(const std::string& name, const std::string& sender) {
    std::string lower = toLower(name);
    auto it = commands_.find(lower);
    if (it == commands_.end()) throw Error("Unknown command \"" + name + "\"");
    Command c = it->second;
    bool ends = endsHistory(lower);
    bool record = !ends && !recordsNoStep(lower);
    std::string caption = commandStepName(*this, commandSpelling_[lower], sender);
    bool ok = false;
    {
        GestureScope scope(history, record, caption);
        ok = guarded([&] { c(sender); });
        if (record && ok && isOperation(lower)) history.noteAction();
    }
    if (ends) history.clear();
    if (!ok) {
        // The status line says which command failed, with the first line of the reason.
        std::string why = lastError_.substr(0, lastError_.find_first_of("\r\n"));
        setStatus(caption + " failed: " + why);
    }
    return ok;
}

bool Editor::gesture(const std::string& name, const std::string& mergeKey, const std::function<void()>& f) {
    GestureScope scope(history, true, name, mergeKey);
    return guarded(f);
}

void Editor::call(const std::string& name, const std::string& sender) {
    auto it = commands_.find(std::string_view(name));
    if (it == commands_.end()) throw Error("Unknown command \"" + name + "\"");
    Command c = it->second;
    c(sender);
}

bool Editor::guarded(const std::function<void()>& f) {
    try {
        f();
        return true;
    } catch (const Error& e) {
        // A failure ends the running operation; bulk updates switch the
        // rules back on so that the editor stays usable.
        if (state.LiveUpdates <= 0) state.LiveUpdates = 1;
        lastError_ = e.what();
        dialogs.showMessage(e.what(), {}, MessageIcon::Warning);
        if (auto* c = dynamic_cast<const ConversionError*>(&e); c && !c->key.empty() && view) view->showField(c->key);
        return false;
    } catch (const std::bad_alloc&) {
        // A size read from a damaged file asked for more memory than there
        // is; the readers name their file, this is the last line.
    } catch (const std::length_error&) {
    }
    if (state.LiveUpdates <= 0) state.LiveUpdates = 1;
    dialogs.message("Not enough memory to complete the command; the command stopped there.");
    return false;
}

void Editor::setStatus(const std::string& text) {
    // A report on the status line ends an action (a load, a default).
    if (!text.empty()) history.noteAction();
    store.setCaption("Status", text, false);
}
const std::string& Editor::status() const { return store.text("Status"); }

std::string Editor::executablePath() const {
    if (auto p = settings.readString("", "GP4Path"); p && !p->empty()) return resolveCaseInsensitive(*p);
    if (!install.overrideExecutable.empty()) return resolveCaseInsensitive(install.overrideExecutable);
    return gameFile("GP4.exe");
}

std::string Editor::savedStatePath() const { return gameFile("f1gstate.sav"); }

std::string Editor::carsWadPath() const {
    // For a game given for this run only, the path settings are the run's own.
    if (auto p = settings.readString("", "CarsWadPath"); p && !p->empty()) return resolveCaseInsensitive(*p);
    return gameFile("cars.wad");
}

std::string Editor::gameImagesFolder() const {
    std::string f = gameFile("MenuData\\PC\\GP2001\\images\\");
    if (!f.empty() && f.back() != '/') f.push_back('/');
    return f;
}

std::string Editor::displayImagesFolder() const {
    if (auto p = settings.readString("", "GpiPath"); p && !p->empty()) {
        std::string f = resolveCaseInsensitive(*p);
        if (f.back() != '/') f.push_back('/');
        return f;
    }
    return gameImagesFolder();
}

std::string Editor::gameFile(const std::string& relative) const {
    return resolveCaseInsensitive(joinPath(install.GameFolder, relative));
}

} // namespace vt
