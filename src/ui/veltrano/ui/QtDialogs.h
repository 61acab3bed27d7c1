#pragma once
// The user's dialogs through Qt: message boxes, file dialogs, the colour
// dialog, the beep and the pointer position.
#include "veltrano/core/Platform.h"

#include <optional>

class QString;
class QWidget;

namespace vt {

// A file-type filter as the Qt file dialog reads it: the description with
// the real patterns in its closing parentheses ("All (*.*)" stays as it is,
// "GP4.exe" with "*.exe" becomes "GP4.exe (*.exe)").
QString qtNameFilter(const std::string& description, const std::string& pattern);

class QtDialogs : public UserDialogs {
public:
    void setParent(QWidget* parent) { parent_ = parent; }
    void showMessage(const std::string& text, const std::string& caption, MessageIcon icon) override;
    PendingChoice askPending(const std::string& text) override;
    ConflictChoice askConflicts(const std::string& text) override;
    bool question(const std::string& text) override;
    FileDialogResult openFile(const FileDialogRequest& request) override;
    FileDialogResult saveFile(const FileDialogRequest& request) override;
    std::optional<std::uint32_t> chooseColour(std::uint32_t initial, const std::vector<std::string>& custom) override;
    void beep() override;
    // The pointer of the mouse event being handled, when the window set one;
    // otherwise the system cursor.
    Point pointerPosition() override;
    void setPointer(std::optional<Point> p) { pointer_ = p; }
    // Unattended runs (pictures of the window): messages go to the standard
    // output, questions are answered Cancel and dialogs are cancelled.
    void setUnattended(bool on) { unattended_ = on; }

private:
    QWidget* parent_ = nullptr;
    std::optional<Point> pointer_;
    bool unattended_ = false;
};

} // namespace vt
