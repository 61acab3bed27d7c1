/*
 * Tests the number-text helpers: formatFloat's shortest general form, half-to-even rounding in
 * roundHalfEven and roundToInt, and parsing in parseInt, parseFloat and tryParseFloat. Three of
 * the tests hold the program's code against the C library: a local printf "%.15Lg" formatter,
 * nearbyintl for rounding and strtold for parsing. Each runs a fixed table first and then seeded
 * random inputs, so any failure repeats on the next run. Text that parsing refuses must raise
 * ConversionError.
 */
#include "veltrano/core/Error.h"
#include "veltrano/core/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

using namespace vt;

// At most 15 significant digits are shown and trailing zeros are dropped: 1/3 stops after 15
// threes, and 0.1f shows its exact float value cut to 15 digits.
TEST(NumberText, ShortestGeneralForm) {
    const std::pair<long double, const char*> cases[] = {
        {12.3L, "12.3"}, {12.0L, "12"}, {-0.6L, "-0.6"}, {90.0L, "90"}, {0.0L, "0"}, {-0.0L, "0"},
        {10.3391L, "10.3391"}, {1.0L / 3.0L, "0.333333333333333"}, {static_cast<long double>(0.1f), "0.100000001490116"},
        {123456789012345.0L, "123456789012345"}, {-27.5L, "-27.5"}};
    for (auto [v, text] : cases) EXPECT_EQ(formatFloat(v), text) << static_cast<double>(v);
}

// Results are compared as formatted text, so a computed 12.3 whose last bits differ from the
// literal 12.3L still matches; 0.25 at one decimal is an exact tie and goes to the even 0.2.
TEST(NumberText, RoundingHalvesToEven) {
    const struct { long double v; int d; long double want; } cases[] = {
        {0.5L, 0, 0.0L}, {1.5L, 0, 2.0L}, {2.5L, 0, 2.0L}, {-2.5L, 0, -2.0L}, {-3.5L, 0, -4.0L},
        {0.25L, 1, 0.2L}, {0.35L, 1, 0.4L}, {12.34L, 1, 12.3L}, {-0.06L, 1, -0.1L}};
    for (auto c : cases) EXPECT_EQ(formatFloat(roundHalfEven(c.v, c.d)), formatFloat(c.want)) << static_cast<double>(c.v);
    // Ties go to the even integer on both sides of zero: 2.5 gives 2, 3.5 gives 4, and -181.5
    // gives -182.
    EXPECT_EQ(roundToInt(2.5L), 2);
    EXPECT_EQ(roundToInt(3.5L), 4);
    EXPECT_EQ(roundToInt(-181.5L), -182);
}

TEST(NumberText, ParsingAcceptsNumbersOnly) {
    EXPECT_EQ(parseInt("42"), 42);
    EXPECT_EQ(parseInt("-7"), -7);
    EXPECT_EQ(parseInt(" 8"), 8);
    // A leading '$' reads the digits as hexadecimal, so "$10" is 1 × 16 = 16.
    EXPECT_EQ(parseInt("$10"), 16);
    // Around nine and ten digits, the ends of the range, blanks and signs.
    struct Case {
        const char* text;
        int value;
    } ints[] = {{"0", 0},           {"-0", 0},           {"007", 7},         {"+5", 5},
                {"999999999", 999999999}, {"-99999999", -99999999}, {"-999999999", -999999999},
                {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1}, {"12 ", 12}, {"\t-3", -3}};
    // Blanks and tabs around the digits are trimmed, a single sign is allowed, and leading zeros
    // are accepted.
    for (const Case& c : ints) EXPECT_EQ(parseInt(c.text), c.value) << c.text;
    // Refused are empty or sign-only text, decimals, trailing letters, values one past either end
    // of int, a second sign, and a blank between the sign and its digits.
    for (const char* bad : {"", "-", "1.5", "abc", "12a", "99999999999", "2147483648", "-2147483649", "1-2", "--1", "- 1"})
        EXPECT_THROW(parseInt(bad), ConversionError) << bad;
    EXPECT_DOUBLE_EQ(static_cast<double>(parseFloat("-12.5")), -12.5);
    EXPECT_DOUBLE_EQ(static_cast<double>(parseFloat("3")), 3.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(parseFloat(".5")), 0.5);
    // Beyond the range of long double, at either end, is refused too.
    for (const char* bad : {"", "-", ".", "1,5", "1.2.3", "x", "+-1", "inf", "nan", "0x1p3", "1e", "1e+", "1e5000",
                            "-1e5000", "1e-5000"})
        EXPECT_THROW(parseFloat(bad), ConversionError) << bad;
}

