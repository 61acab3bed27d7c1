// A message box in the middle of a gesture takes the mouse release (or the
// next key) with it. Whatever box it was, the gesture ends there: Undo and
// Redo work afterwards and new edits get steps of their own.
#include "UiTestSupport.h"

#include "veltrano/core/Error.h"
#include "veltrano/core/FileIO.h"
#include "veltrano/ui/FieldWidgets.h"

#include <QAction>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>
#include <new>

namespace vt {
namespace {

// Every kind of box a rule may show while it runs.
struct Box {
    const char* name;
    std::function<void(Editor&)> show;
    bool whileTyping = true; // a box also while typing (otherwise a status note)
};
const Box kBoxes[] = {
    {"conversion error", [](Editor& ed) { ed.store.intValue("LMDEdit3"); }, false}, // holds "1-2"
    {"file error", [](Editor&) { readFile("/nonexistent-folder/GP4.exe"); }},
    {"warning", [](Editor& ed) { ed.warn("Sorry but you use an unknown GP4.exe file"); }},
    {"information", [](Editor& ed) { ed.message("Import Done"); }},
    {"question", [](Editor& ed) { ed.dialogs.question("Go on?"); }},
    {"unapplied changes", [](Editor& ed) { ed.dialogs.askPending("1 change has not been applied"); }},
    {"file dialog", [](Editor& ed) { ed.dialogs.openFile({}); }},
    {"colour dialog", [](Editor& ed) { ed.dialogs.chooseColour(0, {}); }},
    {"out of memory", [](Editor&) { throw std::bad_alloc(); }},
};

enum class Gesture { Typing, FieldDrag, PreviewDrag };
struct Mode {
    Gesture gesture;
    bool lateRelease; // the release comes after the box (otherwise the box kept it)
};

struct InterruptedGesture : ::testing::TestWithParam<Mode>, test::WindowFixture {
    const Box* armed = nullptr; // shown at the next change of a camera value
    int listener = 0;
    InterruptedGesture() {
        listener = ed.store.subscribe([this](const Change& c) {
            if (!armed || c.field != Field::Text || c.key.rfind("LMDEdit", 0) != 0) return;
            const Box* b = std::exchange(armed, nullptr);
            b->show(ed);
        });
    }
    ~InterruptedGesture() override { ed.store.unsubscribe(listener); }

    std::vector<std::string> values(const std::vector<std::string>& keys) {
        std::vector<std::string> v;
        for (const auto& k : keys) v.push_back(ed.store.text(k));
        return v;
    }
    void reset() {
        for (const char* k : {"LMDEdit14", "LMDEdit15", "LMDEdit24", "LMDEdit105", "LMDEdit115"}) ed.store.setText(k, "0");
        ed.store.setText("LMDEdit3", "1-2");
        ed.history.clear();
        dialogs.log.clear();
    }
    void undo() { widget<QAction>("Undo1")->trigger(); }
    void redo() { widget<QAction>("Redo1")->trigger(); }

