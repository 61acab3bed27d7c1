/*
 * Tests the camera set file through the editor's save and load commands and through readCameraSet
 * directly. The fixture fills every shown field; saving writes 16-bit little-endian words in the
 * game's form, in which some positions are doubled and a direction of -180 is stored as -180 *
 * 182, and loading turns them back. Files shorter than 244 bytes are read by their size, and one
 * too short for any size changes neither the store nor the tables.
 */
#include "EditorFixture.h"

#include "veltrano/editorfiles/CameraSet.h"

#include "veltrano/core/Bytes.h"

#include <gtest/gtest.h>

using namespace vt;
using vt::test::EditorFixture;
using vt::test::i16At;

namespace {
// A camera set of the given size whose word i holds 2 * (i + 1) (X, Y, Z
// show i + 1), so that each record's first word tells where it came from.
Bytes numberedSet(std::size_t size) {
    Bytes b(size, 0);
    // Word i holds 2 * (i + 1), which reads back halved as i + 1; the loop stops before a word
    // that would run past an odd end, so a size of 5 fills only words 0 and 1.
    for (std::size_t i = 0; 2 * i + 1 < size; ++i) putU16(b, 2 * i, static_cast<std::uint16_t>(2 * (i + 1)));
    return b;
}
} // namespace

TEST(CameraSet, WrittenThroughTheSaveDialogAndReadBackExactly) {
    EditorFixture f;
    f.fillShownValues();
    auto& s = f.ed.store;
    s.setText("LMDEdit115", "-7", false); // cockpit Y: no offset either way
    s.setText("LMDEdit33", "-180", false);
    s.setText("LMDTC0", "4", false);      // the T-Cam's Y in the game's form
    auto saved = test::valuesOf(s);
    std::string p = f.path("set.cam");
    f.ed.runCommand("SaveQuillonfile1Click");
    // The filter index 2 picks the camera set format in the save dialog before its button writes
    // the file.
    f.dialogs.answerFile(p, 2);
    ASSERT_TRUE(f.ed.runCommand("TFormSave.LMDButton1Click"));
    EXPECT_EQ(f.ed.status(), "All Cameras have been saved");
    auto b = EditorFixture::bytesOf(p);
    // 244 bytes are twelve 20-byte records, then the chase words from byte 240.
    ASSERT_EQ(b.size(), 244u);
    EXPECT_EQ(i16At(b, 4), -14);                     // cockpit Y doubled
    EXPECT_EQ(i16At(b, 11 * 20 + 4), 8);             // T-Cam Y from the first team
    // -180 * 182 = -32760, which still fits in a signed 16-bit word.
    EXPECT_EQ(i16At(b, 3 * 20 + 6), -180 * 182);     // Camera 2 direction
    EXPECT_EQ(i16At(b, 240), 24);                    // chase Y doubled

    // Zeroing these fields first shows that the load, not the earlier values, restores them.
    for (int n : {105, 115, 33, 101, 102, 196}) s.setText(key("LMDEdit", n), "0", false);
    f.dialogs.answerFile(p);
    ASSERT_TRUE(f.ed.runCommand("LoadQuillonfile1Click"));
    EXPECT_EQ(f.ed.status(), "All Camset's Datas have been loaded.");
    std::string diff;
    EXPECT_TRUE(test::sameValues(test::valuesOf(s), saved, &diff)) << diff;
    EXPECT_EQ(f.ed.state.LiveUpdates, 1);
}

TEST(CameraSet, ShorterSetsAreReadByTheirSize) {
    struct Case {
        std::size_t size;
        int first, last;
        bool chase;
    } cases[] = {{244, 0, 11, true}, {224, 0, 10, true}, {204, 1, 10, true}, {200, 1, 10, false},
                 {190, 1, 9, false}, {210, 1, 9, true},  {230, 0, 9, true},  {400, 0, 9, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        EditorFixture f;
        f.fillShownValues();
        std::string p = f.path("short.cam");
        EditorFixture::writeBytes(p, numberedSet(c.size));
        readCameraSet(f.ed, p);
        EditorFixture untouched;
        untouched.fillShownValues();
        for (int r = 0; r < 12; ++r) {
            // Row 0 is shown in LMDEdit105, row 11 in LMDEdit106 and the others in LMDEdit1 to
            // LMDEdit10.
            std::string x = key("LMDEdit", r == 0 ? 105 : r == 11 ? 106 : r);
            // A row's first word is word 10 * (r - first), shown as that index plus one; with 204
            // bytes, row 3 reads word 20, which holds 42 and shows 21.
            if (r >= c.first && r <= c.last) EXPECT_EQ(f.ed.store.text(x), std::to_string(10 * (r - c.first) + 1)) << r;
            else EXPECT_EQ(f.ed.store.text(x), untouched.ed.store.text(x)) << r;
        }
        int words = 10 * (c.last - c.first + 1);
        // The chase word follows the records at word index words and shows words + 1; without it,
        // LMDEdit101 keeps the 12 the fixture filled in.
        EXPECT_EQ(f.ed.store.text("LMDEdit101"), c.chase ? std::to_string(words + 1) : "12");
    }
}

TEST(CameraSet, OddNegativeValuesHalveTowardZero) {
    EditorFixture f;
    Bytes b(244, 0);
    putU16(b, 20, static_cast<std::uint16_t>(-7)); // record 1 X
    // Halving -7 gives -3 rather than -4, and -32594 / 182 is about -179.09, which becomes -179,
    // both rounded toward zero.
    putU16(b, 26, static_cast<std::uint16_t>(-32594)); // record 1 direction
    std::string p = f.path("odd.cam");
    EditorFixture::writeBytes(p, b);
    readCameraSet(f.ed, p);
    EXPECT_EQ(f.ed.store.text("LMDEdit1"), "-3");
    EXPECT_EQ(f.ed.store.text("LMDEdit31"), "-179");
    EXPECT_EQ(i16At(std::vector<std::uint8_t>(b), 20), f.ed.tables.CameraRecords[1][0]); // the tables keep the game's form
}

TEST(CameraSet, TooShortForItsSizeRowChangesNothing) {
    EditorFixture f;
    f.fillShownValues();
    auto before = test::valuesOf(f.ed.store);
    std::string p = f.path("tiny.cam");
    EditorFixture::writeBytes(p, Bytes(100, 0));
    f.dialogs.answerFile(p);
    // A 100-byte file fails the load with one message that names its path.
    EXPECT_FALSE(f.ed.runCommand("LoadQuillonfile1Click"));
    ASSERT_EQ(f.dialogs.messages.size(), 1u);
    EXPECT_NE(f.dialogs.messages[0].find(p), std::string::npos);
    EXPECT_TRUE(test::sameValues(test::valuesOf(f.ed.store), before));
    // The record tables keep their zeros as well as the store its values.
    EXPECT_EQ(f.ed.tables.CameraRecords[1][0], 0);
}
