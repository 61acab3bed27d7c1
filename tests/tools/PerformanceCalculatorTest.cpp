#include "ToolsTestSupport.h"

#include "veltrano/core/Error.h"
#include "veltrano/core/FieldNames.h"
#include "veltrano/tools/PerformanceCalculator.h"

#include <algorithm>
#include <cstdio>
#include <random>

namespace vt::test {
namespace {

using PerfCalcTest = ToolsTest;

TEST(GapText, FourDecimalFixedPointWrittenWithThreeDecimalsHalvesToEven) {
    struct Case {
        long double gap;
        const char* text;
    } cases[] = {
        {0.0L, "0.000"},
        {0.0233L, "0.023"},
        {0.48228L, "0.482"},
        {0.5056L, "0.506"},
        {0.2335L, "0.234"},   // fourth decimal exactly 5, odd third: up
        {0.2345L, "0.234"},   // fourth decimal exactly 5, even third: stays
        {0.23449L, "0.234"},  // rounds to 0.2345 first, then to even
        {0.02335L, "0.023"},  // fixed point 0.0234 (half to even), then 0.023
        {12.3456L, "12.346"},
        {1.5L, "1.500"},
    };
    for (const auto& c : cases) EXPECT_EQ(gapText(c.gap), c.text) << static_cast<double>(c.gap);
}

// The calculator writes each list over the previous one; whatever that held
// (more rows, longer rows), the result is the list a fresh calculation gives.
TEST(PerformanceRows, WrittenOverAnEarlierListTheyMatchFreshRows) {
    GameTables t;
    for (int d = 0; d < kDrivers; ++d) {
        t.DriverNames[d] = "Driver " + std::to_string(d);
        t.Abilities[d] = {static_cast<std::uint16_t>(40000 + 37 * d % 500), static_cast<std::uint16_t>(40000 + 53 * d % 700)};
    }
    for (int i = 0; i < kTeams; ++i) {
        t.QualifyingPower[i] = static_cast<std::uint16_t>(33500 + 13 * i);
        t.RacePower[i] = static_cast<std::uint16_t>(33600 - 7 * i);
    }
    std::vector<std::string> out(30, std::string(60, 'x'));
    // Ordinary, none, vanishing (gaps beyond any integer) and negative ratios.
    for (float ratio : {10.3391f, 0.0f, 1e-30f, -2.5f})
        for (int column : {1, 2}) {
            performanceRowsInto(out, t, ratio, column);
            EXPECT_EQ(out, performanceRows(t, ratio, column)) << ratio << " " << column;
        }
}

// The list as its definition gives it: gaps in extended precision from the
// best ability and power, four decimals rounded half to even, then three;
// drivers in a stable order of their gap as a float in seconds.
std::vector<std::string> definitionRows(const GameTables& t, float ratio, int sortColumn) {
    std::vector<std::string> rows;
    if (ratio == 0.0f) {
        for (int d = 0; d < kDrivers; ++d) rows.push_back(t.DriverNames[d] + ";;");
        return rows;
    }
    unsigned qa = 0, ra = 0, qp = 0, rp = 0;
    for (const auto& a : t.Abilities) qa = std::max<unsigned>(qa, a.qualifying), ra = std::max<unsigned>(ra, a.race);
    for (int i = 0; i < kTeams; ++i)
        qp = std::max<unsigned>(qp, t.QualifyingPower[i]), rp = std::max<unsigned>(rp, t.RacePower[i]);
    auto gap = [&](unsigned maxA, unsigned a, unsigned maxP, unsigned p) {
        return ((static_cast<long double>(maxA) - a) / static_cast<long double>(ratio) + (static_cast<long double>(maxP) - p)) /
               41.4692396L;
    };
    std::vector<long double> qRaw, rRaw;
    for (int d = 0; d < kDrivers; ++d) {
        qRaw.push_back(gap(qa, t.Abilities[d].qualifying, qp, t.QualifyingPower[d / 2]));
        rRaw.push_back(gap(ra, t.Abilities[d].race, rp, t.RacePower[d / 2]));
    }
    long double qMin = *std::min_element(qRaw.begin(), qRaw.end()), rMin = *std::min_element(rRaw.begin(), rRaw.end());
    auto thousandths = [](long double g) {
        long long fixed = roundToInt(g * 10000.0L);
        long long f = fixed < 0 ? -fixed : fixed, q = f / 10, rest = f % 10;
        if (rest > 5 || (rest == 5 && q % 2 != 0)) ++q;
        return fixed < 0 ? -q : q;
    };
    auto text = [](long long q) {
        char buf[64];
        unsigned long long a = q < 0 ? 0ull - static_cast<unsigned long long>(q) : static_cast<unsigned long long>(q);
        std::snprintf(buf, sizeof buf, "%s%llu.%03llu", q < 0 ? "-" : "", a / 1000, a % 1000);
        return std::string(buf);
    };
    std::vector<int> order(kDrivers);
    std::vector<long long> q(kDrivers), r(kDrivers);
    std::vector<float> key(kDrivers);
    for (int d = 0; d < kDrivers; ++d) {
        order[d] = d;
        q[d] = thousandths(qRaw[d] - qMin);
        r[d] = thousandths(rRaw[d] - rMin);
        key[d] = static_cast<float>(static_cast<long double>(sortColumn == 2 ? r[d] : q[d]) / 1000.0L);
    }
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return key[a] < key[b]; });
    for (int d : order) rows.push_back(t.DriverNames[d] + ";" + text(q[d]) + ";" + text(r[d]));
    return rows;
}

