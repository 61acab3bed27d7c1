#include "veltrano/preview/TGLControl.h"

#include "veltrano/core/Editor.h"
#include "veltrano/core/NumberText.h"
#include "veltrano/preview/ContextActivation.h"
#include "veltrano/preview/OffscreenView.h"
#include "veltrano/preview/SavePreviewImage.h"
#include "veltrano/preview/Scene.h"
#include "veltrano/preview/ViewportFormat.h"

#include <QMouseEvent>
#include <QOpenGLContext>
#include <QPointer>

#include <GL/gl.h>

#include <utility>

namespace vt {

namespace {

const char* buttonName(Qt::MouseButton b) {
    switch (b) {
    case Qt::LeftButton: return "Left";
    case Qt::RightButton: return "Right";
    case Qt::MiddleButton: return "Middle";
    default: return nullptr;
    }
}

// The toolkit makes the context current around the widget's events; the
// scope records that binding, so that an activation inside an event nests
// instead of rebinding and releasing the context under the event.
class EventScope {
public:
    explicit EventScope(TGLControl& c) { ContextActivation::activate(&c, c.context(), alreadyBound); }
    ~EventScope() { ContextActivation::deactivate(alreadyBound); }
    EventScope(const EventScope&) = delete;
    EventScope& operator=(const EventScope&) = delete;

private:
    static bool alreadyBound(void*, void*) { return true; }
};

} // namespace

void TGLControl::installDefaultFormat() { QSurfaceFormat::setDefaultFormat(viewportFormat()); }

TGLControl::TGLControl(Editor& ed, QWidget* parent)
    : QOpenGLWidget(parent), ed_(ed), scene_(std::make_unique<Scene>(ed)) {
    setFormat(viewportFormat());
    // Every frame clears for itself; a paint with painting switched off must
    // leave the last picture as it was, not a cleared one.
    setUpdateBehavior(QOpenGLWidget::PartialUpdate);
    resize(150, 150);
    scene_->message = [this](const std::string& text, const std::string& caption) { report(text, caption); };
    OnSetup = [](TGLControl& c) { c.scene().GLControlSetup(); };
    OnRender = [](TGLControl& c) { c.scene().GLControlRender(); };

    // Archive changes reload shapes at once, with the context activated.
    QPointer<TGLControl> self(this);
    auto load = [self](const std::string& object, unsigned slot) {
        if (!self || !self->context() || !self->scene().isSetUp()) return; // the set-up loads it
        self->activate();
        try {
            self->scene().loadShapeIntoSlot(object, slot);
        } catch (...) {
            self->deactivate();
            throw;
        }
        self->deactivate();
        self->update();
    };
    ed_.addCommand("loadShapeIntoSlot", [load](const std::string& sender) {
        const auto colon = sender.find(':');
        int slot = 0;
        if (colon == std::string::npos || !tryParseInt(sender.substr(0, colon), slot) || slot < 0 || slot >= 20)
            throw Error("loadShapeIntoSlot: \"" + sender + "\" names no slot");
        load(sender.substr(colon + 1), static_cast<unsigned>(slot));
    });
    // The helmet from a newly chosen archive.
    ed_.addCommand("LoadHelmet", [load](const std::string&) { load("car_helmet_00.gp4", 5); });
    // File > "Save Preview Image…": a fresh frame at the viewport's size.
    ed_.addCommand("SavePreviewImage1Click", [self](const std::string&) {
        if (!self) return;
        savePreviewImage(self->ed_, [self] { return self ? fromQImage(self->grabFramebuffer()) : RgbImage{}; });
    });
}

TGLControl::~TGLControl() {
    // The scene's display lists and textures belong to this widget's context.
    if (context()) {
        makeCurrent();
        scene_.reset();
        doneCurrent();
    }
}

void TGLControl::activate() {
    ContextActivation::activate(this, context(), [this](void* surface, void*) {
        if (!surface) {
            doneCurrent();
            return true;
        }
        makeCurrent();
        return QOpenGLContext::currentContext() == context();
    });
}

void TGLControl::deactivate() {
    ContextActivation::deactivate([this](void*, void*) {
        doneCurrent();
        return true;
    });
}

void TGLControl::setBackground(std::uint32_t colour) {
    if (colour == background_) return;
    background_ = colour;
    if (loading_ || !context()) return; // reaches GL when the window is created
    activate();
    applyClearColour(background_);
    deactivate();
    update();
}

void TGLControl::initializeGL() {
    EventScope scope(*this);
    try {
        size_.set(int(width() * devicePixelRatio()), int(height() * devicePixelRatio()));
        projectionReset(size_);
        applyClearColour(background_);
        if (OnSetup) OnSetup(*this);
    } catch (const std::exception& e) {
        report(e.what());
    }
    update();
}

void TGLControl::paintGL() {
    if (!paintingEnabled_) return;
    EventScope scope(*this);
    try {
        beginFrame();
        if (OnRender) OnRender(*this);
    } catch (const std::exception& e) {
        report(e.what());
    }
}

void TGLControl::resizeGL(int w, int h) {
    size_.set(int(w * devicePixelRatio()), int(h * devicePixelRatio()));
    if (!paintingEnabled_) return;
    EventScope scope(*this);
    projectionReset(size_);
}

void TGLControl::showEvent(QShowEvent* e) {
    QOpenGLWidget::showEvent(e);
    // The toolkit creates the context when the widget is first shown; when it
    // could not, the preview stays empty and the user is told why.
    QPointer<TGLControl> self(this);
    QMetaObject::invokeMethod(this, [self] {
        if (self && self->isVisible() && !self->isValid() && !self->failureShown_) {
            self->failureShown_ = true;
            self->report("Rendering Context generation failed.");
        }
    }, Qt::QueuedConnection);
}

void TGLControl::report(const std::string& text, const std::string& caption) {
    pending_.emplace_back(text, caption);
    if (pending_.size() == 1) QMetaObject::invokeMethod(this, [this] { flushMessages(); }, Qt::QueuedConnection);
}

void TGLControl::flushMessages() {
    auto texts = std::move(pending_);
    pending_.clear();
    for (const auto& [t, c] : texts) ed_.message(t, c, MessageIcon::Warning);
}

void TGLControl::runHandler(const char* name, const std::string& sender) {
    if (ed_.hasCommand(name)) ed_.runCommand(name, sender);
}

void TGLControl::mousePressEvent(QMouseEvent* e) {
    if (const char* b = buttonName(e->button())) {
        // Press, moves and release move the camera as one undo step. A
        // second button while one is held joins the drag running; a drag
        // left open lost its release, and the history ends it.
        if (!ed_.history.dragOpen(viewDrag_)) viewDrag_ = ed_.history.beginDrag("drag in the view");
        runHandler("downgl", b);
    }
}

void TGLControl::mouseMoveEvent(QMouseEvent*) {
    // After a message ended the drag, the view follows the mouse no more.
    if (ed_.history.dragOpen(viewDrag_)) runHandler("Movegl", {});
}

void TGLControl::mouseReleaseEvent(QMouseEvent* e) {
    if (buttonName(e->button())) {
        runHandler("upgl", {});
        ed_.history.endDrag(std::exchange(viewDrag_, 0));
    }
}

} // namespace vt
