#include "veltrano/preview/TGLControl.h"

#include "veltrano/core/Editor.h"

#include <GL/gl.h>

namespace vt {

TGLControl::TGLControl(Editor& ed, QWidget* parent) : QOpenGLWidget(parent), ed_(ed) {
    resize(150, 150);
}

TGLControl::~TGLControl() = default;

void TGLControl::initializeGL() { glClearColor(0, 0, 0, 1); }

void TGLControl::paintGL() { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); }

void TGLControl::resizeGL(int w, int h) { glViewport(0, 0, w, h > 0 ? h : 1); }

} // namespace vt
