/*
 * Implements the editor's dialogs with Qt: messages, a yes/cancel question, the pending-changes
 * and conflict choices, file pickers, colour choice, beep and pointer position. When unattended_
 * is set, the four text prompts print a line to stdout and return their cancelling answer. File
 * and colour prompts return an unaccepted result or no colour, so nothing waits for a user.
 * Message text passes through displayText, file filters are built from description and pattern
 * pairs by qtNameFilter, and colours travel as integers with red in the lowest byte.
 */
#include "veltrano/ui/QtDialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QCursor>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include <cstdio>

namespace vt {

static QString applicationTitle() { return QStringLiteral("Veltrano 3.1"); }

// Message texts use "\r" and "\n" as the game's editors did; show a line
// break for either.
static QString displayText(const std::string& text) {
    QString s = QString::fromStdString(text);
    // "\r\n" is replaced first so that it becomes one line break, not two; "a\r\nb" becomes
    // "a\nb".
    s.replace("\r\n", "\n");
    s.replace('\r', '\n');
    return s;
}

void QtDialogs::showMessage(const std::string& text, const std::string& caption, MessageIcon icon) {
    if (unattended_) {
        std::printf("message: %s\n", displayText(text).toLocal8Bit().constData());
        return;
    }
    // An empty caption falls back to the application title.
    QString title = caption.empty() ? applicationTitle() : QString::fromStdString(caption);
    // Any icon other than Critical or Warning is shown as Information.
    QMessageBox::Icon i = icon == MessageIcon::Critical  ? QMessageBox::Critical
                          : icon == MessageIcon::Warning ? QMessageBox::Warning
                                                         : QMessageBox::Information;
    QMessageBox box(i, title, displayText(text), QMessageBox::Ok, parent_);
    box.setObjectName(QStringLiteral("MessageBox"));
    box.exec();
}

bool QtDialogs::question(const std::string& text) {
    if (unattended_) {
        std::printf("question: %s -> cancel\n", displayText(text).toLocal8Bit().constData());
        return false;
    }
    // The only question asks before deleting files: Cancel is the default,
    // so that Enter does not delete.
    QMessageBox box(QMessageBox::Warning, applicationTitle(), displayText(text), QMessageBox::Yes | QMessageBox::Cancel,
                    parent_);
    box.setObjectName(QStringLiteral("QuestionBox"));
    box.setDefaultButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Yes;
}

PendingChoice QtDialogs::askPending(const std::string& text) {
    if (unattended_) {
        std::printf("unapplied: %s -> cancel\n", displayText(text).toLocal8Bit().constData());
        return PendingChoice::Cancel;
    }
    QMessageBox box(QMessageBox::Warning, applicationTitle(), displayText(text), QMessageBox::NoButton, parent_);
    box.setObjectName(QStringLiteral("PendingBox"));
    // Apply All is the Enter default. Escape goes to Cancel, and any button other than Apply All
    // or Discard ends as Cancel.
    QPushButton* apply = box.addButton(QStringLiteral("Apply All"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(QStringLiteral("Discard"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(apply);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == apply) return PendingChoice::ApplyAll;
    if (box.clickedButton() == discard) return PendingChoice::Discard;
    return PendingChoice::Cancel;
}

ConflictChoice QtDialogs::askConflicts(const std::string& text) {
    if (unattended_) {
        std::printf("conflicts: %s -> cancel\n", displayText(text).toLocal8Bit().constData());
        return ConflictChoice::Cancel;
    }
    QMessageBox box(QMessageBox::Warning, applicationTitle(), displayText(text), QMessageBox::NoButton, parent_);
    box.setObjectName(QStringLiteral("ConflictBox"));
    QPushButton* mine = box.addButton(QStringLiteral("Keep Mine"), QMessageBox::AcceptRole);
    QPushButton* theirs = box.addButton(QStringLiteral("Keep Theirs"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    mine->setObjectName(QStringLiteral("KeepMine"));
    theirs->setObjectName(QStringLiteral("KeepTheirs"));
    mine->setToolTip(QStringLiteral("Write your values over the ones the other program wrote"));
    theirs->setToolTip(QStringLiteral("Keep the values the other program wrote; your other changes are still applied"));
    // Nothing is chosen by Enter alone: either side loses values.
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == mine) return ConflictChoice::KeepMine;
    if (box.clickedButton() == theirs) return ConflictChoice::KeepTheirs;
    return ConflictChoice::Cancel;
}

QString qtNameFilter(const std::string& description, const std::string& pattern) {
    QString d = QString::fromStdString(description).trimmed();
    QString p = QString::fromStdString(pattern);
    // Semicolons become the spaces Qt separates patterns with, and simplified collapses runs of
    // spaces; "*.cam;*.txt" becomes "*.cam *.txt".
    p.replace(';', ' ');
    p = p.simplified();
    // The file dialog takes its patterns from the parentheses that end the
    // description; a description that names them differently ("*.g4p,*.txt")
    // would match nothing, so the parentheses always carry the real patterns.
    if (d.endsWith(')')) {
        // A trailing parenthesised part is dropped before the real pattern is appended; "Text
        // (*.g4p,*.txt)" with "*.txt" gives "Text (*.txt)".
        int open = static_cast<int>(d.lastIndexOf('('));
        if (open >= 0) d = d.left(open).trimmed();
    }
    return d + " (" + p + ")";
}

// Appends one Qt filter per request filter to list, in the same order, and returns them joined;
// runFileDialog uses only the list.
static QString filterString(const FileDialogRequest& r, QStringList& list) {
    for (auto& [desc, pattern] : r.filters) list << qtNameFilter(desc, pattern);
    return list.join(";;");
}

static FileDialogResult runFileDialog(QWidget* parent, const FileDialogRequest& r, bool save) {
    QFileDialog dlg(parent, QString::fromStdString(r.title));
    dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dlg.setOption(QFileDialog::DontUseNativeDialog, false);
    QStringList filters;
    filterString(r, filters);
    dlg.setNameFilters(filters);
    // filterIndex counts from 1; a value out of range leaves the dialog's own first filter
    // selected.
    if (r.filterIndex >= 1 && r.filterIndex <= filters.size()) dlg.selectNameFilter(filters[r.filterIndex - 1]);
    if (!r.initialFolder.empty()) dlg.setDirectory(QString::fromStdString(r.initialFolder));
    if (!r.fileName.empty()) dlg.selectFile(QString::fromStdString(r.fileName));
    if (!r.defaultExtension.empty()) {
        QString ext = QString::fromStdString(r.defaultExtension);
        while (ext.startsWith('.') || ext.startsWith('*')) ext.remove(0, 1);
        dlg.setDefaultSuffix(ext);
        // A name typed without extension takes the chosen filter's ("CamSet
        // File" gives ".cam"), not always the first one's.
        auto follow = [&dlg, &r, &filters](const QString& filter) {
            int i = static_cast<int>(filters.indexOf(filter));
            // The list index matches r.filters because filterString built the list in the same
            // order.
            if (i < 0 || i >= static_cast<int>(r.filters.size())) return;
            QString pattern = QString::fromStdString(r.filters[static_cast<std::size_t>(i)].second);
            // Only a single "*.ext" pattern sets the suffix; "*.cam" gives "cam", while "*.*" or
            // "*.cam;*.txt" keep the previous suffix.
            if (pattern.startsWith(QStringLiteral("*.")) && pattern.indexOf('*', 1) < 0 && !pattern.contains(';'))
                dlg.setDefaultSuffix(pattern.mid(2));
        };
        follow(dlg.selectedNameFilter());
        QObject::connect(&dlg, &QFileDialog::filterSelected, &dlg, follow);
    }
    FileDialogResult res;
    // A cancelled dialog hands back the caller's own filter index.
    res.filterIndex = r.filterIndex;
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return res;
    res.accepted = true;
    res.path = dlg.selectedFiles().first().toStdString();
    // The returned index counts from 1, and is 0 if the selected filter is not in the list.
    res.filterIndex = static_cast<int>(filters.indexOf(dlg.selectedNameFilter())) + 1;
    return res;
}

FileDialogResult QtDialogs::openFile(const FileDialogRequest& r) {
    if (unattended_) return FileDialogResult{false, {}, r.filterIndex};
    return runFileDialog(parent_, r, false);
}
FileDialogResult QtDialogs::saveFile(const FileDialogRequest& r) {
    if (unattended_) return FileDialogResult{false, {}, r.filterIndex};
    return runFileDialog(parent_, r, true);
}

std::optional<std::uint32_t> QtDialogs::chooseColour(std::uint32_t initial, const std::vector<std::string>& custom) {
    if (unattended_) return std::nullopt;
    // Custom colours come as "ColorA=RRGGBB" (hex, as the colour value's bytes).
    int i = 0;
    for (const auto& c : custom) {
        auto eq = c.find('=');
        if (eq == std::string::npos || i >= QColorDialog::customCount()) continue;
        bool ok = false;
        unsigned v = QString::fromStdString(c.substr(eq + 1)).toUInt(&ok, 16);
        // The value's lowest byte is red and its third byte blue, so "ColorA=FF0000" gives pure
        // blue. Entries without '=' or with bad hex use no slot, and entries beyond customCount
        // are skipped.
        if (ok) QColorDialog::setCustomColor(i++, QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF));
    }
    // The same byte order applies here: an initial value of 0x0000FF starts on pure red.
    QColor start(initial & 0xFF, (initial >> 8) & 0xFF, (initial >> 16) & 0xFF);
    QColor c = QColorDialog::getColor(start, parent_, QStringLiteral("Color"));
    // An invalid colour means the user cancelled, which returns no colour.
    if (!c.isValid()) return std::nullopt;
    return static_cast<std::uint32_t>(c.red()) | (static_cast<std::uint32_t>(c.green()) << 8) |
           (static_cast<std::uint32_t>(c.blue()) << 16);
}

void QtDialogs::beep() { QApplication::beep(); }

Point QtDialogs::pointerPosition() {
    // A set pointer_ overrides the real cursor position.
    if (pointer_) return *pointer_;
    QPoint p = QCursor::pos();
    return {p.x(), p.y()};
}

} // namespace vt
