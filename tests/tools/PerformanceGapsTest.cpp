#include "veltrano/tools/PerformanceGaps.h"
#include "veltrano/tools/PerformanceCalculator.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>
#include <random>

namespace vt {
namespace {

GapInputs randomField(std::mt19937& rng, unsigned spread) {
    GapInputs in;
    for (int d = 0; d < kDrivers; ++d) {
        in.qualifyingAbility[d] = d == 3 ? 0 : rng() % (spread + 1);
        in.raceAbility[d] = d % 3 ? in.qualifyingAbility[d] : rng() % (spread + 1);
        in.qualifyingPower[d] = d / 2 == 5 ? 0 : rng() % (spread + 1);
        in.racePower[d] = d % 4 ? in.qualifyingPower[d] : rng() % (spread + 1);
    }
    in.raceAbility[3] = 0;
    in.racePower[10] = in.racePower[11] = 0;
    return in;
}

// The sum of ability and power behind, below 2 * 65535, whose gap at ratio 1
// is nearest to a half tenth of a thousandth: the hardest value there is for
// the quick gaps to settle.
unsigned nearestToAHalf() {
    unsigned best = 1;
    long double closest = 1;
    for (unsigned n = 1; n < 2 * 65535u; ++n) {
        long double y = static_cast<long double>(n) / 41.4692396L * 10000.0L;
        long double off = std::fabs(y - std::floor(y) - 0.5L);
        if (off < closest) closest = off, best = n;
    }
    return best;
}

// Whenever the quick gaps are given, they are the exact ones: over random
// fields, ratios of both signs from vanishing to infinite, and a field whose
// one driver sits as near a rounding half as any can. For ordinary fields
// the quick gaps are given; a field of huge gaps, a ratio that is not a
// number and a bound widened past every value leave it to the exact ones.
TEST(PerformanceGaps, QuickGapsAreTheExactOnesWheneverGiven) {
    std::mt19937 rng(7);
    const float ratios[] = {10.3391f, 1.0f, 0.37f, 1e-3f, -2.5f, 20.6782f, 3.7e5f,
                            std::numeric_limits<float>::infinity()};
    int given = 0, rounds = 0;
    for (int round = 0; round < 4000; ++round) {
        unsigned spread = round % 3 == 0 ? 65535u : round % 3 == 1 ? 900u : 3u;
        GapInputs in = randomField(rng, spread);
        float ratio = ratios[round % 8];
        Thousandths q{}, r{}, eq{}, er{};
        exactThousandths(in, ratio, true, eq, er);
        ++rounds;
        if (quickThousandths(in, ratio, q, r)) {
            ++given;
            ASSERT_EQ(q, eq) << round;
            ASSERT_EQ(r, er) << round;
        }
    }
    // The bound grows with the field's largest gap: only fields with gaps of
    // days (ratio 1e-3 over the whole range) meet a half within it now and then.
    EXPECT_GE(given, rounds - rounds / 200);

    const unsigned n = nearestToAHalf();
    GapInputs in{};
    in.qualifyingAbility[7] = n / 2, in.qualifyingPower[7] = n - n / 2;
    in.raceAbility[7] = n;
    Thousandths q{}, r{}, eq{}, er{};
    exactThousandths(in, 1.0f, true, eq, er);
    ASSERT_TRUE(quickThousandths(in, 1.0f, q, r));
    EXPECT_EQ(q, eq);
    EXPECT_EQ(r, er);
    // That value is within some 1e-5 of a half: a bound a hundred times
    // wider no longer settles it.
    EXPECT_FALSE(quickThousandths(in, 1.0f, q, r, 100.0));

    EXPECT_FALSE(quickThousandths(randomField(rng, 65535u), 1e-30f, q, r)); // gaps beyond 2^50
    EXPECT_FALSE(quickThousandths(in, std::numeric_limits<float>::quiet_NaN(), q, r));
}

// In a rounding mode other than to nearest the list comes from the
// extended-precision arithmetic alone, rounded in that mode, as a list made
// in that mode from the exact gaps alone.
TEST(PerformanceGaps, OtherRoundingModesUseTheExactGaps) {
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
            in.qualifyingAbility[d] = qa - t.Abilities[d].qualifying, in.raceAbility[d] = ra - t.Abilities[d].race;
            in.qualifyingPower[d] = qp - t.QualifyingPower[d / 2], in.racePower[d] = rp - t.RacePower[d / 2];
        }
        Thousandths q{}, r{};
        exactThousandths(in, 10.3391f, false, q, r);
        std::fesetround(FE_TONEAREST);
        for (const std::string& row : rows) {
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
