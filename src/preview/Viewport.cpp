/*
 * Sets fixed-function GL state for the preview: a 35-degree perspective projection fitted to the
 * window, a cleared frame with an identity modelview, and a clear colour unpacked from one
 * integer.
 */
#include "veltrano/preview/Viewport.h"

#include <GL/gl.h>
#include <GL/glu.h>

namespace vt {

void projectionReset(const ViewportSize& size) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(35.0, size.aspect(), 1.0, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glViewport(0, 0, size.width, size.height);
}

void beginFrame() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void applyClearColour(std::uint32_t c) {
    // The low byte is red, then green, then blue; 0x00FF0000 gives pure blue.
    glClearColor(float(c & 0xFF) / 255.0f, float((c >> 8) & 0xFF) / 255.0f, float((c >> 16) & 0xFF) / 255.0f, 1.0f);
}

} // namespace vt
