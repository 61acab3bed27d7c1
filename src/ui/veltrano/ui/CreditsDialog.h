#pragma once
// TForm2, the credits dialog: shown without being modal; "OK" closes it.
#include <QDialog>

namespace vt {

class StoreBinder;

class CreditsDialog : public QDialog {
    Q_OBJECT
public:
    CreditsDialog(StoreBinder& b, QWidget* parent);
};

} // namespace vt
