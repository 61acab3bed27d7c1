/*
 * Tests ParameterStore together with the camera key helpers and mister's title casing. Most tests
 * take their store from the scripted editor fixture and its initial values, while the rule and
 * lookup tests build a bare store. Keys match in any letter case. A rule bound to a key family, a
 * name without its trailing number, gets that number, and a key's own rule wins over it. Listeners
 * hear only real changes, while a rule can run even when the value stays the same.
 */
#include "veltrano/core/CameraKeys.h"
#include "veltrano/core/Editor.h"
#include "veltrano/core/ParameterStore.h"
#include "veltrano/core/ScriptedPlatform.h"
#include "veltrano/core/StoreKeys.h"

#include "ScriptedEditor.h"

#include <gtest/gtest.h>

using namespace vt;

namespace {
using Fixture = test::ScriptedEditor;
} // namespace

// Initial values come from the fixture's editor. Not every number in a family exists, as
// LMDEdit116 shows, and an unknown key throws Error.
TEST(ParameterStore, KeysIgnoreLetterCaseAndKeepTheirInitialValues) {
    Fixture f;
    auto& s = f.ed.store;
    s.setColour("panelrc3", 0x123456);
    EXPECT_EQ(s.colour("PanelRC3"), 0x123456u);
    s.setIndex("LMDSlot4", -1);
    EXPECT_EQ(s.index("lmdSlot4"), -1);
    EXPECT_EQ(s.position("Updown12"), 6);
    EXPECT_EQ(s.text("LMDEdit104"), "120");
    EXPECT_EQ(s.text("LMDEdit134"), "-145");
    EXPECT_EQ(s.text("LMDEdit61"), "");
    EXPECT_EQ(s.text("LMDEdit55"), "0");
    EXPECT_EQ(s.text("LMDEdit107"), "10.3391");
    EXPECT_EQ(s.text("LMDEdit103"), "Positions Tab");
    EXPECT_FALSE(s.enabled("LMDEdit103"));
    EXPECT_EQ(s.caption("PanelTT21"), "Bridgestone");
    EXPECT_EQ(s.entry("UpDown2").maximum, 2);
    EXPECT_EQ(s.entry("UpDown3").maximum, 1);
    EXPECT_EQ(s.index("LMDTeamOp"), 1);
    EXPECT_FALSE(s.enabled("PanelRC21"));
    EXPECT_TRUE(s.enabled("PanelRC20"));
    EXPECT_FALSE(s.has("LMDEdit116"));
    EXPECT_THROW(s.text("NoSuchKey"), Error);
}

TEST(ParameterStore, PositionsStayWithinTheirRange) {
    Fixture f;
    // Setting a position clamps it to the entry's range: 9 becomes the maximum 7, and -3 on
    // UpDown1 becomes 0.
    f.ed.store.setPosition("UpDown12", 9);
    EXPECT_EQ(f.ed.store.position("UpDown12"), 7);
    f.ed.store.setPosition("UpDown1", -3);
    EXPECT_EQ(f.ed.store.position("UpDown1"), 0);
}

TEST(ParameterStore, RulesRunByFamilyOrKeyAndNotifyListeners) {
    Fixture f;
    auto& s = f.ed.store;
    std::vector<std::string> ran;
    // The family rule receives the key as it was added, "LMDEdit14" even when written in lower
    // case, and the key's number.
    s.bindRule("LMDEdit", Field::Text, [&](const std::string& k, int n) { ran.push_back(k + ":" + std::to_string(n)); });
    s.bindRule("LMDEdit107", Field::Text, [&](const std::string&, int) { ran.push_back("ratio"); });
    std::vector<std::string> changes;
    int id = s.subscribe([&](const Change& c) { changes.push_back(c.key); });
    s.setText("lmdedit14", "12");
    s.setText("LMDEdit107", "9");
    // With runRule false no rule runs, but the change still reaches the listeners.
    s.setText("LMDEdit15", "3", /*runRule=*/false);
    EXPECT_EQ(ran, (std::vector<std::string>{"LMDEdit14:14", "ratio"}));
    EXPECT_EQ(changes, (std::vector<std::string>{"LMDEdit14", "LMDEdit107", "LMDEdit15"}));
    s.unsubscribe(id);
    // After unsubscribe the listener is no longer called, so the count stays at three.
    s.setText("LMDEdit16", "3");
    EXPECT_EQ(changes.size(), 3u);
}

// Rules bound before or after their keys exist reach them, a key's own rule
// takes precedence over its family's, and a rule may replace itself while it
// runs.
TEST(ParameterStore, RuleBindingOrderAndRebindingWhileRunning) {
    ParameterStore s;
    std::vector<std::string> ran;
    s.bindRule("Fam", Field::Text, [&](const std::string& k, int n) { ran.push_back(k + ":" + std::to_string(n)); });
    // A family rule also reaches keys added after it was bound.
    s.add("Fam1", Kind::Text); // added after its family's rule
    s.add("Other", Kind::Text);
    s.bindRule("Other", Field::Text, [&](const std::string&, int) { ran.push_back("other"); });
    s.setText("fam1", "a");
    s.setText("Other", "x");
    EXPECT_EQ(ran, (std::vector<std::string>{"Fam1:1", "other"}));

    // A key's own rule replaces itself on its first run.
    ran.clear();
    // The new rule bound during the run takes effect on the next write, not the current one.
    s.bindRule("Fam1", Field::Text, [&](const std::string&, int) {
        s.bindRule("Fam1", Field::Text, [&](const std::string&, int) { ran.push_back("second"); });
        ran.push_back("first");
    });
    s.setText("Fam1", "d");
    s.setText("Fam1", "e");
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(s.hasRule("Fam1", Field::Text));
    EXPECT_TRUE(s.hasRule("Fam7", Field::Text)); // no key, but its family has a rule
    EXPECT_FALSE(s.hasRule("Fam1", Field::Colour));
}