// Random fields: abilities and powers over their whole range, equal drivers,
// equal and different race values, ratios from vanishing to large.
TEST(PerformanceRows, MatchTheirDefinitionOverRandomFields) {
    std::mt19937 rng(41);
    const float ratios[] = {10.3391f, 1.0f, 0.5f, 1e-3f, 1e-30f, 3.7e5f, -2.5f, 20.6782f};
    GameTables named;
    for (int d = 0; d < kDrivers; ++d) named.DriverNames[d] = "Driver " + std::to_string(d);
    for (int round = 0; round < 3000; ++round) {
        GameTables t = named;
        unsigned spread = round % 3 == 0 ? 65535u : (round % 3 == 1 ? 900u : 3u);
        // Every fifth field puts half the drivers far behind, with powers a
        // few units apart: gaps so large that a float no longer tells them apart.
        bool farBehind = round % 5 == 4;
        for (int d = 0; d < kDrivers; ++d) {
            auto qa = static_cast<std::uint16_t>(farBehind ? (d % 2 ? 0u : 65535u) : 65535u - rng() % (spread + 1));
            auto ra = round % 2 ? qa : static_cast<std::uint16_t>(65535u - rng() % (spread + 1));
            t.Abilities[d] = {qa, ra};
        }
        for (int i = 0; i < kTeams; ++i) {
            unsigned powerSpread = farBehind ? 7u : spread;
            t.QualifyingPower[i] = static_cast<std::uint16_t>(65535u - rng() % (powerSpread + 1));
            t.RacePower[i] =
                round % 4 == 1 ? t.QualifyingPower[i] : static_cast<std::uint16_t>(65535u - rng() % (powerSpread + 1));
        }
        float ratio = ratios[round % 8];
        for (int column : {1, 2}) ASSERT_EQ(performanceRows(t, ratio, column), definitionRows(t, ratio, column)) << round;
    }
}

