#pragma once
// The headless preview with its pictures as QImage, for the code that works
// with Qt images (the tests of the window, the benchmarks). Needs no
// application object and no display server.
#include "veltrano/preview/HeadlessView.h"

#include <QImage>

#include <algorithm>

namespace vt {

class OffscreenView : public HeadlessView {
public:
    using HeadlessView::HeadlessView;
    // The last frame's pixels, top row first, opaque.
    QImage image();
};

// A copy of the picture as a QImage (RGB32), and back.
QImage toQImage(const RgbImage& image);
RgbImage fromQImage(const QImage& image);

} // namespace vt
