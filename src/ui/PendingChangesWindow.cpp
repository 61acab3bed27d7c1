/*
 * Shows a non-modal list of the values that differ from the game files, one row per entry of
 * pendingChanges(ed), with the field, imported and current text. refresh rebuilds the table and
 * keys_ together, so a row number always maps to the key that a double-click passes to the view.
 * The table is filled on every show, and while visible after store changes, through a subscription
 * that the destructor releases.
 */
#include "veltrano/ui/PendingChangesWindow.h"

#include "veltrano/core/Editor.h"
#include "veltrano/core/PendingChanges.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace vt {

PendingChangesWindow::PendingChangesWindow(Editor& ed, QWidget* parent) : QDialog(parent), ed_(ed) {
    setObjectName(QStringLiteral("PendingChanges"));
    setWindowTitle(QStringLiteral("Pending Changes"));
    setModal(false);
    resize(520, 360);
    auto* layout = new QVBoxLayout(this);
    summary_ = new QLabel(this);
    layout->addWidget(summary_);
    table_ = new QTableWidget(0, 3, this);
    table_->setHorizontalHeaderLabels({QStringLiteral("Field"), QStringLiteral("Imported"), QStringLiteral("Current")});
    table_->verticalHeader()->setVisible(false);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(table_);
    // A double-click shows the field in the window.
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        // The row is checked against keys_, and the view may be null, in which case the
        // double-click does nothing.
        if (row >= 0 && row < static_cast<int>(keys_.size()) && ed_.view) ed_.view->showField(keys_[static_cast<std::size_t>(row)], false);
    });
    table_->setToolTip(QStringLiteral("double-click: show the field"));
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setToolTip(QStringLiteral("Close the list"));
    connect(close, &QPushButton::clicked, this, &QDialog::hide);
    layout->addWidget(close, 0, Qt::AlignRight);
    // Follow the store while open; coalesce bursts of changes into one refresh.
    listener_ = ed_.store.subscribe([this](const Change&) {
        // Changes made while the window is hidden are skipped, since showEvent refreshes anyway.
        // refreshQueued_ turns a burst of changes in one event-loop pass into a single zero-delay
        // refresh.
        if (!isVisible() || refreshQueued_) return;
        refreshQueued_ = true;
        QTimer::singleShot(0, this, [this] {
            // The flag is cleared before refreshing, so a change arriving after this point queues
            // another refresh instead of being lost.
            refreshQueued_ = false;
            refresh();
        });
    });
}

PendingChangesWindow::~PendingChangesWindow() { ed_.store.unsubscribe(listener_); }

void PendingChangesWindow::showEvent(QShowEvent* e) {
    // Refreshing before the base showEvent means the window is already filled when it first
    // paints.
    refresh();
    QDialog::showEvent(e);
}

int PendingChangesWindow::rowCount() const { return table_->rowCount(); }

void PendingChangesWindow::refresh() {
    auto rows = pendingChanges(ed_);
    // setRowCount grows or trims the table to the new size, and each setItem below replaces its
    // cell's old item.
    table_->setRowCount(static_cast<int>(rows.size()));
    keys_.clear();
    for (const auto& r : rows) keys_.push_back(r.key);
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const auto& r = rows[static_cast<std::size_t>(i)];
        const QString cells[3] = {QString::fromStdString(r.field), QString::fromStdString(r.imported),
                                  QString::fromStdString(r.current)};
        for (int c = 0; c < 3; ++c) table_->setItem(i, c, new QTableWidgetItem(cells[c]));
    }
    table_->resizeColumnsToContents();
    summary_->setText(rows.empty() ? QStringLiteral("No pending changes: the game files hold what the editor shows.")
                                   : QStringLiteral("%1 value(s) differ from the game files; Apply All writes them.").arg(rows.size()));
}

} // namespace vt