// The calculator's worked cases: the best driver of the field and one other.
TEST_F(PerfCalcTest, GapsOfTheWorkedCases) {
    struct Case {
        const char* what;
        int ability;    // of driver 5 (team 2)
        int powerBelow; // team 2's power below the rest, raw
        const char* gap;
    } cases[] = {
        {"ten ability points below", 90, 0, "0.023"},
        {"20 power below", 100, 0 + 20, "0.482"},
        {"both", 90, 20, "0.506"},
        {"ability 0", 0, 0, "0.233"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (int d = 0; d < kDrivers; ++d) setDriver(d, numbered("d", d), 100, 100);
        for (int t = 0; t < kTeams; ++t) setPower(t, 800, 800);
        setDriver(5, "five", c.ability, c.ability);
        setPower(2, 800 - c.powerBelow, 800 - c.powerBelow);
        ed.call("PerfCalc");
        ASSERT_EQ(rows().size(), 22u);
        EXPECT_EQ(rowOf("five"), (std::vector<std::string>{"five", c.gap, c.gap}));
        EXPECT_EQ(rowOf("d0"), (std::vector<std::string>{"d0", "0.000", "0.000"}));
        EXPECT_EQ(rows().back()[0], "five"); // the only driver behind
    }
}

TEST_F(PerfCalcTest, EqualDriversKeepIndexOrderInEitherSortColumn) {
    // Drivers 3 and 7 share the best values; everyone else trails equally.
    for (int d = 0; d < kDrivers; ++d) setDriver(d, numbered("d", d), 90, 90);
    setDriver(7, "d7", 100, 100);
    setDriver(3, "d3", 100, 100);
    for (int column : {1, 2}) {
        ed.call("LMDPerflistHeaderSectionClick", std::to_string(column));
        auto names = namesInOrder();
        ASSERT_EQ(names.size(), 22u);
        EXPECT_EQ(names[0], "d3");
        EXPECT_EQ(names[1], "d7");
        EXPECT_EQ(names[2], "d0");
        EXPECT_EQ(names[21], "d21");
    }
}

TEST_F(PerfCalcTest, HeaderClicksChooseTheSortColumnAndTheRadioGroupFollows) {
    // Qualifying favours driver 4, the race driver 9.
    for (int d = 0; d < kDrivers; ++d) setDriver(d, numbered("d", d), 90, 90);
    setDriver(4, "quali", 100, 80);
    setDriver(9, "racer", 80, 100);
    ed.call("PerfCalc");
    EXPECT_EQ(namesInOrder().front(), "quali");

    ed.call("LMDPerflistHeaderSectionClick", "2");
    EXPECT_EQ(ed.store.index("LMDSort"), 1);
    EXPECT_EQ(perfSortColumn(ed.store), 2);
    EXPECT_EQ(namesInOrder().front(), "racer");

    auto before = ed.store.items("LMDPerflist");
    ed.call("LMDPerflistHeaderSectionClick", "0"); // "Driver": recalculates only
    EXPECT_EQ(ed.store.items("LMDPerflist"), before);
    EXPECT_EQ(ed.store.index("LMDSort"), 1);

    ed.store.setIndex("LMDSort", 0); // the radio group itself
    EXPECT_EQ(perfSortColumn(ed.store), 1);
    EXPECT_EQ(namesInOrder().front(), "quali");
}

// Texts on the way to a ratio leave the list as it is, silently; a text
// that is no number is a conversion error naming the field, and the list
// keeps its rows.
TEST_F(PerfCalcTest, RatioTextsThatDoNotRecalculate) {
    setDriver(5, "five", 90, 90);
    ed.call("PerfCalc");
    auto before = ed.store.items("LMDPerflist");
    setDriver(5, "five", 50, 50); // tables changed behind the list's back
    for (const char* text : {"0", "", "10."}) {
        ed.store.setText("LMDEdit107", text);
        EXPECT_EQ(ed.store.items("LMDPerflist"), before) << text;
    }
    for (const char* text : {"abc", "-", "1,5"}) {
        try {
            ed.store.setText("LMDEdit107", text);
            ADD_FAILURE() << text << " was taken";
        } catch (const ConversionError& e) {
            EXPECT_EQ(e.key, "LMDEdit107") << text;
            EXPECT_EQ(std::string(e.what()).rfind(fieldName("LMDEdit107") + ": '" + text + "'", 0), 0u) << e.what();
        }
        EXPECT_EQ(ed.store.items("LMDPerflist"), before) << text;
    }
    // Another trigger meanwhile fails on the ratio and keeps the rows.
    ed.store.setText("LMDEdit107", "");
    EXPECT_THROW(ed.store.setText("LMDQA0", "99"), ConversionError);
    EXPECT_EQ(ed.store.items("LMDPerflist"), before);
}

TEST_F(PerfCalcTest, ARatioOfZeroValueListsEveryDriverWithoutGaps) {
    setDriver(5, "five", 90, 90);
    ed.store.setText("LMDEdit107", "0.0");
    auto r = rows();
    ASSERT_EQ(r.size(), 22u);
    for (int d = 0; d < kDrivers; ++d) EXPECT_EQ(r[d], (std::vector<std::string>{ed.tables.DriverNames[d], "", ""}));
    ed.store.setText("LMDEdit107", "20.6782"); // half the default: ability counts half
    EXPECT_EQ(rowOf("five")[1], gapText(10.0L / 20.6782L / 41.4692396L));
}

TEST_F(PerfCalcTest, AmountOnBothRaisesEveryAbilityMarksThemAndKeepsTheOrder) {
    setDriver(5, "five", 90, 95);
    setDriver(8, "eight", 97, 92);
    ed.call("PerfCalc");
    auto before = ed.store.items("LMDPerflist");
    ed.store.setIndex("LMDItem", 0);  // Ability
    ed.store.setIndex("LMDEvent", 2); // Both
    ed.store.setText("LMDAmount", "5");
    ed.call("LMDButton14Click");
    EXPECT_EQ(ed.tables.Abilities[5].qualifying, 95);
    EXPECT_EQ(ed.tables.Abilities[5].race, 100);
    EXPECT_EQ(ed.store.text("LMDRA8"), "97");
    EXPECT_EQ(ed.tables.Variations[5].qualifying, 500); // untouched
    EXPECT_EQ(markedKeys().size(), 44u);
    for (int d = 0; d < kDrivers; ++d) {
        EXPECT_TRUE(ed.store.marked(key("LMDQA", d)));
        EXPECT_TRUE(ed.store.marked(key("LMDRA", d)));
    }
    EXPECT_EQ(ed.store.items("LMDPerflist"), before);
}

TEST_F(PerfCalcTest, AmountOnOneEventOfVariationsAndNegativeSums) {
    ed.store.setIndex("LMDItem", 1);  // Variation
    ed.store.setIndex("LMDEvent", 1); // Race
    ed.store.setText("LMDAmount", "-700");
    ed.call("LMDButton14Click");
    EXPECT_EQ(ed.store.text("LMDRV0"), "-100");
    EXPECT_EQ(ed.tables.Variations[0].race, 65436); // 16-bit two's complement
    EXPECT_EQ(ed.store.text("LMDQV0"), "500");
    EXPECT_FALSE(ed.store.marked("LMDQV0"));
}

TEST_F(PerfCalcTest, AmountThatIsEmptyOrAMinusDoesNothingAndALetterFails) {
    ed.store.setIndex("LMDEvent", 2);
    for (const char* text : {"", "-"}) {
        ed.store.setText("LMDAmount", text);
        ed.call("LMDButton14Click");
        EXPECT_EQ(ed.store.text("LMDQA0"), "100") << text;
        EXPECT_TRUE(markedKeys().empty()) << text;
    }
    ed.store.setText("LMDAmount", "5x");
    EXPECT_THROW(ed.call("LMDButton14Click"), ConversionError);
    EXPECT_EQ(ed.tables.Abilities[0].qualifying, 100);
}

TEST_F(PerfCalcTest, PowerRuleStoresBothPowersOrNeither) {
    ed.store.setText("LMDPQ3", "830");
    EXPECT_EQ(ed.tables.QualifyingPower[3], 830 + 32817);
    EXPECT_EQ(ed.tables.RacePower[3], 800 + 32817);
    EXPECT_FALSE(ed.store.marked("LMDPQ3"));
    // Team 3's drivers (6, 7) now lead qualifying.
    EXPECT_EQ(namesInOrder().front(), "driver 6");

    quiet("LMDPR3", "fast");
    EXPECT_THROW(ed.store.setText("LMDPQ3", "700"), ConversionError);
    EXPECT_EQ(ed.tables.QualifyingPower[3], 830 + 32817);
}

TEST_F(PerfCalcTest, FieldRulesAreIdleWhileLiveUpdatesIsOff) {
    ed.state.LiveUpdates = 0;
    ed.store.setText("LMDQA4", "12");
    ed.store.setText("LMDRV4", "12");
    ed.store.setText("LMDPR2", "1");
    EXPECT_EQ(ed.tables.Abilities[4].qualifying, 100);
    EXPECT_EQ(ed.tables.Variations[4].race, 600);
    EXPECT_EQ(ed.tables.RacePower[2], 800 + 32817);
    EXPECT_TRUE(markedKeys().empty());
    EXPECT_TRUE(ed.store.items("LMDPerflist").empty());
}

TEST_F(PerfCalcTest, AbilityAndVariationEditsStoreMarkAndRecalculate) {
    ed.store.setText("LMDRA6", "70000"); // kept in 16 bits
    EXPECT_EQ(ed.tables.Abilities[6].race, 70000 - 65536);
    EXPECT_TRUE(ed.store.marked("LMDRA6"));
    ed.store.setText("LMDQV6", "321");
    EXPECT_EQ(ed.tables.Variations[6].qualifying, 321);
    EXPECT_TRUE(ed.store.marked("LMDQV6"));
    EXPECT_EQ(rows().size(), 22u);
    EXPECT_THROW(ed.store.setText("LMDQA6", "-"), ConversionError);
    EXPECT_FALSE(ed.store.marked("LMDQA6"));
}

TEST_F(PerfCalcTest, CalculatorButtonTogglesTheWideLayout) {
    ed.call("PerfsButtonClick");
    EXPECT_TRUE(ed.window.calculatorShown);
    EXPECT_EQ(ed.store.caption("PerfsButton"), "Hide Performance Calculator <<");
    EXPECT_FALSE(ed.window.commandPanelVisible);
    ed.call("PerfsButtonClick");
    EXPECT_FALSE(ed.window.calculatorShown);
    EXPECT_EQ(ed.store.caption("PerfsButton"), "Show Performance Calculator >>");
    EXPECT_EQ(ed.window.pageControlWidth, 340);
    EXPECT_EQ(view.layoutChanges, 2);
}

TEST_F(PerfCalcTest, ImportResetsTheSortChoiceAndAnUnusableSavedRatio) {
    ed.call("LMDPerflistHeaderSectionClick", "2");
    ed.window.calculatorShown = true;
    quiet("LMDEdit107", "ratio?"); // as a saved state may hold it
    ed.importSteps[static_cast<int>(ImportStep::ResetTools)]();
    EXPECT_EQ(perfSortColumn(ed.store), 1);
    EXPECT_EQ(ed.store.index("LMDSort"), 0);
    EXPECT_FALSE(ed.window.calculatorShown);
    EXPECT_EQ(ed.store.text("LMDEdit107"), "10.3391");
}

TEST_F(PerfCalcTest, RatioDefaultButtonRestoresTheRatioAndRecalculates) {
    setDriver(5, "five", 90, 90);
    ed.store.setText("LMDEdit107", "5");
    ed.call("LMDButton13Click");
    EXPECT_EQ(ed.store.text("LMDEdit107"), "10.3391");
    EXPECT_EQ(rowOf("five")[1], "0.023");
}

} // namespace
} // namespace vt::test

