// The credits dialog, the save selection and the missing-textures window.
#include "UiTestSupport.h"

#include "veltrano/ui/CreditsDialog.h"
#include "veltrano/ui/MissingTexturesWindow.h"
#include "veltrano/ui/QtDialogs.h"
#include "veltrano/ui/SaveSelectionDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace vt {
namespace {

// Joins the test base with the window fixture, so each test gets a fresh window, editor and
// scripted dialogs.
struct Dialogs : ::testing::Test, test::WindowFixture {};

TEST_F(Dialogs, CreditsOpenOnceWithoutBlockingAndCloseWithOk) {
    auto* about = widget<QAction>("AboutVeltrano1");
    // Triggered twice: the second trigger must reuse the open dialog, as the count of one below
    // shows.
    about->trigger();
    about->trigger();
    auto* credits = window->credits();
    EXPECT_TRUE(credits->isVisible());
    // Not modal, so the main window stays usable while the credits are open.
    EXPECT_FALSE(credits->isModal());
    EXPECT_EQ(credits->windowTitle(), "Credits");
    EXPECT_EQ(window->findChildren<CreditsDialog*>().size(), 1);
    // LMDButton1 is the button that closes the dialog.
    credits->findChild<QPushButton*>("LMDButton1")->click();
    EXPECT_FALSE(credits->isVisible());
    EXPECT_TRUE(window->isVisible());
}

TEST_F(Dialogs, MenuHasItsItemsIconsAndHandlers) {
    // Each row gives the action's object name, its caption with mnemonics removed, and whether it
    // carries an icon.
    struct { const char* name; const char* caption; bool icon; } items[] = {
        {"LoadQuillonfile1", "Load Team File", true},
        {"SaveQuillonfile1", "Save Team File", true},
        {"LoadPerformanceFile1", "Load Performance File", true},
        {"SavePerformancefile1", "Save Performance file", true},
        {"Quit1", "Quit", true},
        {"DefaultAll1", "Default All (but images)", true},
        {"ShowMissingTextureList1", "Show Cars Wad Missing Textures", false},
        {"ManualCarswad1", "Change Cars wad Path", true},
        {"ManualGP4Path1", "Change GP4 Path", true},
        {"ChangeImagesPath1", "Change Images Path", true},
        {"AboutVeltrano1", "About Veltrano...", true},
    };
    for (auto& i : items) {
        auto* a = widget<QAction>(i.name);
        ASSERT_NE(a, nullptr);
        // Removes every '&', so the mnemonic's place does not matter to the comparison.
        EXPECT_EQ(a->text().remove(QLatin1Char('&')), i.caption); // the caption with its mnemonic
        // An icon must be present exactly on the rows marked true.
        EXPECT_EQ(a->icon().isNull(), !i.icon) << i.name;
        if (i.icon) {
            // Each icon must offer an 18 by 18 pixmap.
            EXPECT_TRUE(a->icon().availableSizes().contains(QSize(18, 18))) << i.name;
        }
    }
    auto* fileMenu = widget<QMenu>("File1");
    // The menu's small-icon metric must also be 18, matching the icon size checked above.
    EXPECT_EQ(fileMenu->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, fileMenu), 18);
    // A handler no subsystem registered is ignored quietly.
    widget<QAction>("LoadQuillonfile1")->trigger();
    // No dialog message may report an unknown command after that trigger.
    for (auto& m : dialogs.messages) EXPECT_EQ(m.find("Unknown command"), std::string::npos) << m;
}

