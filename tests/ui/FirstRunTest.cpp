// The first run without a game: what the dialog names, and where each of
// its choices leads.
#include "veltrano/ui/FirstRun.h"

#include "veltrano/core/FileIO.h"
#include "veltrano/editorfiles/Module.h"
#include "veltrano/gamefiles/DemoInstall.h"
#include "veltrano/gamefiles/Module.h"
#include "veltrano/tools/Module.h"
#include "veltrano/wad/DemoCarsWad.h"
#include "veltrano/wad/Module.h"

#include "ScriptedEditor.h"
#include "TempDir.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>

namespace vt {
namespace {

// An editor with every subsystem, started with a game that is not there;
// the dialog's answers and the folders chosen come from queues, and every
// question is kept.
struct FirstRun : ::testing::Test, test::ScriptedEditor {
    // Every path the tests use lies under this folder: the missing game, the demo and the prefix
    // given as the chooser start.
    test::TempDir home;
    // Answers for ask, taken from the front; once the queue is empty, ask answers Quit.
    std::deque<FirstRunChoice> choices;
    // Folders for chooseFolder, taken from the front; once the queue is empty, it returns an empty
    // QString, which counts as a cancelled chooser.
    std::deque<QString> folders;
    // Each list of tried places that ask was shown, in call order.
    std::vector<QStringList> asked;
    // Each start folder that chooseFolder was given, in call order.
    std::vector<QString> chooserStarts;

    // All four subsystems are registered on ed before any test body runs.
    FirstRun() {
        registerGamefiles(ed);
        registerWad(ed);
        registerTools(ed);
        registerEditorfiles(ed);
    }
    // Runs guideFirstRun with the two queues, home's prefix/drive_c as the chooser start and
    // `demo` as the place for a demo installation, and returns the outcome.
    FirstRunOutcome guide(const std::string& demo) {
        FirstRunQuestions q;
        q.ask = [this](const QStringList& tried) {
            asked.push_back(tried);
            if (choices.empty()) return FirstRunChoice::Quit;
            FirstRunChoice c = choices.front();
            choices.pop_front();
            return c;
        };
        q.chooseFolder = [this](const QString& start) {
            chooserStarts.push_back(start);
            QString f = folders.empty() ? QString() : folders.front();
            if (!folders.empty()) folders.pop_front();
            return f;
        };
        return guideFirstRun(ed, q, QString::fromStdString(home.file("prefix/drive_c")), demo);
    }
};

// The missing game passed for this run gives one question that names it with its reason; the empty
// answer queue then means Quit, and no demo is made.
TEST_F(FirstRun, NamesTheBadGameAndQuits) {
    useGameForThisRun(ed, home.file("nowhere"));
    locateGame(ed);
    ASSERT_FALSE(ed.install.Located);
    EXPECT_EQ(guide(home.file("demo")), FirstRunOutcome::Quit);
    ASSERT_EQ(asked.size(), 1u);
    ASSERT_EQ(asked[0].size(), 1);
    EXPECT_EQ(asked[0][0].toStdString(), "the game given for this run: " + home.file("nowhere") + ": no such file or folder");
    EXPECT_FALSE(fileExists(home.file("demo/GP4.exe"))) << "nothing is made when the user quits";
}

TEST_F(FirstRun, AFolderWithoutTheGameIsNamedAndAskedAgain) {
    locateGame(ed); // no key, no --game: only the key was tried
    // Trace: ask 1, then the chooser gets home, which has no GP4.exe; ask 2 names that; the
    // chooser is cancelled; ask 3; the chooser runs with an empty queue, so it is cancelled again;
    // ask 4 finds no choice left and quits. That makes four questions and three choosers.
    choices = {FirstRunChoice::ChooseFolder, FirstRunChoice::ChooseFolder, FirstRunChoice::ChooseFolder};
    folders = {QString::fromStdString(home.str()), QString()}; // the second chooser is cancelled
    EXPECT_EQ(guide(home.file("demo")), FirstRunOutcome::Quit);
    ASSERT_EQ(asked.size(), 4u);
    const QString key = QStringLiteral("the game's key: not found");
    EXPECT_EQ(asked[0], QStringList{key});
    const QString line = QStringLiteral("The chosen folder %1 holds no GP4.exe.").arg(QString::fromStdString(home.str()));
    EXPECT_EQ(asked[1], (QStringList{key, line}));
    EXPECT_EQ(asked[3], (QStringList{key, line}));
    // The first chooser starts where it was told, the next where the last one ended.
    ASSERT_EQ(chooserStarts.size(), 3u);
    // The first chooser starts at the given prefix/drive_c; the second starts at home, where the
    // first one ended.
    EXPECT_EQ(chooserStarts[0].toStdString(), home.file("prefix/drive_c"));
    EXPECT_EQ(chooserStarts[1].toStdString(), home.str());
    EXPECT_FALSE(ed.install.Located);
    // The machine key stays empty because nothing was imported.
    EXPECT_FALSE(machineKey.directory.has_value()) << "nothing is recorded";
}

TEST_F(FirstRun, AChosenGameFolderIsImportedAndRecorded) {
    const std::string game = home.file("Games/GP4");
    writeDemoGameFiles(game, 'A');
    writeDemoCarsWad(game, false);
    useGameForThisRun(ed, home.file("nowhere"));
    locateGame(ed);
    choices = {FirstRunChoice::ChooseFolder};
    folders = {QString::fromStdString(game)};
    // A single ChooseFolder answer on a real game folder imports it and returns Imported; the
    // folder is then written to the key, and no override executable is kept.
    EXPECT_EQ(guide(home.file("demo")), FirstRunOutcome::Imported);
    EXPECT_EQ(ed.install.GameFolder, game);
    EXPECT_EQ(ed.status(), "Import Done");
    EXPECT_EQ(machineKey.directory, game) << "the game's key names the folder once it imported";
    EXPECT_TRUE(ed.install.overrideExecutable.empty());
}

TEST_F(FirstRun, TheDemoIsMadeOnceAndUsedForThisRun) {
    const std::string demo = home.file("data/veltrano/demo");
    locateGame(ed);
    choices = {FirstRunChoice::Demo};
    // Choosing Demo returns Located rather than Imported, and the game folder becomes the demo
    // path.
    EXPECT_EQ(guide(demo), FirstRunOutcome::Located);
    EXPECT_TRUE(ed.install.Located);
    EXPECT_EQ(ed.install.GameFolder, demo);
    for (const char* f : {"GP4.exe", "f1gstate.sav", "cars.wad"}) EXPECT_TRUE(fileExists(demo + "/" + f)) << f;
    // No ".new" folder is left beside the finished demo.
    EXPECT_FALSE(folderExists(demo + ".new"));
    EXPECT_FALSE(machineKey.directory.has_value()) << "the demo is not recorded as the game";

    // A second time the installation is there: it is used as it is.
    writeFileAtomic(demo + "/mark", Bytes{1});
    // "mark" is not one of the demo's files, so it survives only if makeDemoInstallation leaves
    // the existing folder untouched.
    makeDemoInstallation(demo);
    EXPECT_TRUE(fileExists(demo + "/mark"));
}

TEST(FirstRunFolders, DemoAndChooserStart) {
    test::TempDir home;
    // The old XDG_DATA_HOME is saved and restored at the end so later tests see the same
    // environment; a null value means it was unset, so it is unset again.
    const QByteArray oldData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(home.file("data")));
    EXPECT_EQ(demoInstallationFolder(), home.file("data/veltrano/demo"));
    qputenv("XDG_DATA_HOME", "relative/data"); // not absolute: ignored, as the XDG rules say
    EXPECT_EQ(demoInstallationFolder(), QDir::homePath().toStdString() + "/.local/share/veltrano/demo");
    if (oldData.isNull()) qunsetenv("XDG_DATA_HOME");
    else qputenv("XDG_DATA_HOME", oldData);