// Keys are found whatever their letter case and only as added (a number
// spelled with a leading zero is another key); a write notifies only a real
// change, runs the rule when asked even for an unchanged value, and names an
// unknown key.
TEST(ParameterStore, LookupsNotificationsAndRulesOfWrites) {
    ParameterStore s;
    for (const char* k : {"Cam0", "Cam7", "Cam12", "Pad07", "Solo"}) s.add(k, Kind::Text);
    for (const char* k : {"cam0", "CAM7", "cAm12", "pad07", "SOLO"}) EXPECT_TRUE(s.has(k)) << k;
    // A number is matched as written, so Cam07 differs from Cam7, and a bare family name is not a
    // key.
    for (const char* k : {"Cam5", "Cam07", "Pad7", "Solo0", "Cam", ""}) EXPECT_FALSE(s.has(k)) << k;
    try {
        (void)s.text("cam5");
        ADD_FAILURE() << "cam5 was found";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Unknown field \"cam5\"");
    }

    int rules = 0;
    std::vector<std::string> changes;
    s.bindRule("Cam", Field::Text, [&](const std::string&, int) { ++rules; });
    s.subscribe([&](const Change& c) { changes.push_back(c.key); });
    s.setText("cam7", "5");
    EXPECT_EQ(rules, 1);
    // Writing the same value runs the rule again but notifies no listener.
    s.setText("Cam7", "5"); // unchanged: the rule runs, nobody is notified
    EXPECT_EQ(rules, 2);
    s.setText("Cam12", "6", /*runRule=*/false);
    s.setMarked("cam12", true);
    s.setMarked("Cam12", true); // unchanged: not notified
    EXPECT_EQ(rules, 2);
    // Both the text write and the marked flag of Cam12 notify, which is why Cam12 appears twice.
    EXPECT_EQ(changes, (std::vector<std::string>{"Cam7", "Cam12", "Cam12"}));
    EXPECT_TRUE(s.marked("CAM12"));
    EXPECT_EQ(s.text("Cam12"), "6");

    // New items drop a selection past their end.
    s.add("List", Kind::Index);
    s.setItems("List", {"a", "b", "c"});
    s.setIndex("List", 2, false);
    // The old selection 2 lies past the single new item, so the index becomes -1.
    s.setItems("List", {"x"});
    EXPECT_EQ(s.items("List"), (std::vector<std::string>{"x"}));
    EXPECT_EQ(s.index("List"), -1);
}

TEST(ParameterStore, NumbersConvertOrNameTheText) {
    Fixture f;
    auto& s = f.ed.store;
    s.setText("LMDPQ0", "abc");
    try {
        (void)s.intValue("LMDPQ0");
        FAIL();
    } catch (const ConversionError& e) {
        // The conversion error quotes the offending text.
        EXPECT_NE(std::string(e.what()).find("'abc'"), std::string::npos);
    }
    s.setText("LMDEW0", "-12.5");
    EXPECT_DOUBLE_EQ(static_cast<double>(s.floatValue("LMDEW0")), -12.5);
}

TEST(CameraKeys, AliasesAndSetCamValue) {
    Fixture f;
    auto& s = f.ed.store;
    s.setText("LMDTC0", "17");
    s.setText("LMDTC20", "-4");
    // Numbers 116 and 126 read LMDTC0 and LMDTC20. setCamValue on those two leaves them unchanged,
    // while other numbers write LMDEdit<n>.
    EXPECT_EQ(camValue(s, 116), 17);
    EXPECT_EQ(camValue(s, 126), -4);
    setCamValue(s, 116, 5);
    setCamValue(s, 126, 5);
    EXPECT_EQ(s.text("LMDTC0"), "17");
    EXPECT_EQ(s.text("LMDTC20"), "-4");
    setCamValue(s, 35, 12);
    EXPECT_EQ(s.text("LMDEdit35"), "12");
    setCamValue(s, 107, 10.3391L);
    // Float values are written in formatFloat's shortest form.
    EXPECT_EQ(s.text("LMDEdit107"), "10.3391");
}

TEST(CameraKeys, RowRule) {
    const std::pair<int, int> cases[] = {{136, 106}, {60, 10}, {145, 105}, {34, 4}, {102, 102}, {101, 101},
                                         {154, 104}, {10, 10}, {1, 1},     {91, 1}, {106, 106}, {70, 0}};
    // For example, 136 maps to 106 and 91 maps to 1, while 101, 102 and 106 map to themselves.
    for (auto [n, base] : cases) EXPECT_EQ(cameraRowBase(n), base) << n;
}

TEST(Mister, TitleCasesWords) {
    const std::pair<const char*, const char*> cases[] = {
        {"mclaren", "Mclaren"}, {"red bull racing", "Red Bull Racing"}, {"BAR honda", "BAR Honda"},
        {"", ""}, {"jaguar  racing", "Jaguar  Racing"}, {"équipe x", "équipe X"}};
    // Only the first letter of each word is raised. The other letters, double blanks and a word
    // starting with é stay as they are.
    for (auto [in, out] : cases) EXPECT_EQ(mister(in), out) << in;
}
