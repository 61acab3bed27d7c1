/*
 * Gives an offscreen OpenGL compatibility-profile context on Mesa's surfaceless EGL platform,
 * drawing into a framebuffer object with an RGBA8 colour and a 24-bit depth renderbuffer of width_
 * x height_ pixels. Nothing throws: each failing step calls fail(), which keeps the reason in
 * failure_ and clears valid_, and read() returns a default RgbImage while valid_ is false. The
 * constructor goes display, initialise, API, configuration, context, make current, entry points,
 * framebuffer; the entry points are looked up only once a context is current. makeCurrent rebinds
 * the framebuffer object, the only place drawing can go without a surface.
 */
#include "veltrano/preview/HeadlessContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstdio>

namespace vt {

namespace {

// The framebuffer-object entry points (OpenGL 3.0 / ARB_framebuffer_object),
// looked up once a context exists.
struct FramebufferCalls {
    PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
    PFNGLGENRENDERBUFFERSPROC genRenderbuffers = nullptr;
    PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers = nullptr;
    PFNGLBINDRENDERBUFFERPROC bindRenderbuffer = nullptr;
    PFNGLRENDERBUFFERSTORAGEPROC renderbufferStorage = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;

    bool load() {
        // eglGetProcAddress gives null for a name it does not know; load is true only when all
        // nine entry points were found.
        auto get = [](const char* name) { return eglGetProcAddress(name); };
        genFramebuffers = reinterpret_cast<PFNGLGENFRAMEBUFFERSPROC>(get("glGenFramebuffers"));
        deleteFramebuffers = reinterpret_cast<PFNGLDELETEFRAMEBUFFERSPROC>(get("glDeleteFramebuffers"));
        bindFramebuffer = reinterpret_cast<PFNGLBINDFRAMEBUFFERPROC>(get("glBindFramebuffer"));
        genRenderbuffers = reinterpret_cast<PFNGLGENRENDERBUFFERSPROC>(get("glGenRenderbuffers"));
        deleteRenderbuffers = reinterpret_cast<PFNGLDELETERENDERBUFFERSPROC>(get("glDeleteRenderbuffers"));
        bindRenderbuffer = reinterpret_cast<PFNGLBINDRENDERBUFFERPROC>(get("glBindRenderbuffer"));
        renderbufferStorage = reinterpret_cast<PFNGLRENDERBUFFERSTORAGEPROC>(get("glRenderbufferStorage"));
        framebufferRenderbuffer = reinterpret_cast<PFNGLFRAMEBUFFERRENDERBUFFERPROC>(get("glFramebufferRenderbuffer"));
        checkFramebufferStatus = reinterpret_cast<PFNGLCHECKFRAMEBUFFERSTATUSPROC>(get("glCheckFramebufferStatus"));
        return genFramebuffers && deleteFramebuffers && bindFramebuffer && genRenderbuffers && deleteRenderbuffers &&
               bindRenderbuffer && renderbufferStorage && framebufferRenderbuffer && checkFramebufferStatus;
    }
};

FramebufferCalls& calls() {
    // One table for the process, filled again by each context's constructor.
    static FramebufferCalls c;
    return c;
}

std::string eglFailure(const char* what) {
    char code[16];
    // A code of 255 prints as 0x00FF.
    std::snprintf(code, sizeof code, "0x%04X", unsigned(eglGetError()));
    return std::string(what) + " (EGL error " + code + ")";
}

} // namespace

// Sizes of zero or less become 1.
HeadlessContext::HeadlessContext(int width, int height) : width_(width > 0 ? width : 1), height_(height > 0 ? height : 1) {
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        fail("EGL offers no platform displays (EGL_EXT_platform_base is missing)");
        return;
    }
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) {
        fail(eglFailure("Mesa's surfaceless EGL platform is not available"));
        return;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
        fail(eglFailure("The surfaceless EGL display cannot be initialised"));
        return;
    }
    // Kept only once initialised, so doneCurrent never calls EGL on a display that was not set up.
    display_ = display;
    if (!eglBindAPI(EGL_OPENGL_API)) {
        fail(eglFailure("EGL offers no desktop OpenGL"));
        return;
    }
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint found = 0;
    if (!eglChooseConfig(display, configAttributes, &config, 1, &found) || found < 1)
        config = nullptr; // a context without a configuration (EGL_KHR_no_config_context)
    const EGLint contextAttributes[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT,
                                        EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        fail(eglFailure("No OpenGL compatibility-profile context can be made without a display"));
        return;
    }
    // Stored before the remaining steps so the destructor destroys it even when a later step
    // fails.
    context_ = context;
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        fail(eglFailure("The OpenGL context cannot be made current without a surface"));
        return;
    }
    if (!calls().load()) {
        fail("The OpenGL driver offers no framebuffer objects");
        return;
    }
    valid_ = true;
    // makeFramebuffer can still fail, leaving valid_ false.
    makeFramebuffer();
}

