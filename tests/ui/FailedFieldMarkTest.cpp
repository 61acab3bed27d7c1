// The tint of a field whose value could not be used goes as soon as the
// field holds a valid value again, whatever put it there.
#include "UiTestSupport.h"

#include "TempDir.h"

#include "veltrano/gamefiles/DemoInstall.h"
#include "veltrano/ui/FieldWidgets.h"
#include "veltrano/wad/DemoCarsWad.h"

#include <QAction>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace vt {
namespace {

struct FailedFieldMark : ::testing::Test, test::WindowFixture {
    FailedFieldMark() : test::WindowFixture(true) {}
    // VELTRANO_SCREENSHOTS, when set, names a folder for pictures of the window.
    void shot(std::string name) {
        const char* folder = std::getenv("VELTRANO_SCREENSHOTS");
        if (!folder) return;
        for (char& c : name)
            if (c == ' ') c = '-';
        QApplication::processEvents();
        window->grab().save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
    }
};

TEST_F(FailedFieldMark, GoesWhenUndoImportRestoreOrADefaultMakeTheValueValid) {
    test::TempDir game;
    writeDemoGameFiles(game.str(), 'A');
    writeDemoCarsWad(game.str(), false);
    useGameForThisRun(ed, game.str());
    ASSERT_TRUE(ed.runCommand("Import"));
    ed.store.setText("LMDEdit4", "77");
    ASSERT_TRUE(ed.runCommand("ExportClick")); // keeps the original files for Restore
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"Undo", [&] { widget<QAction>("Undo1")->trigger(); }},
        {"Import All", [&] { ASSERT_TRUE(ed.runCommand("Import")); }},
        {"Restore", [&] {
             dialogs.answerDiscard(); // the unapplied "1-3"
             dialogs.answerYes();
             ASSERT_TRUE(ed.runCommand("RestoreOriginals1Click"));
         }},
        {"Default", [&] { ASSERT_TRUE(ed.runCommand("DefaultCams")); }},
    };
    auto* field = widget<FieldEdit>("LMDEdit3");
    for (const auto& [name, makeValid] : ways) {
        SCOPED_TRACE(name);
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, "1-2");
        ASSERT_FALSE(ed.runCommand("ExportClick"));
        ASSERT_TRUE(field->problemShown());
        shot(std::string("mark-before-") + name);
        // Still no number: the mark stays.
        ed.store.setText("LMDEdit3", "1-3");
        EXPECT_TRUE(field->problemShown());
        makeValid();
        EXPECT_NE(field->text(), "1-3");
        EXPECT_FALSE(field->problemShown());
        EXPECT_TRUE(field->styleSheet().isEmpty());
        shot(std::string("mark-after-") + name);
    }
}

} // namespace
} // namespace vt
