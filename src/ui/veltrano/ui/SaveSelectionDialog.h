#pragma once
// TFormSave, "Choose Datas to Save": the check boxes that choose what a team
// file holds. The boxes are store keys whose click rules the team-file code
// binds; boxes whose keys are not in the store are left out.
#include <QDialog>

namespace vt {

class StoreBinder;

class SaveSelectionDialog : public QDialog {
    Q_OBJECT
public:
    SaveSelectionDialog(StoreBinder& b, QWidget* parent);
};

} // namespace vt
