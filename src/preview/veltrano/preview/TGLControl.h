#pragma once
// The window control that hosts the 3D preview: a QOpenGLWidget with its own
// compatibility-profile context (double-buffered RGBA, 24-bit depth or more),
// a background colour and the two events through which the owner sets up and
// draws the scene. The main window embeds one in PanelGL and asks it to
// repaint with update().
#include <QOpenGLWidget>

#include <cstdint>
#include <functional>

namespace vt {

class Editor;

class TGLControl : public QOpenGLWidget {
public:
    explicit TGLControl(Editor& ed, QWidget* parent = nullptr);
    ~TGLControl() override;

    Editor& editor() { return ed_; }

protected:
    void initializeGL() override;
    void paintGL() override;
    void resizeGL(int w, int h) override;

private:
    Editor& ed_;
};

} // namespace vt
