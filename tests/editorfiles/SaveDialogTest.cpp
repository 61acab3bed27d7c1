/*
 * Tests for the save dialog: which boxes in the parameter store are checked decides the bit masks
 * that computeSaveMasks puts into a SaveSelection, and maskToIndexList turns one mask into
 * indices. The camera "All" box CBCam14 and each row's "All" box CBA<t>1 check or uncheck their
 * group, and also follow the state of that group. Showing the dialog for the first time after an
 * import checks every box and clears SaveSelectAll, while a toggle button flips every box and its
 * own caption. Each test builds a fresh EditorFixture, so no checked state carries over from
 * another test.
 */
#include "EditorFixture.h"

#include "veltrano/editorfiles/SaveDialog.h"
#include "veltrano/editorfiles/SaveSelection.h"

#include <gtest/gtest.h>

using namespace vt;
using vt::test::EditorFixture;

namespace {
// Stops at the first unchecked key; an empty list counts as all checked.
bool allChecked(const ParameterStore& s, const std::vector<std::string>& keys) {
    for (auto& k : keys)
        if (!s.checked(k)) return false;
    return true;
}
// Only the thirteen camera boxes; the "All" box CBCam14 is left out so the checks can tell it
// apart.
std::vector<std::string> cameraBoxes() {
    std::vector<std::string> v;
    for (int i = 1; i <= 13; ++i) v.push_back(key("CBCam", i));
    return v;
}
// Keys come from 10*t+c, so row 5 gives 51 to 57, matching the CB53 and CB57 used below.
std::vector<std::string> rowBoxes(int t) {
    std::vector<std::string> v;
    for (int c = 1; c <= 7; ++c) v.push_back(key("CB", 10 * t + c));
    return v;
}
} // namespace

// Bits do not follow box order: CBCam2 sets camera bit 11 and CBCam12 sets bit 1. For CB boxes,
// the tens give the bit and the last digit picks the mask, so CB86 is row 8 of the seventh...
// rather, box 6, which sets tyreMask bit 8.
TEST(SaveSelection, EachBoxSetsItsOwnMaskBit) {
    struct Case {
        const char* box;
        std::uint16_t SaveSelection::*mask;
        int bit;
    } cases[] = {
        {"CBCam1", &SaveSelection::cameraMask, 0},   {"CBCam2", &SaveSelection::cameraMask, 11},
        {"CBCam3", &SaveSelection::cameraMask, 2},   {"CBCam11", &SaveSelection::cameraMask, 10},
        {"CBCam12", &SaveSelection::cameraMask, 1},  {"CBCam13", &SaveSelection::miscMask, 0},
        {"CB1", &SaveSelection::tcamMask, 0},        {"CB22", &SaveSelection::helmetMask, 2},
        {"CB53", &SaveSelection::wheelMask, 5},      {"CB64", &SaveSelection::armMask, 6},
        {"CB75", &SaveSelection::rimMask, 7},        {"CB86", &SaveSelection::tyreMask, 8},
        {"CB107", &SaveSelection::slotMask, 10},     {"CBSTWheel", &SaveSelection::miscMask, 1},
        {"CBDash", &SaveSelection::miscMask, 2},     {"CBTyres", &SaveSelection::miscMask, 3},
    };
    for (const Case& c : cases) {
        EditorFixture f;
        f.ed.store.setChecked(c.box, true);
        SaveSelection expected;
        // For example, CB107 gives slotMask = 1 << 10 = 0x400, and every other mask stays zero.
        expected.*c.mask = static_cast<std::uint16_t>(1u << c.bit);
        EXPECT_EQ(computeSaveMasks(f.ed.store), expected) << c.box;
    }
}

TEST(SaveSelection, MaskToIndexListGoesHighestFirstWithinTwelveBits) {
    EXPECT_EQ(maskToIndexList(0), std::vector<int>{});
    // Bits 11, 2 and 0 are set, and they come back highest first.
    EXPECT_EQ(maskToIndexList(0b1000'0000'0101), (std::vector<int>{11, 2, 0}));
    // All sixteen bits are set, yet only the low twelve are listed.
    EXPECT_EQ(maskToIndexList(0xFFFF).size(), 12u);
}

