/*
 * Connects Qt widgets to the editor's store and routes UI actions back into the editor. On
 * construction it subscribes to store changes, and the destructor drops that subscription. bind
 * records widgets per lower-cased key, and onChange refreshes every widget recorded under the
 * changed key. run, edit and runAt wrap editor commands and gestures in the optional
 * beforeCommand, afterCommand and pointerHook callbacks, while the drag methods forward straight
 * to the editor's history.
 */
#include "veltrano/ui/StoreBinder.h"

#include "veltrano/core/Editor.h"
#include "veltrano/core/Paths.h"

namespace vt {

StoreBinder::StoreBinder(Editor& e, QObject* parent) : QObject(parent), ed(e) {
    listener_ = ed.store.subscribe([this](const Change& c) { onChange(c); });
}

StoreBinder::~StoreBinder() { ed.store.unsubscribe(listener_); }

bool StoreBinder::has(const std::string& key) const { return ed.store.has(key); }

void StoreBinder::bind(const std::string& key, QWidget* widget, Refresh refresh) {
    // A key the store lacks leaves the widget untouched and unbound, so it never receives updates.
    if (!ed.store.has(key)) return;
    widget->setEnabled(ed.store.enabled(key));
    // An initial Text refresh makes the widget show the current value before any change arrives.
    refresh(Field::Text);
    // Keys are lower-cased both here and in onChange, so binding and notification match regardless
    // of case.
    bindings_[toLower(key)].push_back(Binding{widget, std::move(refresh)});
}

void StoreBinder::onChange(const Change& c) {
    auto it = bindings_.find(toLower(c.key));
    if (it == bindings_.end()) return;
    // Because the loop walks a copy, widgets bound during this pass are not refreshed for the
    // current change.
    auto list = it->second; // a refresh may bind more widgets
    for (auto& b : list) {
        if (!b.widget) continue;
        if (c.field == Field::Enabled) b.widget->setEnabled(ed.store.enabled(c.key));
        b.refresh(c.field);
    }
}

void StoreBinder::run(const std::string& command, const std::string& sender) {
    // If beforeCommand returns false, it cancels both the command and afterCommand.
    if (beforeCommand && !beforeCommand(command)) return;
    // An unknown command is skipped silently, but afterCommand still runs.
    if (ed.hasCommand(command)) ed.runCommand(command, sender);
    if (afterCommand) afterCommand();
}

void StoreBinder::edit(const std::string& name, const std::string& mergeKey, const std::function<void()>& f) {
    ed.gesture(name, mergeKey, f);
    if (afterCommand) afterCommand();
}

History::Ticket StoreBinder::beginDrag(const std::string& name) { return ed.history.beginDrag(name); }

void StoreBinder::endDrag(History::Ticket t) { ed.history.endDrag(t); }

bool StoreBinder::dragOpen(History::Ticket t) const { return ed.history.dragOpen(t); }

void StoreBinder::runAt(const std::string& command, const std::string& sender, QPoint globalPos) {
    // The pointer position is published only while the command runs; nullopt clears it afterwards.
    if (pointerHook) pointerHook(Point{globalPos.x(), globalPos.y()});
    run(command, sender);
    if (pointerHook) pointerHook(std::nullopt);
}

} // namespace vt
