#include "veltrano/core/Error.h"
#include "veltrano/core/NumberText.h"

#include <gtest/gtest.h>

using namespace vt;

TEST(NumberText, ShortestGeneralForm) {
    const std::pair<long double, const char*> cases[] = {
        {12.3L, "12.3"}, {12.0L, "12"}, {-0.6L, "-0.6"}, {90.0L, "90"}, {0.0L, "0"}, {-0.0L, "0"},
        {10.3391L, "10.3391"}, {1.0L / 3.0L, "0.333333333333333"}, {static_cast<long double>(0.1f), "0.100000001490116"},
        {123456789012345.0L, "123456789012345"}, {-27.5L, "-27.5"}};
    for (auto [v, text] : cases) EXPECT_EQ(formatFloat(v), text) << static_cast<double>(v);
}

TEST(NumberText, RoundingHalvesToEven) {
    const struct { long double v; int d; long double want; } cases[] = {
        {0.5L, 0, 0.0L}, {1.5L, 0, 2.0L}, {2.5L, 0, 2.0L}, {-2.5L, 0, -2.0L}, {-3.5L, 0, -4.0L},
        {0.25L, 1, 0.2L}, {0.35L, 1, 0.4L}, {12.34L, 1, 12.3L}, {-0.06L, 1, -0.1L}};
    for (auto c : cases) EXPECT_EQ(formatFloat(roundHalfEven(c.v, c.d)), formatFloat(c.want)) << static_cast<double>(c.v);
    EXPECT_EQ(roundToInt(2.5L), 2);
    EXPECT_EQ(roundToInt(3.5L), 4);
    EXPECT_EQ(roundToInt(-181.5L), -182);
}

TEST(NumberText, ParsingAcceptsNumbersOnly) {
    EXPECT_EQ(parseInt("42"), 42);
    EXPECT_EQ(parseInt("-7"), -7);
    EXPECT_EQ(parseInt(" 8"), 8);
    EXPECT_EQ(parseInt("$10"), 16);
    for (const char* bad : {"", "-", "1.5", "abc", "12a", "99999999999"}) EXPECT_THROW(parseInt(bad), ConversionError) << bad;
    EXPECT_DOUBLE_EQ(static_cast<double>(parseFloat("-12.5")), -12.5);
    EXPECT_DOUBLE_EQ(static_cast<double>(parseFloat("3")), 3.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(parseFloat(".5")), 0.5);
    for (const char* bad : {"", "-", ".", "1,5", "1.2.3", "x"}) EXPECT_THROW(parseFloat(bad), ConversionError) << bad;
}
