#pragma once
// The context parameters of the window's viewport.
#include <QSurfaceFormat>

namespace vt {

// Double-buffered RGBA (8 bits a channel), a depth buffer of 24 bits or
// more, no stencil, compatibility profile (display lists and the fixed
// pipeline).
QSurfaceFormat viewportFormat();

} // namespace vt
