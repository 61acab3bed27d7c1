/*
 * Gives the editor's Help menu: a manual viewer and a list of keyboard shortcuts. manualPagePath
 * looks for the installed man page relative to the program's folder. manualText renders it through
 * the man command into plain text, or returns a one-line message saying why it can't. ManualDialog
 * shows that text in a fixed-width read-only view. ShortcutsDialog collects every action of a
 * window that has a shortcut into a sorted two-column list. buildHelpMenu wires both to menu
 * entries.
 */
#include "veltrano/ui/HelpDialogs.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <map>

namespace vt {

QString manualPagePath(const QString& programFolder) {
    // The compressed page is tried first; the first one found wins. For a program in <prefix>/bin
    // this is <prefix>/share/man/man1/veltrano.1.gz. canonicalFilePath resolves the "..".
    for (const char* rel : {"/../share/man/man1/veltrano.1.gz", "/../share/man/veltrano.1"}) {
        QFileInfo f(programFolder + QLatin1String(rel));
        if (f.isFile()) return f.canonicalFilePath();
    }
    return {};
}

QString manualText(const QString& pagePath) {
    if (pagePath.isEmpty()) return QStringLiteral("The manual page veltrano(1) is not installed beside this program.");
    QProcess man;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Fixes the rendered width at 80 columns, which the dialog's width below is sized for.
    env.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
    // Without this variable, man drops terminal formatting when its output is not a terminal.
    env.remove(QStringLiteral("MAN_KEEP_FORMATTING"));
    man.setProcessEnvironment(env);
    // -l reads the given file instead of searching the manual path; -P cat prints the whole page
    // with no pager.
    man.start(QStringLiteral("man"), {QStringLiteral("-l"), QStringLiteral("-P"), QStringLiteral("cat"), pagePath});
    // A run over ten seconds, a crash or a non-zero exit code all fall through to the fallback
    // message.
    if (man.waitForFinished(10000) && man.exitStatus() == QProcess::NormalExit && man.exitCode() == 0) {
        QString text = QString::fromLocal8Bit(man.readAllStandardOutput());
        // Bold and underlined letters as the terminal overstrikes them.
        static const QRegularExpression overstrike(QStringLiteral(".\\x08"));
        // Each letter followed by a backspace goes: "N\bN" (bold) becomes "N" and "_\bx"
        // (underlined) becomes "x".
        text.remove(overstrike);
        // Empty output also counts as failure.
        if (!text.trimmed().isEmpty()) return text;
    }
    return QStringLiteral("The manual could not be shown here; read it with: man -l %1").arg(pagePath);
}

ManualDialog::ManualDialog(const QString& text, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ManualDialog"));
    setWindowTitle(QStringLiteral("Veltrano Manual"));
    auto* lay = new QVBoxLayout(this);
    auto* view = new QPlainTextEdit(text, this);
    view->setObjectName(QStringLiteral("ManualText"));
    view->setReadOnly(true);
    view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    view->setLineWrapMode(QPlainTextEdit::NoWrap);
    lay->addWidget(view);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    lay->addWidget(buttons);
    // 84 wide letters of the fixed font leave room beside the 80 columns; the 40 pixels cover the
    // frame and margins.
    const int w = view->fontMetrics().horizontalAdvance(QString(84, QLatin1Char('m')));
    resize(w + 40, 600);
}

namespace {
// A command's name as the list shows it: the menu caption without its
// mnemonic and dots; Undo and Redo without the step they name now.
QString commandName(const QAction* a) {
    // These actions' texts change with the history, so their object names give one stable row
    // each.
    if (a->objectName() == QLatin1String("Undo1")) return QStringLiteral("Undo");
    if (a->objectName() == QLatin1String("Redo1")) return QStringLiteral("Redo");
    QString t = a->text();
    // A lone & is dropped and a doubled one keeps one: "Save P&erformance file" gives "Save
    // Performance file", and "A&&B" gives "A&B".
    t.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    t.replace(QStringLiteral("&&"), QStringLiteral("&"));
    // Both the ellipsis character and three dots go: "Save Preview &Image…" lists as "Save Preview
    // Image".
    t.remove(QChar(0x2026));
    if (t.endsWith(QLatin1String("..."))) t.chop(3);
    return t.trimmed();
}
} // namespace

ShortcutsDialog::ShortcutsDialog(QWidget* window, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ShortcutsDialog"));
    setWindowTitle(QStringLiteral("Keyboard Shortcuts"));
    auto* lay = new QVBoxLayout(this);
    auto* list = new QTreeWidget(this);
    list->setObjectName(QStringLiteral("ShortcutList"));
    list->setRootIsDecorated(false);
    list->setHeaderLabels({QStringLiteral("Command"), QStringLiteral("Keys")});
    // Sorted by name; one row per command, even when two actions share it.
    std::map<QString, QStringList> rows;
    // findChildren searches recursively, so actions in the menus and on any widget of the window
    // are found.
    for (QAction* a : window->findChildren<QAction*>()) {
        if (a->shortcuts().isEmpty() || a->text().isEmpty()) continue;
        // The map sorts names by QString comparison, which is by code point and case-sensitive.
        QStringList& keys = rows[commandName(a)];
        for (const QKeySequence& k : a->shortcuts()) {
            // NativeText gives the keys as the platform writes them; duplicates from actions
            // sharing a name are listed once.
            const QString s = k.toString(QKeySequence::NativeText);
            if (!keys.contains(s)) keys << s;
        }
    }
    for (const auto& [name, keys] : rows) list->addTopLevelItem(new QTreeWidgetItem({name, keys.join(QStringLiteral(", "))}));
    list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    lay->addWidget(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    lay->addWidget(buttons);
    resize(420, 360);
}

void buildHelpMenu(QMenuBar* bar, QWidget* window) {
    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("Help1"));
    QAction* manual = help->addAction(QStringLiteral("&Manual"));
    manual->setObjectName(QStringLiteral("Manual1"));
    // The platform's standard help key.
    manual->setShortcut(QKeySequence::HelpContents);
    QObject::connect(manual, &QAction::triggered, window, [window] {
        // The pointer turns null when the dialog deletes itself on close. The next trigger then
        // builds a new one and runs man again; while it is open, the trigger only brings it
        // forward.
        static QPointer<ManualDialog> shown;
        if (!shown) {
            shown = new ManualDialog(manualText(manualPagePath(QCoreApplication::applicationDirPath())), window);
            shown->setAttribute(Qt::WA_DeleteOnClose);
        }
        shown->show();
        shown->raise();
    });
    QAction* keys = help->addAction(QStringLiteral("&Keyboard Shortcuts"));
    keys->setObjectName(QStringLiteral("KeyboardShortcuts1"));
    QObject::connect(keys, &QAction::triggered, window, [window] {
        // Built fresh and modal each time, so the list reflects the window's actions at that
        // moment.
        ShortcutsDialog d(window, window);
        d.exec();
    });
}

} // namespace vt