    // The chooser starts at prefix/drive_c only once that folder exists; before that it starts at
    // the home folder.
    EXPECT_EQ(gameFolderChooserStart(home.file("prefix")), QDir::homePath()) << "no drive_c";
    std::filesystem::create_directories(home.file("prefix/drive_c"));
    EXPECT_EQ(gameFolderChooserStart(home.file("prefix")).toStdString(), home.file("prefix/drive_c"));
}

TEST(FirstRunDialogTest, ShowsWhatWasTriedAndReturnsTheChoice) {
    const struct {
        const char* button;
        FirstRunChoice choice;
        int result;
    } cases[] = {
        {"ChooseGameFolder", FirstRunChoice::ChooseFolder, QDialog::Accepted},
        {"OpenDemo", FirstRunChoice::Demo, QDialog::Accepted},
        {"Quit", FirstRunChoice::Quit, QDialog::Rejected},
    };
    // Each button sets both choice and result: the two buttons that go ahead accept the dialog,
    // and Quit rejects it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Every line that was tried must appear in the TriedLines label.
        FirstRunDialog d({"first place: why", "second place: why"});
        auto* lines = d.findChild<QLabel*>("TriedLines");
        ASSERT_NE(lines, nullptr);
        EXPECT_TRUE(lines->text().contains("first place: why"));
        EXPECT_TRUE(lines->text().contains("second place: why"));
        auto* b = d.findChild<QPushButton*>(c.button);
        ASSERT_NE(b, nullptr);
        d.show();
        b->click();
        EXPECT_EQ(d.choice(), c.choice);
        EXPECT_EQ(d.result(), c.result);
    }
    // Even with nothing tried, ChooseGameFolder is the default button.
    FirstRunDialog d({});
    EXPECT_TRUE(d.findChild<QPushButton*>("ChooseGameFolder")->isDefault());
}

} // namespace
} // namespace vt
