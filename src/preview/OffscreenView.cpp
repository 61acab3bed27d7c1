#include "veltrano/preview/OffscreenView.h"

namespace vt {

QImage OffscreenView::image() { return toQImage(HeadlessView::image()); }

QImage toQImage(const RgbImage& image) {
    if (image.width <= 0 || image.height <= 0) return {};
    QImage q(image.rgb.data(), image.width, image.height, image.width * 3, QImage::Format_RGB888);
    return q.convertToFormat(QImage::Format_RGB32);
}

RgbImage fromQImage(const QImage& image) {
    RgbImage out;
    if (image.isNull()) return out;
    // The window shows the viewport opaque: the alpha the sky is cleared with
    // is not part of the picture, so the colour channels are taken as they are.
    QImage opaque = image;
    if (image.format() == QImage::Format_ARGB32_Premultiplied || image.format() == QImage::Format_ARGB32)
        opaque = QImage(image.constBits(), image.width(), image.height(), image.bytesPerLine(), QImage::Format_RGB32);
    const QImage rgb = opaque.convertToFormat(QImage::Format_RGB888);
    out.width = rgb.width();
    out.height = rgb.height();
    const std::size_t row = std::size_t(out.width) * 3;
    out.rgb.resize(row * std::size_t(out.height));
    for (int y = 0; y < out.height; ++y)
        std::copy_n(rgb.constScanLine(y), row, out.rgb.begin() + std::ptrdiff_t(row * std::size_t(y)));
    return out;
}

} // namespace vt
