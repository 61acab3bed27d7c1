#pragma once
// Platform services that answer from memory and from a queue of answers:
// used by the command-line tool (answers given on the command line) and by
// the tests. A dialog with no queued answer is cancelled.
#include "veltrano/core/Platform.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vt {

// A message as one line: carriage returns and line feeds written as "\r" and
// "\n", other control characters escaped too (printable(), PrintableText.h).
std::string oneLine(const std::string& text);

class MemorySettings : public Settings {
public:
    std::map<std::string, std::string> values; // "section/name" -> value
    std::optional<std::string> readString(const std::string& section, const std::string& name) override;
    std::optional<int> readInt(const std::string& section, const std::string& name) override;
    void writeString(const std::string& section, const std::string& name, const std::string& value) override;
    void writeInt(const std::string& section, const std::string& name, int value) override;
};

class MemoryMachineKey : public MachineKey {
public:
    std::optional<std::string> directory;
    bool writable = true;
    std::optional<std::string> readDirectory() override { return directory; }
    bool writeDirectory(const std::string& folder) override {
        if (!writable) return false;
        directory = folder;
        return true;
    }
};

class ScriptedDialogs : public UserDialogs {
public:
    struct Answer {
        enum Kind { Yes, Cancel, File, Colour, Discard, Mine, Theirs } kind = Cancel;
        std::string path;
        int filterIndex = 0; // 0: keep the dialog's
        std::uint32_t colour = 0;
    };
    std::deque<Answer> answers;
    // What was shown, in order: "message: ...", "question: ... -> yes", "open: title", ...
    std::vector<std::string> log;
    std::vector<std::string> messages;
    std::vector<FileDialogRequest> fileRequests;
    int beeps = 0;
    Point pointer;
    // Called for every message, question and status-like event (the CLI prints).
    std::function<void(const std::string&)> echo;

    // Captions of the messages, in order ("" for the application title).
    std::vector<std::string> captions;
    std::vector<MessageIcon> icons;
    void showMessage(const std::string& text, const std::string& caption, MessageIcon icon) override;
    // Answered by a queued yes (Apply All), discard, or cancel; none: cancel.
    PendingChoice askPending(const std::string& text) override;
    // Answered by a queued mine or theirs, or cancel; none: cancel.
    ConflictChoice askConflicts(const std::string& text) override;
    bool question(const std::string& text) override;
    FileDialogResult openFile(const FileDialogRequest& request) override;
    FileDialogResult saveFile(const FileDialogRequest& request) override;
    std::optional<std::uint32_t> chooseColour(std::uint32_t initial, const std::vector<std::string>& custom) override;
    void beep() override { ++beeps; }
    Point pointerPosition() override { return pointer; }

    void answerYes() { answers.push_back(Answer{Answer::Yes, {}, 0, 0}); }
    void answerDiscard() { answers.push_back(Answer{Answer::Discard, {}, 0, 0}); }
    void answerMine() { answers.push_back(Answer{Answer::Mine, {}, 0, 0}); }
    void answerTheirs() { answers.push_back(Answer{Answer::Theirs, {}, 0, 0}); }
    void answerCancel() { answers.push_back(Answer{Answer::Cancel, {}, 0, 0}); }
    void answerFile(const std::string& path, int filterIndex = 0) { answers.push_back(Answer{Answer::File, path, filterIndex, 0}); }
    void answerColour(std::uint32_t c) { answers.push_back(Answer{Answer::Colour, {}, 0, c}); }

private:
    FileDialogResult file(const FileDialogRequest& request, const char* what);
};

} // namespace vt
