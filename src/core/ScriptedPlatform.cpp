/*
 * Scripted platform services: settings held in a map under "section/name" keys, and dialogs that
 * answer from a queue of prepared answers instead of asking anyone. Each dialog consumes the front
 * answer only when its kind fits that dialog, and otherwise falls back to a refusing default. Each
 * dialog also appends a one-line entry to log and passes it to echo when echo is set.
 */
#include "veltrano/core/ScriptedPlatform.h"

#include "veltrano/core/NumberText.h"
#include "veltrano/core/PrintableText.h"

namespace vt {

static std::string slot(const std::string& s, const std::string& n) { return s + "/" + n; }

std::optional<std::string> MemorySettings::readString(const std::string& s, const std::string& n) {
    auto it = values.find(slot(s, n));
    if (it == values.end()) return std::nullopt;
    return it->second;
}
// A missing value and a stored string that does not parse as an int both read as absent.
std::optional<int> MemorySettings::readInt(const std::string& s, const std::string& n) {
    auto v = readString(s, n);
    int i;
    if (!v || !tryParseInt(*v, i)) return std::nullopt;
    return i;
}
void MemorySettings::writeString(const std::string& s, const std::string& n, const std::string& v) { values[slot(s, n)] = v; }
void MemorySettings::writeInt(const std::string& s, const std::string& n, int v) { values[slot(s, n)] = std::to_string(v); }

// Escapes line breaks and control bytes so each log entry stays on one line.
std::string oneLine(const std::string& t) { return printable(t); }

void ScriptedDialogs::showMessage(const std::string& text, const std::string& caption, MessageIcon icon) {
    messages.push_back(text);
    captions.push_back(caption);
    icons.push_back(icon);
    log.push_back("message: " + oneLine(text));
    if (echo) echo(log.back());
}

// Only a Yes or Cancel answer is consumed; any other kind stays queued for a later dialog, and the
// question gets no.
bool ScriptedDialogs::question(const std::string& text) {
    bool yes = false;
    if (!answers.empty() && (answers.front().kind == Answer::Yes || answers.front().kind == Answer::Cancel)) {
        yes = answers.front().kind == Answer::Yes;
        answers.pop_front();
    }
    log.push_back("question: " + oneLine(text) + " -> " + (yes ? "yes" : "cancel"));
    if (echo) echo(log.back());
    return yes;
}

PendingChoice ScriptedDialogs::askPending(const std::string& text) {
    PendingChoice c = PendingChoice::Cancel;
    if (!answers.empty()) {
        auto k = answers.front().kind;
        if (k == Answer::Yes || k == Answer::Discard || k == Answer::Cancel) {
            c = k == Answer::Yes ? PendingChoice::ApplyAll : k == Answer::Discard ? PendingChoice::Discard : PendingChoice::Cancel;
            answers.pop_front();
        }
    }
    // Indexed by the enum's value, so these names must follow PendingChoice's order, as the list
    // below must follow ConflictChoice's.
    static const char* const names[] = {"apply all", "discard", "cancel"};
    log.push_back("unapplied: " + oneLine(text) + " -> " + names[static_cast<int>(c)]);
    if (echo) echo(log.back());
    return c;
}

ConflictChoice ScriptedDialogs::askConflicts(const std::string& text) {
    ConflictChoice c = ConflictChoice::Cancel;
    if (!answers.empty()) {
        auto k = answers.front().kind;
        if (k == Answer::Mine || k == Answer::Theirs || k == Answer::Cancel) {
            c = k == Answer::Mine ? ConflictChoice::KeepMine : k == Answer::Theirs ? ConflictChoice::KeepTheirs : ConflictChoice::Cancel;
            answers.pop_front();
        }
    }
    static const char* const names[] = {"keep mine", "keep theirs", "cancel"};
    log.push_back("conflicts: " + oneLine(text) + " -> " + names[static_cast<int>(c)]);
    if (echo) echo(log.back());
    return c;
}

// Every request is recorded. A File answer accepts with its path, and overrides the filter index
// only when above 0. A Cancel answer is consumed, and any other kind is left queued; in both cases
// the dialog counts as cancelled.
FileDialogResult ScriptedDialogs::file(const FileDialogRequest& r, const char* what) {
    fileRequests.push_back(r);
    FileDialogResult res;
    res.filterIndex = r.filterIndex;
    if (!answers.empty() && answers.front().kind == Answer::File) {
        res.accepted = true;
        res.path = answers.front().path;
        if (answers.front().filterIndex > 0) res.filterIndex = answers.front().filterIndex;
        answers.pop_front();
    } else if (!answers.empty() && answers.front().kind == Answer::Cancel) {
        answers.pop_front();
    }
    log.push_back(std::string(what) + ": " + r.title + " -> " + (res.accepted ? res.path : "cancel"));
    if (echo) echo(log.back());
    return res;
}

FileDialogResult ScriptedDialogs::openFile(const FileDialogRequest& r) { return file(r, "open"); }
FileDialogResult ScriptedDialogs::saveFile(const FileDialogRequest& r) { return file(r, "save"); }

// The starting colour and custom colours are ignored, and a Colour answer is returned as given.
std::optional<std::uint32_t> ScriptedDialogs::chooseColour(std::uint32_t, const std::vector<std::string>&) {
    if (!answers.empty() && answers.front().kind == Answer::Colour) {
        auto c = answers.front().colour;
        answers.pop_front();
        log.push_back("colour: " + std::to_string(c));
        if (echo) echo(log.back());
        return c;
    }
    if (!answers.empty() && answers.front().kind == Answer::Cancel) answers.pop_front();
    log.push_back("colour: cancel");
    if (echo) echo(log.back());
    return std::nullopt;
}

} // namespace vt
