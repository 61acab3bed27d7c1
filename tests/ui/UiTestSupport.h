#pragma once
// A main window over an editor with the scripted platform: the core commands
// and the editing rules are registered, live updates are on, and the mouse
// handlers see the pointer of the events the tests send.
#include "ScriptedEditor.h"

#include "veltrano/core/WindowState.h"
#include "veltrano/editorfiles/Module.h"
#include "veltrano/gamefiles/Module.h"
#include "veltrano/tools/Module.h"
#include "veltrano/wad/Module.h"
#include "veltrano/ui/MainWindow.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace vt::test {

struct WindowFixture : ScriptedEditor {
    std::unique_ptr<MainWindow> window;

    // allSubsystems: every subsystem registers its keys and rules first, as
    // the program does.
    explicit WindowFixture(bool allSubsystems = false) {
        if (allSubsystems) {
            registerGamefiles(ed);
            registerWad(ed);
        }
        registerTools(ed);
        if (allSubsystems) registerEditorfiles(ed);
        for (int i = 0; i < 3; ++i) {
            ed.store.setText("LMDSW" + std::to_string(i), "0");
            ed.store.setText("LMDDB" + std::to_string(i), "0");
        }
        for (int t = 0; t < 31; ++t)
            if (t <= 10 || t >= 20)
                for (const char* f : {"LMDTC", "LMDHP", "LMDEW"}) ed.store.setText(f + std::to_string(t), "0");
        for (int i = 1; i <= 12; ++i) ed.store.setText("LMDTP" + std::to_string(i), "0");
        // The archive code keeps the missing-texture list under this key.
        if (!ed.store.has("LMDMissingList")) ed.store.add("LMDMissingList", Kind::Index);
        window = std::make_unique<MainWindow>(ed);
        window->setPointerHook([this](std::optional<Point> p) {
            if (p) dialogs.pointer = *p;
        });
        // Import All puts the window into the narrow layout.
        fsData(ed.window, false, &ed.store);
        window->layoutChanged();
        ed.state.LiveUpdates = 1;
        window->show();
        (void)QTest::qWaitForWindowExposed(window.get());
    }
    ~WindowFixture() {
        window->hide();
        window.reset();
    }

    template <class W = QWidget> W* widget(const char* name) {
        W* w = window->findChild<W*>(QString::fromLatin1(name));
        if (!w) ADD_FAILURE() << "no widget " << name;
        return w;
    }
    // A mouse event with the left button held, at a point of the widget.
    static void mouse(QWidget* w, QEvent::Type type, QPoint local) {
        QPointF global = w->mapToGlobal(QPointF(local));
        Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, QPointF(local), global, Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    static void click(QWidget* w) {
        QPoint c = w->rect().center();
        mouse(w, QEvent::MouseButtonPress, c);
        mouse(w, QEvent::MouseButtonRelease, c);
    }
    void resizeWindow(int w, int h) {
        window->resize(w, h);
        QApplication::processEvents();
    }
};

} // namespace vt::test
