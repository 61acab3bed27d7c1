/*
 * Exercises the team copy and swap operation and the labels around it. The fixture fills every
 * team slot with values taken from its team index, writing quietly so that no rule runs. Each test
 * picks the operation and the two teams through the operation helper. slotOf gathers one slot's
 * table and field values into a single record, so a whole slot is compared with one expectation.
 * Further checks cover the tables, red marks, the image swap queue, the brand range, which rules
 * fire, and the captions that follow the chosen operation and season.
 */
#include "ToolsTestSupport.h"

#include "veltrano/tools/SeasonOrder.h"

namespace vt::test {
namespace {

// These per-driver and per-team field families are the texts slotOf adds to its record. Team t
// owns drivers 2t and 2t + 1.
const char* const kDriverFamilies[] = {"LMDNB", "LMDDN", "LMDQA", "LMDQV", "LMDRA", "LMDRV"};
const char* const kTeamFamilies[] = {"LMDTN", "LMDEN", "LMDPQ", "LMDPR", "LMDFA"};

// Every team slot filled with values that name their team, as after an import.
class TeamOpsTest : public ToolsTest {
protected:
    // Every value depends on the team index, so a field copied from the wrong team, or one left
    // behind, shows as a mismatch. BuildDriverList at the end makes the driver lists match the
    // names written here.
    TeamOpsTest() {
        std::vector<std::string> shapes;
        for (int t = 0; t < kTeams; ++t) shapes.push_back(numbered("shape", t));
        for (int t = 0; t < kTeams; ++t) {
            auto& s = ed.store;
            s.setItems(key("lmdSlot", t), shapes);
            // The trailing false writes without running rules, as quiet does, so the carshape name
            // is put into the tables by hand to match.
            s.setIndex(key("lmdSlot", t), t, false);
            ed.tables.CarshapeNames[t] = shapes[t];
            s.setColour(key("PanelAC", t), 0x010000u * t + 1, false);
            s.setColour(key("PanelRC", t), 0x000100u * t + 2, false);
            // PanelAC keys from 20 up all share one colour and stay out of slotOf. The copy test
            // checks that PanelAC25 keeps that colour.
            s.setColour(key("PanelAC", t + 20), 0x777777, false);
            for (const char* f : {"LMDTC", "LMDHP", "LMDEW"}) {
                // Team t gets -10t - 1 in the first field of each pair and 10t + 2 in the second,
                // for example -21 and 22 for team 2, so the two halves differ from each other and
                // from every other team's.
                quiet(key(f, t), std::to_string(-10 * t - 1));
                quiet(key(f, t + 20), std::to_string(10 * t + 2));
            }
            s.setPosition(key("UpDown", 1 + t), t % 2, false);
            s.setCaption(key("PanelTT", 21 + t), t % 2 ? "Michelin" : "Bridgestone", false);
            quiet(key("LMDTN", t), numbered("team", t));
            quiet(key("LMDEN", t), numbered("engine", t));
            // Raw powers are 700 + t and 600 + t plus 32817, so team 2's qualifying power is 702 +
            // 32817. The copy test expects that value on team 5.
            setPower(t, 700 + t, 600 + t);
            quiet(key("LMDFA", t), std::to_string(1000 + t));
            s.setPosition(key("UpDown", 12 + t), t % 2 ? 7 : 6, false);
            s.setCaption(key("PanelCG", t), t % 2 ? "7" : "6", false);
            // Abilities are 100 + d and 200 + d, so team 2's drivers 4 and 5 hold (104, 204) and
            // (105, 205).
            for (int d = 2 * t; d <= 2 * t + 1; ++d) setDriver(d, numbered("driver", d), 100 + d, 200 + d, d + 1);
        }
        ed.call("BuildDriverList");
    }

