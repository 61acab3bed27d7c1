// Swatch clicks and the colour dialog.
#include "FieldEditingTestSupport.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

// Joins the gtest fixture with the shared editing fixture, which supplies ed and the scripted
// dialogs.
struct ColourEditing : ::testing::Test, test::EditingFixture {};

TEST_F(ColourEditing, CustomColourIsTheValueInHexBlueFirst) {
    // The components 238, 41 and 36 make 0x2429EE, so the low byte 238 (EE) ends the text and the
    // high byte 36 (24) starts it.
    EXPECT_EQ(customColourEntry(238 + 256 * 41 + 65536 * 36), "colorA=2429EE");
    EXPECT_EQ(customColourEntry(0x00010101), "colorA=010101");
    EXPECT_EQ(customColourEntry(0), "colorA=000000");
}

TEST_F(ColourEditing, ClickOnSwatchSelectsItsTeam) {
    ed.runCommand("LMDColor0Change", "PanelRC7");
    EXPECT_EQ(ed.state.SelectedTeam, 7);
    ed.runCommand("LMDColor0Change", "PanelAC2");
    EXPECT_EQ(ed.state.SelectedTeam, 2);
    // Index 25 selects no team, so the team chosen by the previous click stays at 2.
    ed.runCommand("LMDColor0Change", "PanelAC25"); // second car: no team of its own
    EXPECT_EQ(ed.state.SelectedTeam, 2);
}

TEST_F(ColourEditing, DialogAnswersGiveTheSwatchItsColour) {
    struct { bool confirm; std::uint32_t answer; std::uint32_t expected; } cases[] = {
        {true, 0x00123456, 0x00123456},
        {true, 0, 0x00010101}, // black is kept as 1, 1, 1
        {false, 0, 0x002429EE}, // cancelled: unchanged
    };
    for (auto& c : cases) {
        // Every case starts from the same colour and team 0, so no case depends on an earlier one.
        ed.store.setColour("PanelAC4", 0x002429EE);
        ed.state.SelectedTeam = 0;
        if (c.confirm) dialogs.answerColour(c.answer);
        else dialogs.answerCancel();
        ASSERT_TRUE(ed.runCommand("EditColor", "PanelAC4"));
        EXPECT_EQ(ed.store.colour("PanelAC4"), c.expected);
        EXPECT_EQ(ed.state.SelectedTeam, 4); // selected either way
        // The preview's first arm component is the low byte over 256: for the first case 0x56 = 86
        // gives 86/256.
        EXPECT_FLOAT_EQ(ed.preview.armColour[0], static_cast<float>(c.expected & 0xFF) / 256.0f);
    }
}

TEST_F(ColourEditing, DisabledSwatchOpensNoDialog) {
    ed.store.setEnabled("PanelRC23", false);
    ed.store.setColour("PanelRC23", 0x00ABCDEF);
    dialogs.answerColour(0x00111111);
    ed.runCommand("EditColor", "PanelRC23");
    EXPECT_EQ(ed.store.colour("PanelRC23"), 0x00ABCDEFu);
    // The queued answer is still unused, which shows the dialog was never asked.
    EXPECT_EQ(dialogs.answers.size(), 1u);
}

} // namespace
} // namespace vt
