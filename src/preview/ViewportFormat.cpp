/*
 * Builds the preview window's GL surface format: a compatibility profile so fixed-function calls
 * work, double buffering, 8-bit RGBA, a 24-bit depth buffer and no stencil.
 */
#include "veltrano/preview/ViewportFormat.h"

namespace vt {

QSurfaceFormat viewportFormat() {
    QSurfaceFormat f;
    f.setRenderableType(QSurfaceFormat::OpenGL);
    f.setProfile(QSurfaceFormat::CompatibilityProfile);
    f.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    f.setRedBufferSize(8);
    f.setGreenBufferSize(8);
    f.setBlueBufferSize(8);
    f.setAlphaBufferSize(8);
    f.setDepthBufferSize(24);
    f.setStencilBufferSize(0);
    return f;
}

} // namespace vt
