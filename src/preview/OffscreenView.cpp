#include "veltrano/preview/OffscreenView.h"

#include "veltrano/preview/Scene.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>

#include <GL/gl.h>

namespace vt {

OffscreenView::OffscreenView(Editor& ed, int width, int height) : ed_(ed) {
    size_.set(width, height);
    surface_ = std::make_unique<QOffscreenSurface>();
    surface_->setFormat(viewportFormat());
    surface_->create();
    context_ = std::make_unique<QOpenGLContext>();
    context_->setFormat(viewportFormat());
    valid_ = context_->create() && surface_->isValid() && context_->makeCurrent(surface_.get());
    scene_ = std::make_unique<Scene>(ed_);
    if (valid_) resize(width, height);
}

OffscreenView::~OffscreenView() {
    if (valid_) {
        context_->makeCurrent(surface_.get());
        fbo_.reset();
        context_->doneCurrent();
    }
}

void OffscreenView::makeCurrent() {
    context_->makeCurrent(surface_.get());
    fbo_->bind();
}

void OffscreenView::resize(int width, int height) {
    if (!valid_) return;
    size_.set(width, height);
    context_->makeCurrent(surface_.get());
    QOpenGLFramebufferObjectFormat f;
    f.setAttachment(QOpenGLFramebufferObject::Depth);
    f.setInternalTextureFormat(GL_RGBA8);
    fbo_ = std::make_unique<QOpenGLFramebufferObject>(size_.width, size_.height, f);
    setUp_ = false;
}

void OffscreenView::setUp() {
    if (!valid_) return;
    makeCurrent();
    projectionReset(size_);
    applyClearColour(0); // the main window's black background
    scene_->GLControlSetup();
    setUp_ = true;
}

void OffscreenView::frame() {
    if (!valid_) return;
    if (!setUp_) setUp();
    makeCurrent();
    glViewport(0, 0, size_.width, size_.height);
    beginFrame();
    scene_->GLControlRender();
    finish();
}

void OffscreenView::clearOnlyFrame() {
    if (!valid_) return;
    makeCurrent();
    glViewport(0, 0, size_.width, size_.height);
    beginFrame();
    finish();
}

void OffscreenView::finish() {
    context_->swapBuffers(surface_.get());
    glFinish();
}

QImage OffscreenView::image() {
    if (!valid_) return {};
    makeCurrent();
    // The window shows the viewport opaque: the alpha the sky is cleared with
    // is not part of the picture.
    QImage img = fbo_->toImage();
    if (img.format() == QImage::Format_ARGB32_Premultiplied || img.format() == QImage::Format_ARGB32)
        return QImage(img.constBits(), img.width(), img.height(), img.bytesPerLine(), QImage::Format_RGB32).copy();
    return img.convertToFormat(QImage::Format_RGB32);
}

} // namespace vt
