#pragma once
// "Pending Changes": every value that differs from what the last Import All
// read, so that the user sees what Apply All will write. Non-modal; refreshed
// whenever it is shown and while it is open.
#include <QDialog>

#include <string>
#include <vector>

class QTableWidget;
class QLabel;

namespace vt {

class Editor;

class PendingChangesWindow : public QDialog {
    Q_OBJECT
public:
    explicit PendingChangesWindow(Editor& ed, QWidget* parent = nullptr);
    ~PendingChangesWindow() override;
    void refresh();
    int rowCount() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    Editor& ed_;
    QTableWidget* table_;
    QLabel* summary_;
    int listener_ = 0;
    bool refreshQueued_ = false;
    std::vector<std::string> keys_; // the store key of each row
};

} // namespace vt
