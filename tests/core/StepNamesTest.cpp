// Undo steps are named by what they did, in the user's words.
#include "ScriptedEditor.h"

#include "veltrano/core/StepNames.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

// The handler alone names a whole command, while a change or drag is named from the sender's field
// as section, item and value. A handler the table does not know gives "Edit".
TEST(StepNames, CommandsAndGesturesInTheUsersWords) {
    test::ScriptedEditor f;
    struct Case {
        const char* handler;
        const char* sender;
        const char* name;
    } cases[] = {
        {"DefaultAll1Click", "", "Default All"},
        {"LoadQuillonfile1Click", "", "Load Team File"},
        {"LMDApplyClick", "", "Swap Team 1 and Team 2"},
        {"ChangeSW", "LMDSW1", "change of Positions › Steering Wheel › Y"},
        {"Clicdown", "LMDEdit3", "drag of Cameras › Camera 2 › X"},
        {"LMDSlot9Change", "lmdSlot2", "change of Carshapes › Team 3 › Carshape"},
        {"UpDown12Click", "UpDown13", "change of Teams › McLaren › Gears"},
        {"ImportTyrePositions", "", "Import Tyre Positions"},
        {"TFormFoo.LMDButton9Click", "", "Edit"},
    };
    for (const auto& c : cases) EXPECT_EQ(commandStepName(f.ed, c.handler, c.sender), c.name) << c.handler;

    // The operands as chosen when the command runs.
    f.ed.store.setIndex("LMDTeamOp", 0);
    // The Apply name is built from the operands at run time: LMDTeamOp at 0 makes it a copy, and
    // the target is the selected item of LMDTeam2, here the second one, with its text kept as
    // given.
    f.ed.store.setItems("LMDTeam2", {"Ferrari", "Mc & Co"});
    f.ed.store.setIndex("LMDTeam2", 1);
    EXPECT_EQ(commandStepName(f.ed, "LMDApplyClick", ""), "Copy Team 1 to Mc & Co");
    // The key alone is enough here, and its number counts from zero, so LMDDN6 names Driver 7.
    EXPECT_EQ(typingStepName("LMDDN6"), "typing in Drivers › Driver 7 › Name");
}

} // namespace
} // namespace vt