namespace {
// The formatter as it was first written, on the C library's printf, kept as
// the reference the program's must match character for character.
constexpr long double kDecimals[] = {1, 10, 100, 1000, 10000, 100000, 7};

// NaN, infinities and zero are answered before snprintf is called. Any comma is turned into a dot,
// so a comma decimal separator gives the same text. The exponent is rewritten with a capital E and
// without padding: "1e+20" becomes "1E+20", and "1e-05" becomes "1E-5" because atoi drops the
// zero.
std::string referenceFormatFloat(long double v) {
    if (std::isnan(v)) return "NAN";
    if (std::isinf(v)) return v > 0 ? "INF" : "-INF";
    if (v == 0) return "0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15Lg", v);
    std::string s(buf);
    for (auto& c : s)
        if (c == ',') c = '.';
    auto e = s.find('e');
    if (e != std::string::npos) {
        std::string mant = s.substr(0, e);
        int exp = std::atoi(s.c_str() + e + 1);
        s = mant + "E" + (exp < 0 ? "-" : "+") + std::to_string(std::abs(exp));
    }
    if (s == "-0") s = "0";
    return s;
}
} // namespace

TEST(NumberText, FormatsExactlyAsThePrintfForm) {
    const long double table[] = {
        // ordinary values, whole and with decimals, both signs
        1, -1, 7, 90, 182, -145, 10.3391L, 12.3L, -0.6L, 800, 1.0L / 3, 2.0L / 3, 0.1L, static_cast<long double>(0.1f),
        static_cast<long double>(0.1), 123.456f, -27.5L, 3.14159265358979323846L,
        // halves at the 16th significant digit: ties go to the even digit
        0.5L, 1.5L, 2.5L, 1000000000000002.5L, 100000000000000.25L, 100000000000000.75L, 0.1250000000000005L,
        // carries into a new leading digit, and the edges of the fixed form
        9.9999999999999995L, 99999999999999.95L, 999999999999999.5L, 999999999999999.4L, 999999999999999.0L,
        1e15L, 1e15L + 1, 0.0001L, 0.00009999999999999995L, 0.0001L - 1e-20L, 0.00001L, 0.000012345L, 1e-5L, 9.5e-6L,
        // large and small magnitudes, to the ends of the range
        1e16L, 1.8e19L, 1e20L, 1e300L, 1e-20L, 1e-300L,
        std::numeric_limits<long double>::max(), std::numeric_limits<long double>::min(),
        std::numeric_limits<long double>::denorm_min(), std::numeric_limits<long double>::lowest(),
        static_cast<long double>(std::numeric_limits<double>::max()), static_cast<long double>(std::numeric_limits<float>::min()),
        // zero of both signs, infinities, NaN
        0.0L, -0.0L, std::numeric_limits<long double>::infinity(), -std::numeric_limits<long double>::infinity(),
        std::numeric_limits<long double>::quiet_NaN()};
    // Every value in the table is also tried negated, so the table lists each magnitude only once.
    for (long double v : table) {
        EXPECT_EQ(formatFloat(v), referenceFormatFloat(v)) << static_cast<double>(v);
        EXPECT_EQ(formatFloat(-v), referenceFormatFloat(-v)) << static_cast<double>(-v);
    }

    // The values the program makes: floats from files, decimals rounded in
    // extended precision, integers; and random bit patterns over the whole
    // range of magnitudes.
    std::mt19937_64 rng(17);
    int mismatches = 0;
    // The loop stops after ten mismatches, so a broken formatter reports a few examples and not
    // thousands of failures.
    for (int i = 0; i < 200000 && mismatches < 10; ++i) {
        long double v;
        switch (i % 5) {
        case 0: {
            // Random 32-bit patterns used as a float bring in NaNs, infinities and subnormals
            // alongside ordinary floats.
            auto bits = static_cast<std::uint32_t>(rng());
            float f;
            std::memcpy(&f, &bits, sizeof f);
            v = f;
            break;
        }
        // A 53-bit integer scaled by 2^-30, then rounded to 0 to 5 decimals, as the program rounds
        // values.
        case 1: v = roundHalfEven(std::ldexp(static_cast<long double>(rng() >> 11), -30), static_cast<int>(rng() % 6)); break;
        // A signed 64-bit integer shifted right by 0 to 63 bits gives integers of every width.
        case 2: v = static_cast<long double>(static_cast<std::int64_t>(rng()) >> (rng() % 64)); break;
        // A 64-bit integer scaled by 2^-130 up to 2^69 reaches magnitudes far outside the fixed
        // form.
        case 3: v = std::ldexp(static_cast<long double>(rng()), static_cast<int>(rng() % 200) - 130); break;
        // Up to 1999999 divided by a power of ten, or by 7 for repeating fractions.
        default: v = static_cast<long double>(rng() % 2000000) / kDecimals[rng() % 7]; break;
        }
        if (i % 2) v = -v;
        std::string got = formatFloat(v), want = referenceFormatFloat(v);
        if (got != want) {
            ++mismatches;
            ADD_FAILURE() << want << " formatted as " << got;
        }
    }
}

