#pragma once
// TFormMissingTex, "Cars wad missing textures": the textures the car archive
// lacks, sorted, as texture name and related carshape. The archive code
// fills the list (store key LMDMissingList) when the window is shown.
#include <QDialog>

class QPushButton;
class QTreeWidget;

namespace vt {

class StoreBinder;

class MissingTexturesWindow : public QDialog {
    Q_OBJECT
public:
    MissingTexturesWindow(StoreBinder& b, QWidget* parent);
    QTreeWidget* list() const { return list_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    StoreBinder& b_;
    QTreeWidget* list_;
    QPushButton* ok_;
};

} // namespace vt
