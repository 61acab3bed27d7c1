#include "ScriptRunner.h"
#include "veltrano/core/StepNames.h"

#include "CliSession.h"
#include "FieldDrag.h"
#include "StateJson.h"

#include "veltrano/core/FileIO.h"
#include "veltrano/core/NumberText.h"
#include "veltrano/core/Paths.h"
#include "veltrano/core/CodePage.h"
#include "veltrano/core/Utf8.h"
#include "veltrano/core/PendingChanges.h"

#include <algorithm>
#include <filesystem>
#include <map>

namespace vt::cli {

namespace {

// Takes the next word off the front of the line. A word in double quotes may
// hold spaces. Exactly one separating space after the word goes with it, so
// that what remains is "the rest of the line" as written.
std::string takeWord(std::string& rest) {
    std::size_t i = rest.find_first_not_of(" \t");
    if (i == std::string::npos) {
        rest.clear();
        return {};
    }
    std::string word;
    std::size_t end;
    if (rest[i] == '"' && rest.find('"', i + 1) != std::string::npos) {
        end = rest.find('"', i + 1);
        word = rest.substr(i + 1, end - i - 1);
        ++end;
    } else {
        end = rest.find_first_of(" \t", i);
        if (end == std::string::npos) end = rest.size();
        word = rest.substr(i, end - i);
    }
    if (end < rest.size()) ++end;
    rest.erase(0, end);
    return word;
}

// The rest of the line as a value: "" stands for the empty text.
std::string valueOf(const std::string& rest) { return rest == "\"\"" ? std::string() : rest; }

bool toInt(const std::string& text, int& out) { return tryParseInt(text, out); }

LineResult badUsage(const std::string& why) {
    say("error: " + why);
    return LineResult::BadUsage;
}

LineResult failed(const std::string& why) {
    say("error: " + why);
    return LineResult::Failed;
}

// The script command that changes a field of each kind.
const char* verbFor(Kind kind) {
    switch (kind) {
    case Kind::Text: return "set";
    case Kind::Caption: return "caption";
    case Kind::Colour: return "colour";
    case Kind::Position: return "position";
    case Kind::Index: return "select";
    case Kind::Checked: return "check";
    case Kind::Picture: break;
    }
    return "(nothing: pictures change through their handlers)";
}

// The click handler of the tyre-brand and gear up-downs.
std::string upDownClick(const std::string& key) {
    auto [family, n] = ParameterStore::splitKey(key);
    if (!iequals(family, "UpDown")) return {};
    if (n >= 1 && n <= 11) return "ChangeType";
    if (n >= 12 && n <= 22) return "UpDown12Click";
    return {};
}

std::string trimEnd(std::string s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n')) s.pop_back();
    return s;
}

} // namespace

int ScriptRunner::run(std::istream& in) {
    std::string line;
    while (std::getline(in, line)) {
        switch (runLine(line)) {
        case LineResult::Continue: break;
        case LineResult::Failed: return 1;
        case LineResult::BadUsage: return 2;
        case LineResult::Ended: return s_.view().terminated() ? 1 : 0;
        }
    }
    // Most likely a script that expected a dialog which never came.
    if (auto n = s_.dialogs().answers.size())
        say("note: " + std::to_string(n) + (n == 1 ? " queued answer was" : " queued answers were") + " not used");
    return 0;
}

LineResult ScriptRunner::runLine(const std::string& text) {
    std::string line = trimEnd(text);
    std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') return LineResult::Continue;
    say("> " + line);
    std::string rest = line.substr(first);
    std::string verb = takeWord(rest);
    LineResult r;
    try {
        if (verb == "set" || verb == "caption" || verb == "position" || verb == "colour" || verb == "select" ||
            verb == "check")
            r = change(verb, rest);
        else if (verb == "click") r = click(rest);
        else if (verb == "answer") r = answer(rest);
        else if (verb == "drag") r = drag(rest);
        else if (verb == "expect") r = expect(rest);
        else if (verb == "dump") r = dump(rest);
        else if (verb == "pending") r = pending();
        else return badUsage("unknown script command \"" + verb + "\"");
    } catch (const std::exception& e) {
        // The window's controls only ever send what a handler expects; a
        // script can send anything, and a handler that cannot take it must
        // not end the whole run.
        return failed(line.substr(first) + ": " + e.what());
    }
    if (r == LineResult::Continue && s_.view().ended()) return LineResult::Ended;
    return r;
}

// A field's text from a script line. Fields hold UTF-8; a script saved in
// the game's code page (Windows-1252) is read as such, with a note.
std::string ScriptRunner::textOf(const std::string& rest) {
    std::string v = valueOf(rest);
    if (isUtf8(v)) return v;
    v = codePageToUtf8(v);
    say("note: the text is not UTF-8 and was read as the game's code page (Windows-1252): \"" + v + "\"");
    return v;
}

LineResult ScriptRunner::change(const std::string& verb, const std::string& line) {
    std::string rest = line;
    std::string k = takeWord(rest);
    if (k.empty()) return badUsage(verb + ": a key is needed");
    Editor& ed = s_.editor();
    if (!ed.store.has(k)) return failed("no field named \"" + k + "\"");
    std::function<void()> edit;
    const Entry& e = ed.store.entry(k);
    if (const char* right = verbFor(e.kind); verb != right && !(verb == "set" && e.kind == Kind::Caption))
        return failed(e.name + " is changed with \"" + right + "\", not \"" + verb + "\"");
    if (verb == "set") {
        std::string v = textOf(rest);
        // The field takes no more letters than it can hold, as when the
        // text is typed or pasted into it.
        std::string_view held = e.maxLength > 0 ? firstLetters(v, static_cast<std::size_t>(e.maxLength)) : std::string_view(v);
        if (held.size() < v.size()) {
            v = std::string(held);
            say("note: " + e.name + " holds at most " + std::to_string(e.maxLength) + " characters: \"" + v + "\"");
        }
        edit = [&ed, k, v] { ed.store.setText(k, v); };
    } else if (verb == "caption") {
        std::string v = textOf(rest);
        edit = [&ed, k, v] { ed.store.setCaption(k, v); };
    } else if (verb == "colour") {
        int c[3];
        for (int& x : c)
            if (!toInt(takeWord(rest), x) || x < 0 || x > 255) return badUsage("colour: three values 0 to 255 are needed");
        std::uint32_t v = static_cast<std::uint32_t>(c[0] | (c[1] << 8) | (c[2] << 16));
        edit = [&ed, k, v] { ed.store.setColour(k, v); };
    } else {
        int n;
        if (!toInt(takeWord(rest), n)) return badUsage(verb + ": a number is needed");
        if (verb == "check" && n != 0 && n != 1) return badUsage("check: 0 or 1 is needed");
        // Only what the control offers can be chosen.
        if (verb == "select" && (n < -1 || n >= static_cast<int>(e.items.size())))
            return failed(e.name + " has no item " + std::to_string(n) + " (it has " + std::to_string(e.items.size()) + ")");
        if (verb == "position" && (n < e.minimum || n > std::max(e.minimum, e.maximum)))
            return failed(e.name + " runs from " + std::to_string(e.minimum) + " to " + std::to_string(e.maximum));
        if (verb == "position") edit = [&ed, k, n] {
            ed.store.setPosition(k, n);
            // An up-down's click handler runs after the new position is set.
            std::string click = upDownClick(k);
            if (!click.empty() && ed.hasCommand(click)) ed.call(click, ed.store.entry(k).name);
        };
        else if (verb == "select") edit = [&ed, k, n] { ed.store.setIndex(k, n); };
        else edit = [&ed, k, n] { ed.store.setChecked(k, n == 1); };
    }
    // One line is one user gesture, which Undo takes back as a whole.
    std::string step = verb == "set" || verb == "caption" ? typingStepName(e.name) : changeStepName(e.name);
    if (!ed.gesture(step, {}, edit)) return failed(verb + " " + k + " ended on an error");
    return LineResult::Continue;
}

LineResult ScriptRunner::click(const std::string& line) {
    std::string rest = line;
    std::string handler = takeWord(rest);
    if (handler.empty()) return badUsage("click: a handler name is needed");
    Editor& ed = s_.editor();
    if (!ed.hasCommand(handler)) return failed("no handler named \"" + handler + "\"");
    // Undo and redo say which step they took back or did again.
    std::string step;
    bool undo = iequals(handler, "Undo"), redo = iequals(handler, "Redo");
    if (undo) step = ed.history.undoName();
    if (redo) step = ed.history.redoName();
    if (!ed.runCommand(handler, rest)) return failed(handler + " ended on an error");
    if (undo || redo) say(std::string(undo ? "undo: " : "redo: ") + (step.empty() ? "nothing to " + toLower(handler) : step));
    return LineResult::Continue;
}

LineResult ScriptRunner::answer(const std::string& line) {
    std::string rest = line;
    std::string kind = takeWord(rest);
    auto& d = s_.dialogs();
    if (kind == "yes" || kind == "cancel") {
        if (kind == "yes") d.answerYes();
        else d.answerCancel();
        return LineResult::Continue;
    }
    if (kind == "file") {
        std::string path = takeWord(rest);
        if (path.empty()) return badUsage("answer file: a path is needed");
        int filter = 0;
        std::string f = takeWord(rest);
        if (!f.empty() && (!toInt(f, filter) || filter < 1)) return badUsage("answer file: the filter index is a number from 1");
        std::error_code ec;
        auto abs = std::filesystem::absolute(path, ec);
        d.answerFile(ec ? path : abs.string(), filter);
        return LineResult::Continue;
    }
    if (kind == "colour") {
        int c[3];
        for (int& x : c)
            if (!toInt(takeWord(rest), x) || x < 0 || x > 255) return badUsage("answer colour: three values 0 to 255 are needed");
        d.answerColour(static_cast<std::uint32_t>(c[0] | (c[1] << 8) | (c[2] << 16)));
        return LineResult::Continue;
    }
    // Values changed both here and in the game files: keep mine or theirs.
    if (kind == "mine" || kind == "theirs") {
        if (kind == "mine") d.answerMine();
        else d.answerTheirs();
        return LineResult::Continue;
    }
    return badUsage("answer: yes, cancel, mine, theirs, file PATH [FILTER_INDEX] or colour R G B");
}

LineResult ScriptRunner::drag(const std::string& line) {
    std::string rest = line;
    std::string k = takeWord(rest);
    int dx, dy;
    if (k.empty() || !toInt(takeWord(rest), dx) || !toInt(takeWord(rest), dy)) return badUsage("drag: KEY DX DY");
    Editor& ed = s_.editor();
    if (!ed.store.has(k)) return failed("no field named \"" + k + "\"");
    std::string why;
    if (!dragField(ed, s_.dialogs(), k, dx, dy, why)) return failed(why);
    return LineResult::Continue;
}

LineResult ScriptRunner::expect(const std::string& line) {
    std::string rest = line;
    std::string k = takeWord(rest);
    std::string field = takeWord(rest);
    if (k.empty() || field.empty()) return badUsage("expect: KEY FIELD VALUE");
    std::string value = valueOf(rest);
    Editor& ed = s_.editor();
    std::vector<StateField> fields;
    if (ed.store.has(k)) fields = entryFields(ed.store.entry(k));
    else if (iequals(k, "state")) fields = editorFields(ed);
    else return failed("expect: no field named \"" + k + "\"");
    for (auto& f : fields) {
        if (!iequals(f.name, field)) continue;
        if (fieldMatches(f, value)) return LineResult::Continue;
        return failed("expect " + k + " " + field + ": expected " + value + ", found " + f.plain);
    }
    return failed("expect: " + k + " has no field \"" + field + "\"");
}

LineResult ScriptRunner::pending() {
    for (const auto& row : pendingChanges(s_.editor())) {
        // A picture swap has no values: its name says it all.
        if (row.key.empty()) say("pending: " + row.field);
        else say("pending: " + row.field + ": " + row.imported + " -> " + row.current);
    }
    return LineResult::Continue;
}

LineResult ScriptRunner::dump(const std::string& line) {
    std::string path = valueOf(line);
    if (path.empty()) return badUsage("dump: a file name is needed");
    Editor& ed = s_.editor();
    if (!ed.guarded([&] { writeTextFileAtomic(path, stateJson(ed)); })) return failed("dump " + path + " failed");
    return LineResult::Continue;
}

} // namespace vt::cli
