/*
 * Renders the preview scene into an offscreen context that has no window. The constructor sizes
 * the context and creates a Scene bound to the editor. frame() runs setUp on first use and again
 * after each resize, then renders and waits for GL to finish, so image() reads a completed
 * picture.
 */
#include "veltrano/preview/HeadlessView.h"

#include "veltrano/preview/Scene.h"

#include <GL/gl.h>

namespace vt {

HeadlessView::HeadlessView(Editor& ed, int width, int height)
    : ed_(ed), context_(width, height), scene_(std::make_unique<Scene>(ed)) {
    size_.set(context_.width(), context_.height());
}

HeadlessView::~HeadlessView() {
    // The scene's lists and textures go with the context.
    if (valid()) context_.makeCurrent();
    scene_.reset();
}

void HeadlessView::makeCurrent() { context_.makeCurrent(); }

void HeadlessView::resize(int width, int height) {
    context_.resize(width, height);
    size_.set(context_.width(), context_.height());
    // Clearing the flag makes the next frame() rerun setUp, so the projection matches the new
    // size.
    setUp_ = false;
}

void HeadlessView::setUp() {
    if (!valid()) return;
    makeCurrent();
    projectionReset(size_);
    applyClearColour(0); // the main window's black background, until the scene sets its sky
    scene_->GLControlSetup();
    setUp_ = true;
}

void HeadlessView::begin() {
    makeCurrent();
    glViewport(0, 0, size_.width, size_.height);
    beginFrame();
}

void HeadlessView::frame() {
    if (!valid()) return;
    if (!setUp_) setUp();
    begin();
    scene_->GLControlRender();
    // Waiting here means image() never reads a half-drawn frame.
    glFinish();
}

void HeadlessView::clearOnlyFrame() {
    if (!valid()) return;
    begin();
    glFinish();
}

RgbImage HeadlessView::image() { return context_.read(); }

} // namespace vt