namespace vt::test {
namespace {

// A bulk operation leaves the list that its final tables give.
TEST_F(PerfCalcTest, BulkChangesLeaveTheListOfTheFinalTables) {
    for (const char* command : {"DefaultDData", "DefaultTData", "DefaultAll"}) {
        setDriver(5, "five", 90, 95);
        ed.store.setText("LMDPQ3", "700");
        ed.call(command);
        EXPECT_EQ(ed.store.items("LMDPerflist"), performanceRows(ed.tables, 10.3391f, 1)) << command;
    }
    ed.store.setIndex("LMDItem", 0);
    ed.store.setIndex("LMDEvent", 2);
    ed.store.setText("LMDAmount", "3");
    ed.call("LMDButton14Click");
    EXPECT_EQ(ed.store.items("LMDPerflist"), performanceRows(ed.tables, 10.3391f, 1));
}

// A bulk operation stops at the first rule that fails, as that rule alone
// would, and the list is the one the values give as they stand then: Default
// Datas stops at the team whose other power is not a number, after the teams
// before it were reset; the amount operation stops at the first driver while
// the ratio is not a number.
TEST_F(PerfCalcTest, BulkOperationsStopAtTheFirstFailingRule) {
    for (int t = 0; t < kTeams; ++t) setPower(t, 700, 700);
    quiet("LMDPR3", "fast");
    try {
        ed.call("DefaultTData");
        ADD_FAILURE() << "Default Datas ran past the failing rule";
    } catch (const ConversionError& e) {
        EXPECT_EQ(e.key, "LMDPR3");
    }
    EXPECT_EQ(ed.store.text("LMDPQ2"), formatInt(defaults2001::kTeamData[2].qualifyingBhp));
    EXPECT_EQ(ed.store.text("LMDPQ4"), "700");
    EXPECT_EQ(ed.tables.QualifyingPower[3], 700 + 32817);
    EXPECT_EQ(ed.store.items("LMDPerflist"), performanceRows(ed.tables, 10.3391f, 1));

    quiet("LMDEdit107", "abc");
    ed.store.setIndex("LMDItem", 0);
    ed.store.setIndex("LMDEvent", 0);
    ed.store.setText("LMDAmount", "3");
    EXPECT_THROW(ed.call("LMDButton14Click"), ConversionError);
    EXPECT_EQ(ed.store.text("LMDQA0"), "103");
    EXPECT_EQ(ed.store.text("LMDQA1"), "100") << "the operation ran past its first failing rule";
}

// Undo and redo take "Sort by" back with the values of their step (choosing
// the order is no step of its own), and the list keeps following it: a
// recalculation afterwards sorts by the column the radio group shows.
TEST_F(PerfCalcTest, UndoAndRedoRestoreTheSortColumnWithSortBy) {
    for (int d = 0; d < kDrivers; ++d) setDriver(d, numbered("d", d), 90, 90);
    setDriver(4, "quali", 100, 80);
    setDriver(9, "racer", 80, 100);
    ASSERT_TRUE(ed.runCommand("LMDPerflistHeaderSectionClick", "2"));
    ASSERT_TRUE(ed.gesture("edit", "", [&] { ed.store.setText("LMDQA0", "85"); }));
    ASSERT_TRUE(ed.runCommand("LMDPerflistHeaderSectionClick", "1"));
    ASSERT_EQ(namesInOrder().front(), "quali");
    for (const char* command : {"Undo", "Redo"}) {
        SCOPED_TRACE(command);
        if (std::string(command) == "Redo") ASSERT_TRUE(ed.runCommand("LMDPerflistHeaderSectionClick", "1"));
        ASSERT_TRUE(ed.runCommand(command));
        EXPECT_EQ(ed.store.index("LMDSort"), 1);
        EXPECT_EQ(namesInOrder().front(), "racer");
        ed.call("PerfCalc");
        EXPECT_EQ(namesInOrder().front(), "racer") << "the list sorts by a column \"Sort by\" does not show";
    }
}

} // namespace
} // namespace vt::test
