/*
 * Checks that the performance list follows the floating-point rounding mode in force. For each of
 * three modes other than to nearest, it builds the list, then computes the gaps in the same mode
 * straight from each driver's deficits, and compares them row by row.
 */
#include "veltrano/tools/PerformanceGaps.h"
#include "veltrano/tools/PerformanceCalculator.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <random>

namespace vt {
namespace {

// In a rounding mode other than to nearest the list is the one the gaps
// made in that mode give.
TEST(PerformanceGaps, OtherRoundingModesGiveTheGapsOfThatMode) {
    GameTables t;
    std::mt19937 rng(3);
    for (int d = 0; d < kDrivers; ++d) {
        t.DriverNames[d] = "D" + std::to_string(d);
        t.Abilities[d] = {static_cast<std::uint16_t>(60000 + rng() % 5000), static_cast<std::uint16_t>(60000 + rng() % 5000)};
    }
    for (int i = 0; i < kTeams; ++i) {
        t.QualifyingPower[i] = static_cast<std::uint16_t>(33000 + rng() % 900);
        t.RacePower[i] = static_cast<std::uint16_t>(33000 + rng() % 900);
    }
    for (int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        std::fesetround(mode);
        auto rows = performanceRows(t, 10.3391f, 1);
        GapInputs in;
        unsigned qa = 0, ra = 0, qp = 0, rp = 0;
        for (const auto& a : t.Abilities) qa = std::max<unsigned>(qa, a.qualifying), ra = std::max<unsigned>(ra, a.race);
        for (int i = 0; i < kTeams; ++i)
            qp = std::max<unsigned>(qp, t.QualifyingPower[i]), rp = std::max<unsigned>(rp, t.RacePower[i]);
        for (int d = 0; d < kDrivers; ++d) {
            // Deficits are measured from the best value in each column. Driver d takes the power
            // of team d / 2, so drivers 2t and 2t + 1 share team t.
            in.qualifyingAbility[d] = qa - t.Abilities[d].qualifying, in.raceAbility[d] = ra - t.Abilities[d].race;
            in.qualifyingPower[d] = qp - t.QualifyingPower[d / 2], in.racePower[d] = rp - t.RacePower[d / 2];
        }
        Thousandths q{}, r{};
        gapsInThousandths(in, 10.3391f, q, r);
        // To nearest is restored before any formatting or comparison, so only the two gap
        // computations run in the tested mode and later tests start in the default mode.
        std::fesetround(FE_TONEAREST);
        for (const std::string& row : rows) {
            // Each row is matched to its driver by the number after the leading D, so this check
            // ignores the list's order.
            int d = std::stoi(row.substr(1));
            char expected[64];
            std::snprintf(expected, sizeof expected, "D%d;%lld.%03lld;%lld.%03lld", d, q[d] / 1000, q[d] % 1000,
                          r[d] / 1000, r[d] % 1000);
            EXPECT_EQ(row, expected) << mode;
        }
    }
}

} // namespace
} // namespace vt
