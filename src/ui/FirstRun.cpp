/*
 * Sets up the editor's first run when no game installation was found. guideFirstRun loops over a
 * dialog, given through FirstRunQuestions, that lists where the search looked and offers three
 * choices: quit, use a generated demo installation, or pick a game folder. The demo is built by
 * makeDemoInstallation in the folder from demoInstallationFolder. A chosen folder is checked for
 * the game executable before it is imported. The loop returns only once a game is located or
 * imported, or the user quits; every failure adds a line to the list and asks again.
 */
#include "veltrano/ui/FirstRun.h"

#include "veltrano/core/Cycle.h"
#include "veltrano/core/Editor.h"
#include "veltrano/core/Error.h"
#include "veltrano/core/FileIO.h"
#include "veltrano/core/Paths.h"
#include "veltrano/gamefiles/DemoInstall.h"
#include "veltrano/wad/DemoCarsWad.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdlib>
#include <filesystem>

namespace vt {

std::string demoInstallationFolder() {
    std::string data;
    // Only an absolute XDG_DATA_HOME is used; a relative or empty one falls back to the home
    // folder. With the variable unset and home at /home/u, the result is
    // /home/u/.local/share/veltrano/demo.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x == '/') data = x;
    else data = QDir::homePath().toStdString() + "/.local/share";
    return data + "/veltrano/demo";
}

void makeDemoInstallation(const std::string& folder) {
    namespace fs = std::filesystem;
    // An existing executable marks a finished demo, so later calls return at once.
    if (fileExists(joinPath(folder, "GP4.exe"))) return;
    // The files are written in a sibling folder and only then renamed into place. An interrupted
    // run therefore never leaves a partial folder that the check above would take as complete.
    const std::string fresh = folder + ".new";
    std::error_code ec;
    // Clears leftovers of an earlier interrupted attempt; its error is overwritten by the next
    // call.
    fs::remove_all(fresh, ec);
    fs::create_directories(fresh, ec);
    if (ec) throw FileError("Cannot create the folder \"" + fresh + "\": " + ec.message());
    writeDemoGameFiles(fresh, 'A');
    writeDemoCarsWad(fresh, false);
    // rename fails onto a non-empty directory, so any old folder at the target goes first.
    fs::remove_all(folder, ec);
    fs::rename(fresh, folder, ec);
    if (ec) throw FileError("Cannot rename \"" + fresh + "\" to \"" + folder + "\": " + ec.message());
}

QString gameFolderChooserStart(const std::string& winePrefix) {
    const QString driveC = QString::fromStdString(winePrefix) + QStringLiteral("/drive_c");
    // A prefix such as /home/u/.prefix opens at /home/u/.prefix/drive_c when that folder exists.
    // An empty prefix or a missing drive_c opens at home.
    return !winePrefix.empty() && QDir(driveC).exists() ? driveC : QDir::homePath();
}

FirstRunOutcome guideFirstRun(Editor& ed, const FirstRunQuestions& questions, const QString& chooserStart,
                              const std::string& demoFolder) {
    // Notes from this dialog's own attempts, kept across rounds and shown after the search's
    // lines.
    QStringList added; // what this dialog found itself
    QString start = chooserStart;
    for (;;) {
        QStringList tried;
        for (const auto& line : ed.install.tried) tried << QString::fromStdString(line);
        tried += added;
        // The list is never empty, so the dialog always has a line to show.
        if (tried.isEmpty()) tried << QStringLiteral("No Grand Prix 4 installation was found.");
        switch (questions.ask(tried)) {
        case FirstRunChoice::Quit: return FirstRunOutcome::Quit;
        case FirstRunChoice::Demo: {
            // A failed build returns false from guarded and leads back to the dialog.
            if (!ed.guarded([&] { makeDemoInstallation(demoFolder); })) break;
            useGameForThisRun(ed, demoFolder);
            locateGame(ed);
            // The demo counts only once locateGame marks it located; otherwise the dialog is shown
            // again.
            if (ed.install.Located) return FirstRunOutcome::Located;
            break;
        }
        case FirstRunChoice::ChooseFolder: {
            const QString folder = questions.chooseFolder(start);
            if (folder.isEmpty()) break;
            // The next chooser opens where the last choice was.
            start = folder;
            const std::string exe = resolveCaseInsensitive(joinPath(folder.toStdString(), "GP4.exe"));
            if (!fileExists(exe)) {
                added << QStringLiteral("The chosen folder %1 holds no GP4.exe.").arg(folder);
                break;
            }
            ed.guarded([&] { useChosenGame(ed, exe); });
            // Success is judged by the game folder being set, not by guarded's return value.
            if (!ed.install.GameFolder.empty()) return FirstRunOutcome::Imported;
            added << QStringLiteral("The game in %1 could not be imported.").arg(folder);
            break;
        }
        }
    }
}

FirstRunDialog::FirstRunDialog(const QStringList& tried, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FirstRunDialog"));
    setWindowTitle(QStringLiteral("Veltrano 3.1"));
    auto* lay = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Please choose your GP4 folder"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    lay->addWidget(heading);
    auto* intro = new QLabel(QStringLiteral("The editor found no Grand Prix 4 installation. Where it looked:"), this);
    intro->setWordWrap(true);
    lay->addWidget(intro);
    auto* lines = new QLabel(this);
    lines->setObjectName(QStringLiteral("TriedLines"));
    lines->setTextFormat(Qt::PlainText);
    // The first line gets its bullet from the prefix, the others from the separator: {"a", "b"}
    // shows as "• a" and "• b" on two lines. Plain text keeps paths with markup characters
    // literal.
    lines->setText(QStringLiteral("\u2022 ") + tried.join(QStringLiteral("\n\u2022 ")));
    lines->setWordWrap(true);
    lines->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lines->setIndent(12);
    lay->addWidget(lines);
    auto* hint = new QLabel(QStringLiteral("Choose the folder that holds GP4.exe, or try the editor on a generated demo "
                                           "installation. A game can also be given for one run: veltrano --game PATH."),
                            this);
    hint->setWordWrap(true);
    lay->addWidget(hint);
    auto* buttons = new QDialogButtonBox(this);
    auto add = [&](const char* name, const QString& caption, QDialogButtonBox::ButtonRole role, FirstRunChoice c) {
        QPushButton* b = buttons->addButton(caption, role);
        b->setObjectName(QString::fromLatin1(name));
        // Quit rejects and the other two accept, so exec's result tells Quit apart; choice_ holds
        // which one.
        connect(b, &QPushButton::clicked, this, [this, c] {
            choice_ = c;
            if (c == FirstRunChoice::Quit) reject();
            else accept();
        });
        return b;
    };
    // Made default, so Enter picks the folder chooser.
    add("ChooseGameFolder", QStringLiteral("Choose Game Folder\u2026"), QDialogButtonBox::AcceptRole,
        FirstRunChoice::ChooseFolder)
        ->setDefault(true);
    add("OpenDemo", QStringLiteral("Open Demo Installation"), QDialogButtonBox::ActionRole, FirstRunChoice::Demo);
    add("Quit", QStringLiteral("Quit"), QDialogButtonBox::RejectRole, FirstRunChoice::Quit);
    lay->addWidget(buttons);
    setMinimumWidth(520);
}

} // namespace vt