TEST_F(Dialogs, SaveSelectionAndMissingTexturesShowAsSmallWindows) {
    // The window opens a form by its form name.
    window->showWindow("TFormSave");
    EXPECT_TRUE(window->saveSelection()->isVisible());
    EXPECT_EQ(window->saveSelection()->windowTitle(), "Choose Datas to Save");
    // The save selection has a fixed size.
    EXPECT_EQ(window->saveSelection()->size(), QSize(480, 314));
    window->hideWindow("TFormSave");
    EXPECT_FALSE(window->saveSelection()->isVisible());

    // The archive code fills the list when the window opens.
    ed.addCommand("TFormMissingTex.FormShow", [this](const std::string&) {
        ed.store.setItems("LMDMissingList", {"a_tex.tga;car_a", "b_tex.tga;car_b"});
    });
    window->showWindow("TFormMissingTex");
    auto* shown = window->missingTextures();
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->windowTitle(), "Cars wad missing textures");
    auto* list = shown->list();
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(1)->text(0), "b_tex.tga");
    EXPECT_EQ(list->topLevelItem(1)->text(1), "car_b");
}

// The save selection with the team-file rules behind its boxes.
struct SaveSelectionWithRules : ::testing::Test, test::WindowFixture {
    // This fixture passes true to build the window with the team-file rules behind the boxes.
    SaveSelectionWithRules() : test::WindowFixture(true) {}
};

TEST_F(SaveSelectionWithRules, BoxesFollowTheRulesBothWays) {
    auto* dlg = window->saveSelection();
    // A sample of camera, row, row-"All" and single-option boxes must exist.
    for (const char* box : {"CBCam1", "CBCam14", "CB1", "CB107", "CBA101", "CBSTWheel", "CBDash", "CBTyres"})
        EXPECT_NE(dlg->findChild<QCheckBox*>(box), nullptr) << box;
    // With SaveSelectAll set, opening the dialog starts with every box checked, and the toggle
    // offers "Unselect ALL".
    ed.state.SaveSelectAll = true; // as after Import All
    widget<QAction>("SaveQuillonfile1")->trigger();
    ASSERT_TRUE(dlg->isVisible());
    auto* toggle = dlg->findChild<QPushButton*>("LMDButton2");
    EXPECT_EQ(toggle->text(), "Unselect ALL");
    EXPECT_TRUE(dlg->findChild<QCheckBox*>("CB45")->isChecked());

    // The toggle flips every box and its own caption. The store's check state is cleared as well,
    // as CBCam3 shows.
    toggle->click();
    EXPECT_EQ(toggle->text(), "Select ALL");
    EXPECT_FALSE(dlg->findChild<QCheckBox*>("CB45")->isChecked());
    EXPECT_FALSE(ed.store.checked("CBCam3"));

    // A row's "All" box checks its seven boxes through the store's rules.
    dlg->findChild<QCheckBox*>("CBA41")->click();
    // CBA41 checks CB41 to CB47 of its own row. CB51 of the next row stays clear.
    for (int c = 1; c <= 7; ++c) EXPECT_TRUE(dlg->findChild<QCheckBox*>(QString("CB4%1").arg(c))->isChecked()) << c;
    EXPECT_FALSE(dlg->findChild<QCheckBox*>("CB51")->isChecked());
}

// Going by the expected strings, any parenthesised tail of the description is replaced. The
// pattern list follows it in parentheses, with ';' turned into spaces.
TEST(FileDialogFilters, PatternsInParenthesesAreTheOnesThatMatch) {
    struct { const char* description; const char* pattern; const char* expected; } cases[] = {
        {"GP4.exe", "*.exe", "GP4.exe (*.exe)"},
        {"All readable files", "*.car;*.cam;*.tyr", "All readable files (*.car *.cam *.tyr)"},
        {"Car datas file (*.car)", "*.car", "Car datas file (*.car)"},
        {"All (*.*)", "*.*", "All (*.*)"},
        // A description naming its patterns with a comma would match nothing.
        {"All Performance files (*.g4p,*.txt)", "*.g4p;*.txt", "All Performance files (*.g4p *.txt)"},
    };
    for (auto& c : cases) EXPECT_EQ(qtNameFilter(c.description, c.pattern), QString(c.expected)) << c.description;
}

} // namespace
} // namespace vt