TEST(NumberText, RoundingMatchesTheLibraryRounding) {
    // nearbyintl in the default mode is the reference: ties to even, signs kept.
    auto refInt = [](long double v) { return static_cast<long long>(std::nearbyintl(v)); };
    // The decimal reference scales by 10^d, rounds and scales back. The sign bit is compared too,
    // so a small negative value that rounds to zero must give -0 as nearbyintl does.
    auto refDecimals = [](long double v, int d) { return std::nearbyintl(v * std::pow(10.0L, d)) / std::pow(10.0L, d); };
    const long double table[] = {0.5L, 1.5L, 2.5L, -0.5L, -2.5L, 181.5L, -181.5L, 0.49999999999999999L, 4503599627370495.5L,
                                 9223372036854775806.5L / 2, 4611686018427387903.5L, 0.3L, -0.3L, 1e18L + 0.5L, 12.345L};
    for (long double v : table) EXPECT_EQ(roundToInt(v), refInt(v)) << static_cast<double>(v);
    std::mt19937_64 rng(5);
    for (int i = 0; i < 100000; ++i) {
        // A signed 64-bit integer scaled by 2^0 down to 2^-69 covers whole numbers through tiny
        // fractions. The ASSERT stops at the first difference.
        long double v = std::ldexp(static_cast<long double>(static_cast<std::int64_t>(rng())), -static_cast<int>(rng() % 70));
        int d = static_cast<int>(rng() % 4);
        ASSERT_EQ(roundToInt(v), refInt(v)) << static_cast<double>(v);
        long double got = roundHalfEven(v, d), want = refDecimals(v, d);
        ASSERT_TRUE(got == want && std::signbit(got) == std::signbit(want)) << static_cast<double>(v) << " " << d;
    }
}

TEST(NumberText, ParsingGivesTheLibraryValueBitForBit) {
    // strtold on the trimmed text is the reference: every accepted text must
    // convert to the same bits, sign of zero included.
    auto same = [](const std::string& text) {
        // Only the first 10 bytes are compared, the stored value of an 80-bit long double, so any
        // padding bytes after them do not count.
        long double got = 0;
        if (!tryParseFloat(text, got)) return ::testing::AssertionFailure() << "'" << text << "' refused";
        std::string t = text;
        while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.erase(t.begin());
        while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.pop_back();
        long double want = std::strtold(t.c_str(), nullptr);
        if (std::memcmp(&got, &want, 10) != 0)
            return ::testing::AssertionFailure() << "'" << text << "' gave " << static_cast<double>(got);
        return ::testing::AssertionSuccess();
    };
    for (const char* text : {"0", "-0", "+0", "-0.0", "5.", ".5", "-.5", " 12.5\t", "10.3391", "0.1", "-0.6", "4.4",
                             "9999999999999999999", "9999999999999999999.5", "18446744073709551615", "1.0000000000000000001",
                             "0.0000000000000000001", "0.00000000000000000001", "123456789.123456789", "1e5", "-2.5E-3",
                             "00000000000000000000000012.5", "3.14159265358979323846264338327950288"})
        EXPECT_TRUE(same(text));
    std::mt19937_64 rng(23);
    for (int i = 0; i < 200000; ++i) {
        // Random texts have an optional minus, 0 to 11 whole digits and 0 to 21 fraction digits.
        // The dot is added only when there are fraction digits or no whole digits. With none of
        // either the text becomes ".7" or "-.7".
        std::string text = (rng() % 3 == 0) ? "-" : "";
        int whole = static_cast<int>(rng() % 12), fraction = static_cast<int>(rng() % 22);
        for (int k = 0; k < whole; ++k) text += static_cast<char>('0' + rng() % 10);
        if (fraction > 0 || whole == 0) text += '.';
        for (int k = 0; k < fraction; ++k) text += static_cast<char>('0' + rng() % 10);
        if (whole == 0 && fraction == 0) text += '7';
        ASSERT_TRUE(same(text));
    }
}
