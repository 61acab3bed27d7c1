#pragma once
// Connects widgets to the editor's store. Each bound widget is a view of one
// store key: it registers a refresh function that the binder calls for every
// change notification of that key, and sends user edits back through the
// store (so that the key's change rule runs) at the command boundary. Store
// changes never echo back as user edits: the widgets listen only to signals
// that user actions raise.
//
// Commands run through run(): a command that no subsystem registered is
// ignored quietly; an error ends the command and is shown as a message.
#include "veltrano/core/History.h"
#include "veltrano/core/ParameterStore.h"
#include "veltrano/core/Platform.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace vt {

class Editor;

class StoreBinder : public QObject {
    Q_OBJECT
public:
    using Refresh = std::function<void(Field)>;

    explicit StoreBinder(Editor& ed, QObject* parent = nullptr);
    ~StoreBinder() override;

    Editor& ed;

    // Binds a widget to a key: the refresh function runs once at once with
    // Field::Text and then for every change of the key while the widget
    // lives. Enabled changes are applied to the widget here.
    void bind(const std::string& key, QWidget* widget, Refresh refresh);
    // True when the key exists in the store.
    bool has(const std::string& key) const;

    // Runs a command by its handler name with the sending control's key.
    void run(const std::string& command, const std::string& sender = {});
    // Runs a store edit at the command boundary as one undo step named
    // "name"; a non-empty mergeKey merges consecutive edits (keystrokes).
    void edit(const std::string& name, const std::string& mergeKey, const std::function<void()>& f);
    // A gesture spanning several events (a mouse drag): every command and
    // edit between begin and end is one undo step. A dialog or a later
    // press may end it first (History::beginDrag); endDrag then does nothing.
    History::Ticket beginDrag(const std::string& name);
    void endDrag(History::Ticket t);
    // True while the drag of the ticket is open.
    bool dragOpen(History::Ticket t) const;
    // Runs a command with the pointer position of the mouse event that fired
    // it, so that the drag rules see where the pointer is.
    void runAt(const std::string& command, const std::string& sender, QPoint globalPos);

    // Where the mouse handlers' pointer position goes (the dialogs the rules
    // ask); unset: the rules read the system cursor.
    std::function<void(std::optional<Point>)> pointerHook;
    // Called after every command and edit (the window refreshes the state
    // that has no store key: the quick-camera bar).
    std::function<void()> afterCommand;
    // Asked before every command run(); false stops it (the window asks
    // about unapplied changes there).
    std::function<bool(const std::string& command)> beforeCommand;

private:
    void onChange(const Change& c);
    struct Binding {
        QPointer<QWidget> widget;
        Refresh refresh;
    };
    std::unordered_map<std::string, std::vector<Binding>> bindings_;
    int listener_ = 0;
};

} // namespace vt
