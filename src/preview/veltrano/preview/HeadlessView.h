#pragma once
// The preview rendered without a window and without a display server: the
// same set-up and frame as the viewport control, in a headless context.
// Used by the command-line tool's pictures, the tests and the benchmarks.
// valid() is false, with the reason in failure(), when no GL context could
// be made.
#include "veltrano/preview/HeadlessContext.h"
#include "veltrano/preview/Viewport.h"

#include <memory>
#include <string>

namespace vt {

class Editor;
class Scene;

class HeadlessView {
public:
    HeadlessView(Editor& ed, int width, int height);
    ~HeadlessView();
    HeadlessView(const HeadlessView&) = delete;
    HeadlessView& operator=(const HeadlessView&) = delete;

    bool valid() const { return context_.valid(); }
    const std::string& failure() const { return context_.failure(); }
    Scene& scene() { return *scene_; }
    // Runs the scene's set-up (once per view; again after resize()).
    void setUp();
    // One frame as the viewport draws it: clear, model-view identity, the
    // scene's frame. Sets up first when needed.
    void frame();
    // A frame that only clears (the floor of frame()).
    void clearOnlyFrame();
    // The last frame's pixels, top row first.
    RgbImage image();
    void resize(int width, int height);
    // Makes the context current (for GL work outside frame()), or releases
    // it from the calling thread (before a window's context is used there).
    void makeCurrent();
    void doneCurrent() { context_.doneCurrent(); }

private:
    void begin();

    Editor& ed_;
    ViewportSize size_;
    HeadlessContext context_; // outlives the scene's lists and textures
    std::unique_ptr<Scene> scene_;
    bool setUp_ = false;
};

} // namespace vt
