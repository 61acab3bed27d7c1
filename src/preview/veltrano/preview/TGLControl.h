#pragma once
// The window control that hosts the 3D preview: a QOpenGLWidget with its own
// compatibility-profile context (double-buffered RGBA, 24-bit depth or more),
// a background colour and the two events through which the owner sets up and
// draws the scene. The main window embeds one in PanelGL and asks it to
// repaint with update().
//
// By default the events are wired to the editor's preview scene, and the
// mouse to the view navigation handlers "downgl", "Movegl" and "upgl" (sender
// "Left", "Right" or "Middle"). The control also provides the command
// "loadShapeIntoSlot" (sender "<slot>:<object name>") and "LoadHelmet" for
// archive changes, and "SavePreviewImage1Click", which saves what it shows as
// a PNG file.
// GL work outside the two events goes through activate() / deactivate().
// Errors in the events do not escape into the toolkit: they are shown in a
// message box once the event has finished.
#include "veltrano/core/History.h"
#include "veltrano/preview/Viewport.h"

#include <QOpenGLWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vt {

class Editor;
class Scene;

class TGLControl : public QOpenGLWidget {
public:
    explicit TGLControl(Editor& ed, QWidget* parent = nullptr);
    ~TGLControl() override;

    // The surface format every viewport asks for; call once before the
    // QApplication is created so that every GL widget gets it.
    static void installDefaultFormat();

    using Event = std::function<void(TGLControl& sender)>;
    Event OnSetup;  // once per GL window, context active, projection and background set
    Event OnRender; // every paint, context active, buffers cleared, model-view identity

    Editor& editor() { return ed_; }
    Scene& scene() { return *scene_; }

    // The clear colour (0x00BBGGRR). Setting the colour it already has does
    // nothing; while loading it is only stored and reaches GL at creation.
    void setBackground(std::uint32_t colour);
    std::uint32_t background() const { return background_; }
    void setLoading(bool loading) { loading_ = loading; }

    void setPaintingEnabled(bool on) { paintingEnabled_ = on; }
    const ViewportSize& viewportSize() const { return size_; }

    // The activation discipline (see ContextActivation); throws vt::Error.
    void activate();
    void deactivate();

protected:
    void initializeGL() override;
    void paintGL() override;
    void resizeGL(int w, int h) override;
    void showEvent(QShowEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    History::Ticket viewDrag_ = 0; // the mouse drag in the view (one undo step)
    void report(const std::string& text, const std::string& caption = {});
    void flushMessages();
    void runHandler(const char* name, const std::string& sender);

    Editor& ed_;
    std::unique_ptr<Scene> scene_;
    std::uint32_t background_ = 0;
    bool loading_ = false;
    bool paintingEnabled_ = true;
    ViewportSize size_;
    std::vector<std::pair<std::string, std::string>> pending_;
    bool failureShown_ = false;
};

} // namespace vt