    // What a slot holds, as one comparable record.
    std::vector<std::string> slotOf(int t) const {
        const auto& s = ed.store;
        // The carshape name comes from the tables and everything else from the store. Slot index,
        // colours and spinner positions are turned into text so the record holds only strings.
        std::vector<std::string> v{ed.tables.CarshapeNames[t], std::to_string(s.index(key("lmdSlot", t))),
                                   std::to_string(s.colour(key("PanelAC", t))), std::to_string(s.colour(key("PanelRC", t))),
                                   std::to_string(s.position(key("UpDown", 1 + t))), s.caption(key("PanelTT", 21 + t)),
                                   s.caption(key("PanelCG", t)), std::to_string(s.position(key("UpDown", 12 + t)))};
        for (const char* f : {"LMDTC", "LMDHP", "LMDEW"}) {
            v.push_back(s.text(key(f, t)));
            v.push_back(s.text(key(f, t + 20)));
        }
        for (const char* f : kTeamFamilies) v.push_back(s.text(key(f, t)));
        for (int d = 2 * t; d <= 2 * t + 1; ++d)
            for (const char* f : kDriverFamilies) v.push_back(s.text(key(f, d)));
        return v;
    }
    void operation(const char* op, int from, int to) {
        // Any name other than Copy selects index 1, the swap. The indices are set with rules
        // running, and that is what updates the wording labels.
        ed.store.setIndex("LMDTeamOp", std::string(op) == "Copy" ? 0 : 1);
        ed.store.setIndex("LMDTeam1", from);
        ed.store.setIndex("LMDTeam2", to);
        ed.call("LMDApplyClick");
    }
};

TEST_F(TeamOpsTest, CopyingTeamTwoOntoTeamFiveCopiesTheWholeSlotAndQueuesNothing) {
    auto two = slotOf(2);
    auto images = ed.state.ImageNames;
    ed.state.SelectedTeam = 8;
    operation("Copy", 2, 5);
    EXPECT_EQ(slotOf(2), two);
    EXPECT_EQ(slotOf(5), two);
    EXPECT_EQ(ed.store.colour("PanelAC25"), 0x777777u); // car 2 is not part of a slot
    EXPECT_TRUE(ed.state.ImageSwapQueue.empty());
    EXPECT_EQ(ed.state.ImageNames, images);
    // The tables follow the fields, without red marks.
    EXPECT_EQ(ed.tables.QualifyingPower[5], 702 + 32817);
    EXPECT_EQ(ed.tables.Abilities[10], (PairU16{104, 204}));
    EXPECT_EQ(ed.tables.DriverNames[11], "driver5");
    EXPECT_EQ(ed.tables.CarshapeNames[5], "shape2");
    EXPECT_TRUE(markedKeys().empty());
    EXPECT_EQ(ed.store.items("SwapDrivers1")[10], "Driver4");
    EXPECT_EQ(ed.state.LiveUpdates, 1);
    EXPECT_TRUE(ed.preview.bodyDirty);
    EXPECT_EQ(ed.state.SelectedTeam, 8);
    // Driver 4's name now also stands at driver 10, so a recalculated list holds it twice.
    int listed = 0;
    for (auto& r : rows()) listed += r[0] == "driver4";
    EXPECT_EQ(listed, 2);
}

TEST_F(TeamOpsTest, SwappingTeamsZeroAndOneExchangesSlotsAndAllThreeImages) {
    auto zero = slotOf(0), one = slotOf(1);
    operation("Swap", 0, 1);
    EXPECT_EQ(slotOf(0), one);
    EXPECT_EQ(slotOf(1), zero);
    EXPECT_EQ(ed.state.ImageSwapQueue, (std::vector<std::pair<int, int>>{{0, 1}}));
    const auto& im = ed.state.ImageNames;
    EXPECT_EQ(im[0], "193");
    EXPECT_EQ(im[2], "33");
    EXPECT_EQ(im[1], "63");
    EXPECT_EQ(im[3], "61");
    EXPECT_EQ(im[22], "179");
    EXPECT_EQ(im[23], "178");
    // Race powers were 600 + t, so the swap moves 601 to team 0 and 600 to team 1.
    EXPECT_EQ(ed.tables.RacePower[0], 601 + 32817);
    EXPECT_EQ(ed.tables.RacePower[1], 600 + 32817);
}

TEST_F(TeamOpsTest, SwappingATeamWithItselfChangesNothing) {
    auto tables = ed.tables;
    operation("Swap", 6, 6);
    EXPECT_TRUE(ed.state.ImageSwapQueue.empty());
    EXPECT_EQ(ed.tables, tables);
    for (int t = 0; t < kTeams; ++t) EXPECT_EQ(slotOf(t)[0], numbered("shape", t));
    EXPECT_TRUE(markedKeys().empty());
}

TEST_F(TeamOpsTest, TheBrandStaysWithinTheTargetTeamsRange) {
    struct Case {
        const char* op;
        int from, fromBrand, to, toBrand;
        int expectTo;
        const char* captionTo;
        int expectFrom; // after a swap
    } cases[] = {
        {"Copy", 1, 2, 4, 0, 1, "Michelin", 2},
        {"Copy", 1, 0, 4, 1, 0, "Bridgestone", 0},
        {"Swap", 1, 2, 4, 1, 1, "Michelin", 1},
        {"Swap", 4, 1, 1, 2, 1, "Michelin", 1},
    };
    // All cases share one editor, and each sets both brand positions first. A brand of 2 moving
    // into team 4 ends as 1, while brands 0 and 1 arrive unchanged. A copy leaves the source's
    // brand as it was.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " " + std::to_string(c.from) + "->" + std::to_string(c.to));
        ed.store.setPosition(key("UpDown", 1 + c.from), c.fromBrand, false);
        ed.store.setPosition(key("UpDown", 1 + c.to), c.toBrand, false);
        operation(c.op, c.from, c.to);
        EXPECT_EQ(ed.store.position(key("UpDown", 1 + c.to)), c.expectTo);
        EXPECT_EQ(ed.store.caption(key("PanelTT", 21 + c.to)), c.captionTo);
        EXPECT_EQ(ed.store.position(key("UpDown", 1 + c.from)), c.expectFrom);
    }
}

TEST_F(TeamOpsTest, TeamOperationRunsTheTeamNameRuleButNoGatedRule) {
    std::vector<std::string> fired;
    ed.store.bindRule("LMDTN", Field::Text, [&](const std::string& k, int) { fired.push_back(k); });
    // Team 9's first driver is driver 18. It takes driver 6's qualifying ability, 100 + 6 = 106.
    operation("Copy", 3, 9);
    EXPECT_EQ(fired, std::vector<std::string>{"LMDTN9"});
    EXPECT_EQ(ed.tables.Abilities[18].qualifying, 106); // from the fields, not from a rule
}

TEST_F(TeamOpsTest, WithoutTwoChosenTeamsNothingHappens) {
    auto tables = ed.tables;
    ed.store.setIndex("LMDTeamOp", 0);
    ed.store.setIndex("LMDTeam1", -1);
    ed.call("LMDApplyClick");
    EXPECT_EQ(ed.tables, tables);
    EXPECT_EQ(slotOf(1)[0], "shape1");
}

TEST_F(TeamOpsTest, OperationWordingFollowsTheChoice) {
    ed.store.setIndex("LMDTeamOp", 0);
    EXPECT_EQ(ed.store.caption("Label1"), "from");
    EXPECT_EQ(ed.store.caption("Label2"), "to");
    ed.store.setIndex("LMDTeamOp", 1);
    EXPECT_EQ(ed.store.caption("Label1"), "between");
    EXPECT_EQ(ed.store.caption("Label2"), "and");
}

TEST_F(TeamOpsTest, SeasonLabels) {
    ed.store.setIndex("LMDF1Year", 2); // "2003 Order"
    EXPECT_EQ(ed.store.caption("Panel75"), "Renault");
    EXPECT_EQ(ed.store.caption("Panel81"), "Toyota");
    EXPECT_EQ(ed.store.caption("Panel82"), "");
    ed.store.setIndex("LMDF1Year", 1); // "2002 Order"
    EXPECT_EQ(ed.store.caption("Panel82"), "Toyota");
    EXPECT_EQ(ed.store.caption("Panel77"), "Renault");
    ed.store.setIndex("LMDF1Year", 0);
    // Panel 72 + t labels team t, and index 0 gives back the default carshape names.
    for (int t = 0; t < kTeams; ++t) EXPECT_EQ(ed.store.caption(key("Panel", 72 + t)), defaults2001::kCarshapeNames[t]);
    EXPECT_EQ(ed.store.caption("Panel73"), "McLaren");
    ed.store.setIndex("LMDF1Year", -1); // nothing chosen: labels stay
    EXPECT_EQ(ed.store.caption("Panel73"), "McLaren");
    EXPECT_EQ(seasonTeam(3, 7), "Toyota");
    EXPECT_EQ(seasonTeam(4, 0), "");
}

} // namespace
} // namespace vt::test
