// Numbers from damaged files: rounding values that have no integer form.
#include "veltrano/core/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(HostileNumber, RoundingKeepsWithinTheIntegerRange) {
    constexpr long long kMax = std::numeric_limits<long long>::max();
    constexpr long long kMin = std::numeric_limits<long long>::min();
    const long double inf = std::numeric_limits<long double>::infinity();
    struct Case {
        long double value;
        long long expected;
    };
    const Case cases[] = {
        {std::nanl(""), 0},
        {-std::nanl(""), 0},
        {inf, kMax},
        {-inf, kMin},
        {4.22324e20L, kMax},   // a float read from a damaged executable, times 100
        {-4.22324e20L, kMin},
        {9223372036854775807.0L, kMax},
        {9223372036854775807.5L, kMax}, // would round up to 2^63
        {9223372036854775806.5L, 9223372036854775806LL},
        {-9223372036854775808.0L, kMin},
        {2.5L, 2},             // ordinary values keep halves-to-even rounding
        {-3.5L, -4},
        {1234.4999L, 1234},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.value));
        EXPECT_EQ(vt::roundToInt(c.value), c.expected);
    }
}

} // namespace
