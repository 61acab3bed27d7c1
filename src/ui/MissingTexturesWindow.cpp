#include "veltrano/ui/MissingTexturesWindow.h"

#include "veltrano/core/Editor.h"
#include "veltrano/ui/PageBuilder.h"

#include <QPushButton>
#include <QTreeWidget>

namespace vt {

MissingTexturesWindow::MissingTexturesWindow(StoreBinder& b, QWidget* parent) : QDialog(parent), b_(b) {
    setObjectName("TFormMissingTex");
    setWindowTitle("Cars wad missing textures");
    setModal(false);
    PageBuilder pb(b);
    // The archive code keeps the sorted list in the store key LMDMissingList
    // ("texture;carshape" items) when its FormShow runs.
    list_ = pb.columnList(this, "LMDMissingList", {"Missing Texture Name", "Related Carshape"}, {150, 100}, 0, 0, 270, 323);
    ok_ = pb.button(this, "TFormMissingTex.LMDButton1", "OK", "TFormMissingTex.LMDButton1Click", 98, 328, 73, 21);
    ok_->setObjectName("LMDButton1");
    connect(ok_, &QPushButton::clicked, this, &QDialog::hide);
    resize(270, 355);
}

// The list fills the window above a bottom strip holding "OK".
void MissingTexturesWindow::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    list_->setGeometry(0, 0, width(), height() - 32);
    ok_->move((width() - ok_->width()) / 2, height() - 27);
}

} // namespace vt
