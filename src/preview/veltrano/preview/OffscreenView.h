#pragma once
// The preview rendered without a window: the same set-up and frame as the
// viewport control, into a framebuffer object of an offscreen context. Used
// by the tests, the benchmarks and for screenshots. Needs a QGuiApplication;
// valid() is false when no GL context could be made.
#include "veltrano/preview/Viewport.h"

#include <QImage>

#include <memory>

class QOffscreenSurface;
class QOpenGLContext;
class QOpenGLFramebufferObject;

namespace vt {

class Editor;
class Scene;

class OffscreenView {
public:
    OffscreenView(Editor& ed, int width, int height);
    ~OffscreenView();
    OffscreenView(const OffscreenView&) = delete;
    OffscreenView& operator=(const OffscreenView&) = delete;

    bool valid() const { return valid_; }
    Scene& scene() { return *scene_; }
    // Runs the scene's set-up (once per view; again after resize()).
    void setUp();
    // One frame as the viewport draws it: clear, model-view identity, the
    // scene's frame, then the buffer swap. Sets up first when needed.
    void frame();
    // A frame that only clears and swaps (the floor of frame()).
    void clearOnlyFrame();
    // The last frame's pixels, top row first.
    QImage image();
    void resize(int width, int height);
    // Makes the context current (for GL work outside frame()).
    void makeCurrent();

private:
    void finish();

    Editor& ed_;
    ViewportSize size_;
    std::unique_ptr<QOffscreenSurface> surface_;
    std::unique_ptr<QOpenGLContext> context_;
    std::unique_ptr<QOpenGLFramebufferObject> fbo_;
    std::unique_ptr<Scene> scene_;
    bool valid_ = false;
    bool setUp_ = false;
};

} // namespace vt