    // Runs the gesture with the box in its middle; returns the keys it changes.
    std::vector<std::string> interrupted(const Box& box, Mode m) {
        if (m.gesture == Gesture::Typing) {
            auto* f = widget<QLineEdit>("LMDEdit14");
            f->setFocus();
            f->selectAll();
            QTest::keyClicks(f, "5");
            armed = &box;
            QTest::keyClicks(f, "6");
            return {"LMDEdit14"};
        }
        QWidget* w = m.gesture == Gesture::FieldDrag ? widget("LMDEdit14") : window->glView();
        QPoint start = w->rect().center();
        dialogs.pointer = Point{100, 100};
        mouse(w, QEvent::MouseButtonPress, start);
        dialogs.pointer = Point{110, 95};
        mouse(w, QEvent::MouseMove, start + QPoint(10, -5));
        armed = &box;
        dialogs.pointer = Point{120, 90};
        mouse(w, QEvent::MouseMove, start + QPoint(20, -10));
        if (m.lateRelease) mouse(w, QEvent::MouseButtonRelease, start + QPoint(20, -10));
        if (m.gesture == Gesture::FieldDrag) return {"LMDEdit14"};
        return {"LMDEdit105", "LMDEdit115"}; // the cockpit camera, X and Y
    }
};

TEST_P(InterruptedGesture, UndoRedoAndNewStepsWorkAfterEveryKindOfBox) {
    const Mode m = GetParam();
    for (const Box& box : kBoxes) {
        SCOPED_TRACE(box.name);
        reset();
        std::vector<std::string> keys = {"LMDEdit14"};
        if (m.gesture == Gesture::PreviewDrag) keys = {"LMDEdit105", "LMDEdit115"};
        const auto before = values(keys);
        interrupted(box, m);
        EXPECT_EQ(armed, nullptr) << "the gesture never reached its middle";
        if (m.gesture == Gesture::Typing && !box.whileTyping) {
            EXPECT_TRUE(dialogs.log.empty());
            EXPECT_EQ(ed.status(), "Cameras › Camera 2 › X: '1-2' is not a valid integer value");
        } else {
            ASSERT_FALSE(dialogs.log.empty()) << "no box came up";
        }
        const auto after = values(keys);
        ASSERT_NE(after, before);
        EXPECT_FALSE(ed.history.recording()) << "the gesture is still open";

        undo();
        EXPECT_EQ(values(keys), before);
        redo();
        EXPECT_EQ(values(keys), after);

        // New edits get steps of their own: typing, then a drag on a field.
        auto* other = widget<QLineEdit>("LMDEdit15");
        other->setFocus();
        other->selectAll();
        QTest::keyClicks(other, "7");
        EXPECT_EQ(ed.history.undoName(), "typing in Cameras › Camera 4 › Y");
        auto* field = widget<QLineEdit>("LMDEdit24");
        QPoint c = field->rect().center();
        mouse(field, QEvent::MouseButtonPress, c);
        mouse(field, QEvent::MouseMove, c + QPoint(8, 0));
        mouse(field, QEvent::MouseButtonRelease, c + QPoint(8, 0));
        EXPECT_EQ(ed.store.text("LMDEdit24"), "8");
        EXPECT_EQ(ed.history.undoName(), "drag of Cameras › Camera 3 › Z");
        undo();
        undo();
        EXPECT_EQ(ed.store.text("LMDEdit24"), "0");
        EXPECT_EQ(ed.store.text("LMDEdit15"), "0");
        EXPECT_EQ(values(keys), after);
    }
}

INSTANTIATE_TEST_SUITE_P(Gestures, InterruptedGesture,
                         ::testing::Values(Mode{Gesture::Typing, false}, Mode{Gesture::FieldDrag, false},
                                           Mode{Gesture::FieldDrag, true}, Mode{Gesture::PreviewDrag, false},
                                           Mode{Gesture::PreviewDrag, true}),
                         [](const auto& info) {
                             const Mode& m = info.param;
                             std::string n = m.gesture == Gesture::Typing      ? "Typing"
                                             : m.gesture == Gesture::FieldDrag ? "FieldDrag"
                                                                               : "PreviewDrag";
                             if (m.gesture != Gesture::Typing) n += m.lateRelease ? "ReleaseAfterTheBox" : "ReleaseLost";
                             return n;
                         });

// The press itself fails: a field or the preview's camera holds no number.
// The box keeps the release; the next Undo still takes back the last edit.
TEST(PressOnAValueThatIsNoNumber, LeavesNothingOpen) {
    for (bool preview : {false, true}) {
        SCOPED_TRACE(preview ? "preview" : "field");
        test::WindowFixture f;
        f.ed.store.setText("LMDEdit14", "0");
        auto* typed = f.widget<QLineEdit>("LMDEdit15");
        typed->setFocus();
        typed->selectAll();
        QTest::keyClicks(typed, "4");
        f.ed.store.setText("LMDEdit3", "1-2");
        f.ed.state.SelectedCamera = CameraSelection{"LMDEdit3", 3};
        QWidget* w = preview ? f.window->glView() : f.widget("LMDEdit3");
        test::WindowFixture::mouse(w, QEvent::MouseButtonPress, w->rect().center());
        ASSERT_FALSE(f.dialogs.messages.empty());
        EXPECT_EQ(f.dialogs.messages.back(), "Cameras › Camera 2 › X: '1-2' is not a valid integer value");
        EXPECT_FALSE(f.ed.history.recording());
        // Moves without the release change nothing.
        test::WindowFixture::mouse(w, QEvent::MouseMove, w->rect().center() + QPoint(9, 0));
        EXPECT_EQ(f.ed.store.text("LMDEdit3"), "1-2");
        f.widget<QAction>("Undo1")->trigger();
        EXPECT_EQ(f.ed.store.text("LMDEdit15"), "0");
        f.widget<QAction>("Redo1")->trigger();
        EXPECT_EQ(f.ed.store.text("LMDEdit15"), "4");
    }
}

// Camera 3's Y (LMDEdit14) dragged 6 to the right; the release not sent.
void dragWithoutRelease(test::WindowFixture& f) {
    auto* field = f.widget("LMDEdit14");
    QPoint c = field->rect().center();
    test::WindowFixture::mouse(field, QEvent::MouseButtonPress, c);
    test::WindowFixture::mouse(field, QEvent::MouseMove, c + QPoint(6, 0));
}

// A modal window of another kind, or another program, takes the input in
// the middle of a drag: the drag ends there.
TEST(AnotherWindowTakesTheInput, EndsTheDragRunning) {
    for (QEvent::Type type : {QEvent::WindowBlocked, QEvent::WindowDeactivate}) {
        SCOPED_TRACE(type);
        test::WindowFixture f;
        f.ed.store.setText("LMDEdit14", "0");
        dragWithoutRelease(f);
        ASSERT_TRUE(f.ed.history.recording());
        QEvent taken(type);
        QApplication::sendEvent(f.window.get(), &taken);
        EXPECT_FALSE(f.ed.history.recording());
        EXPECT_EQ(f.ed.history.undoName(), "drag of Cameras › Camera 3 › Y");
        f.widget<QAction>("Undo1")->trigger();
        EXPECT_EQ(f.ed.store.text("LMDEdit14"), "0");
    }
}

// The release of a drag never came, and nothing else happened since: keys
// typed with no button held are a step of their own, not part of the drag.
TEST(ALostRelease, EndsTheDragAtTheNextKey) {
    test::WindowFixture f;
    f.ed.store.setText("LMDEdit14", "0");
    f.ed.store.setText("LMDEdit15", "0");
    dragWithoutRelease(f);
    ASSERT_TRUE(f.ed.history.recording());
    auto* typed = f.widget<QLineEdit>("LMDEdit15");
    typed->setFocus();
    typed->selectAll();
    QTest::keyClicks(typed, "42");
    EXPECT_FALSE(f.ed.history.recording());
    EXPECT_EQ(f.ed.history.undoName(), "typing in Cameras › Camera 4 › Y");
    f.widget<QAction>("Undo1")->trigger();
    EXPECT_EQ(f.ed.store.text("LMDEdit15"), "0");
    EXPECT_EQ(f.ed.store.text("LMDEdit14"), "6");
    EXPECT_EQ(f.ed.history.undoName(), "drag of Cameras › Camera 3 › Y");
}

} // namespace
} // namespace vt
