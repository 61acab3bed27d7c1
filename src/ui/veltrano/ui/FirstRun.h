#pragma once
// The first run that guides: when no game was located, one dialog names
// where the editor looked and offers to choose the game folder (a folder
// chooser starting in the Wine prefix's drive_c), to open the demo
// installation, or to quit.
#include <QDialog>
#include <QStringList>

#include <functional>
#include <string>

namespace vt {

class Editor;

// The demo installation's folder: $XDG_DATA_HOME/veltrano/demo (by default
// ~/.local/share/veltrano/demo).
std::string demoInstallationFolder();
// Writes the generated demo installation into `folder` (the game files and
// the car archive, as "veltrano-cli demo-install" writes them) unless its
// GP4.exe is there already. It is written beside the folder and renamed
// into place, so that a stopped run leaves no half-made installation.
// Raises FileError naming what could not be written.
void makeDemoInstallation(const std::string& folder);

// Where the folder chooser starts: the Wine prefix's drive_c when there is
// one, else the home folder.
QString gameFolderChooserStart(const std::string& winePrefix);

enum class FirstRunChoice { ChooseFolder, Demo, Quit };
enum class FirstRunOutcome { Quit, Located, Imported };

// The questions of the first run: the dialog (given the lines that say what
// was tried) and the folder chooser (empty when cancelled).
struct FirstRunQuestions {
    std::function<FirstRunChoice(const QStringList& tried)> ask;
    std::function<QString(const QString& start)> chooseFolder;
};

// Asks until a game is located or the user quits. A chosen folder that holds
// the game is imported and recorded as Change GP4 Path records it
// (Imported); the demo installation is made when missing and used for this
// run only (Located: Import All is still to run). A folder without the game
// adds a line to what the dialog names and asks again.
FirstRunOutcome guideFirstRun(Editor& ed, const FirstRunQuestions& questions, const QString& chooserStart,
                              const std::string& demoFolder);

// The dialog: "Please choose your GP4 folder", the lines that say what was
// tried, and the three choices.
class FirstRunDialog : public QDialog {
    Q_OBJECT
public:
    explicit FirstRunDialog(const QStringList& tried, QWidget* parent = nullptr);
    FirstRunChoice choice() const { return choice_; }

private:
    FirstRunChoice choice_ = FirstRunChoice::Quit;
};

} // namespace vt