TEST(SaveDialog, CameraAllBoxCascadesAndFollowsItsBoxes) {
    EditorFixture f;
    auto& s = f.ed.store;
    s.setChecked("CBCam14", true);
    EXPECT_TRUE(allChecked(s, cameraBoxes()));
    EXPECT_TRUE(s.checked("CBCam14"));
    // 4095 is the low twelve bits; CBCam13 goes into miscMask instead.
    EXPECT_EQ(computeSaveMasks(s).cameraMask, 4095);

    // Unchecking one box unchecks "All" without unchecking the others.
    s.setChecked("CBCam5", false);
    EXPECT_FALSE(s.checked("CBCam14"));
    // Here CBCam5 is bit 4, and miscMask 1 is CBCam13, which is still checked.
    EXPECT_EQ(computeSaveMasks(s).cameraMask, 4095 & ~(1 << 4));
    EXPECT_EQ(computeSaveMasks(s).miscMask, 1);
    s.setChecked("CBCam5", true);
    EXPECT_TRUE(s.checked("CBCam14"));

    s.setChecked("CBCam14", false);
    for (auto& k : cameraBoxes()) EXPECT_FALSE(s.checked(k)) << k;
}

TEST(SaveDialog, RowAllBoxCascadesAndFollowsItsRow) {
    EditorFixture f;
    auto& s = f.ed.store;
    s.setChecked("CBA51", true);
    EXPECT_TRUE(allChecked(s, rowBoxes(5)));
    EXPECT_FALSE(s.checked("CB41"));
    s.setChecked("CB53", false);
    EXPECT_FALSE(s.checked("CBA51"));
    EXPECT_TRUE(s.checked("CB57"));
    // Checking the seven boxes one by one checks the row's "All".
    for (auto& k : rowBoxes(9)) s.setChecked(k, true);
    EXPECT_TRUE(s.checked("CBA91"));
}

TEST(SaveDialog, FirstShowingAfterImportOffersEverythingLaterOnesKeepTheChoice) {
    EditorFixture f;
    test::ViewSpy view;
    f.ed.view = &view;
    auto& s = f.ed.store;
    // The flag marks the first showing after an import, and the command clears it.
    f.ed.state.SaveSelectAll = true;
    ASSERT_TRUE(f.ed.runCommand("SaveQuillonfile1Click"));
    EXPECT_EQ(view.shown, std::vector<std::string>{"TFormSave"});
    EXPECT_FALSE(f.ed.state.SaveSelectAll);
    SaveSelection all = computeSaveMasks(s);
    EXPECT_EQ(all.cameraMask, 4095);
    EXPECT_EQ(all.miscMask, 15);
    for (auto m : {all.tcamMask, all.helmetMask, all.wheelMask, all.armMask, all.rimMask, all.tyreMask, all.slotMask})
        EXPECT_EQ(m, 0x7FF);
    EXPECT_EQ(s.caption("TFormSave.LMDButton2"), "Unselect ALL");

    s.setChecked("CB32", false);
    // A later showing keeps the unchecked box, so the row's "All" box stays off.
    f.ed.runCommand("TFormSave.FormShow");
    EXPECT_FALSE(s.checked("CB32"));
    EXPECT_FALSE(s.checked("CBA31"));
}

TEST(SaveDialog, ToggleButtonUnselectsAndSelectsEverything) {
    EditorFixture f;
    auto& s = f.ed.store;
    EXPECT_EQ(s.caption("TFormSave.LMDButton2"), "Select ALL");
    f.ed.runCommand("TFormSave.LMDButton2Click");
    EXPECT_EQ(computeSaveMasks(s).slotMask, 0x7FF);
    EXPECT_TRUE(s.checked("CBCam14"));
    EXPECT_TRUE(s.checked("CBA101"));
    EXPECT_EQ(s.caption("TFormSave.LMDButton2"), "Unselect ALL");

    f.ed.runCommand("TFormSave.LMDButton2Click");
    // The second click empties every mask again.
    EXPECT_EQ(computeSaveMasks(s), SaveSelection{});
    EXPECT_FALSE(s.checked("CBCam14"));
    EXPECT_FALSE(s.checked("CBA101"));
    EXPECT_EQ(s.caption("TFormSave.LMDButton2"), "Select ALL");
}
