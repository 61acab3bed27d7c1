#pragma once
// An OpenGL context that needs no display server: Mesa's EGL on its
// surfaceless platform, a compatibility-profile context (display lists, the
// fixed pipeline, GLU) made current without a surface, drawing into a
// framebuffer object of the asked size (8-bit RGBA colour, 24-bit depth).
// Works with DISPLAY and WAYLAND_DISPLAY unset. valid() is false, with the
// reason in failure(), when no such context could be made.
#include "veltrano/core/ParameterStore.h"

#include <string>

namespace vt {

class HeadlessContext {
public:
    HeadlessContext(int width, int height);
    ~HeadlessContext();
    HeadlessContext(const HeadlessContext&) = delete;
    HeadlessContext& operator=(const HeadlessContext&) = delete;

    bool valid() const { return valid_; }
    const std::string& failure() const { return failure_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Makes the context current in the calling thread and binds the
    // framebuffer object.
    bool makeCurrent();
    void doneCurrent();
    // New framebuffer of this size (its contents are undefined).
    void resize(int width, int height);
    // The framebuffer's pixels, top row first, opaque.
    RgbImage read();

private:
    bool fail(const std::string& why);
    void makeFramebuffer();
    void dropFramebuffer();

    void* display_ = nullptr;
    void* context_ = nullptr;
    unsigned fbo_ = 0, colour_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
    bool valid_ = false;
    std::string failure_;
};

} // namespace vt