HeadlessContext::~HeadlessContext() {
    if (context_) {
        // The framebuffer objects belong to this context, so it is made current before they are
        // deleted.
        if (valid_ && makeCurrent()) dropFramebuffer();
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display_, context_);
    }
    // The display stays initialised: other contexts of the process share it.
}

bool HeadlessContext::fail(const std::string& why) {
    failure_ = why;
    valid_ = false;
    return false;
}

bool HeadlessContext::makeCurrent() {
    if (!context_) return false;
    if (eglGetCurrentContext() != context_ && !eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_))
        return false;
    // Draws go to whichever framebuffer is bound, so fbo_ is bound each time this context is taken
    // up.
    if (fbo_) calls().bindFramebuffer(GL_FRAMEBUFFER, fbo_);
    return true;
}

void HeadlessContext::doneCurrent() {
    // Releases only this object's context, leaving another current context alone.
    if (display_ && eglGetCurrentContext() == context_) eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

void HeadlessContext::makeFramebuffer() {
    auto& gl = calls();
    GLint largest = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
    // Checked before creating anything: with a limit of 16384, a width of 20000 fails with no
    // objects to delete.
    if (width_ > largest || height_ > largest) {
        fail("The OpenGL driver draws pictures of at most " + std::to_string(largest) + " x " + std::to_string(largest) +
             " pixels");
        return;
    }
    gl.genFramebuffers(1, &fbo_);
    gl.bindFramebuffer(GL_FRAMEBUFFER, fbo_);
    gl.genRenderbuffers(1, &colour_);
    gl.bindRenderbuffer(GL_RENDERBUFFER, colour_);
    gl.renderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
    gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    gl.genRenderbuffers(1, &depth_);
    gl.bindRenderbuffer(GL_RENDERBUFFER, depth_);
    gl.renderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
    gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    gl.bindRenderbuffer(GL_RENDERBUFFER, 0);
    // A context without a surface draws into this framebuffer only.
    glDrawBuffer(GL_COLOR_ATTACHMENT0);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    // An incomplete framebuffer is deleted at once, so fbo_ stays 0 and makeCurrent binds nothing.
    if (gl.checkFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        dropFramebuffer();
        fail("The OpenGL driver cannot draw a picture of " + std::to_string(width_) + " x " + std::to_string(height_) +
             " pixels");
    }
}

void HeadlessContext::dropFramebuffer() {
    auto& gl = calls();
    gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
    if (fbo_) gl.deleteFramebuffers(1, &fbo_);
    if (colour_) gl.deleteRenderbuffers(1, &colour_);
    if (depth_) gl.deleteRenderbuffers(1, &depth_);
    // Zeroed names make a second call harmless and stop makeCurrent binding deleted objects.
    fbo_ = colour_ = depth_ = 0;
}

void HeadlessContext::resize(int width, int height) {
    // Without a context or loaded entry points there is nothing to resize; otherwise an earlier
    // failure is cleared and the new size tried afresh.
    if (!context_ || !calls().genFramebuffers || !makeCurrent()) return;
    dropFramebuffer();
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
    valid_ = true;
    failure_.clear();
    makeFramebuffer();
}

RgbImage HeadlessContext::read() {
    RgbImage img;
    if (!valid_ || !makeCurrent()) return img;
    img.width = width_;
    img.height = height_;
    const std::size_t row = std::size_t(width_) * 3;
    std::vector<std::uint8_t> bottomUp(row * std::size_t(height_));
    // Rows are width * 3 bytes with no padding: a width of 5 gives 15-byte rows, which the default
    // 4-byte alignment would pad to 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    img.rgb.resize(bottomUp.size());
    // OpenGL gives the bottom row first; output row y takes row height - 1 - y, so with height 4
    // row 0 takes the fourth row read.
    for (int y = 0; y < height_; ++y)
        std::copy_n(bottomUp.begin() + std::ptrdiff_t(row * std::size_t(height_ - 1 - y)), row,
                    img.rgb.begin() + std::ptrdiff_t(row * std::size_t(y)));
    return img;
}

} // namespace vt
